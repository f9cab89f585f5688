/*
 * Builds the common pieces of panels from one base step, child(), which adds a named node and sets
 * its position and size. The other builders put an image, a text or a button on such a node and
 * return it for further changes. They use the parent unchecked, so it must not be null, while
 * setText() and setShown() accept a reference whose node is gone.
 */
#include "ui/panel_parts.h"

#include "engine/engine.h"
#include "ui/palette.h"

namespace game::panel {

// Without an engine there is no string table to ask, so the default text is returned directly.
std::string localized(const std::string& key, const std::string& fallback) {
  eng::Engine* e = eng::Engine::get();
  const std::string& def = fallback.empty() ? key : fallback;
  return e ? e->strings().GetStringByKey(key, def) : def;
}

eng::NodePtr child(eng::Node* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size) {
  eng::NodePtr n = parent->addChild(name);
  n->position = pos;
  n->size = size;
  return n;
}

eng::NodePtr picture(eng::Node* parent, const std::string& name, const std::string& sprite, eng::Vec2 pos, eng::Vec2 size) {
  eng::NodePtr n = child(parent, name, pos, size);
  // Not a raycast target, so the picture does not take touches meant for a button under it.
  n->setImage(sprite).raycastTarget = false;
  n->image->preserveAspect = true;
  return n;
}

eng::NodePtr label(eng::Node* parent, const std::string& name, const std::string& text, eng::Vec2 pos, eng::Vec2 size,
                   float fontSize, eng::Color color, bool outline) {
  eng::NodePtr n = child(parent, name, pos, size);
  auto& t = n->setText(text, fontSize);
  t.bold = true;
  t.fitBox();
  if (outline) t.outline = palette::kNavy;
  n->color = color;
  return n;
}

// Returns only the switch; the caption is found by name, so key "music" gives a child called
// "musicText".
eng::NodePtr switchRow(eng::Node* parent, const std::string& key, const std::string& caption, const std::string& switchName,
                       float y, float captionWidth, std::function<void()> onClick) {
  eng::NodePtr name = label(parent, key + "Text", caption, {-150, y}, {captionWidth, 90}, 56, palette::kNavy);
  name->text->align = eng::TextAlign::Left;
  eng::NodePtr toggle = child(parent, switchName, {220, y}, {190, 100});
  toggle->setImage("Sprites/switch_on").preserveAspect = true;
  toggle->setButton(std::move(onClick));
  return toggle;
}

eng::NodePtr button(eng::Node* parent, const std::string& name, const std::string& sprite, const std::string& caption,
                    eng::Vec2 pos, eng::Vec2 size, std::function<void()> onClick, float fontSize) {
  eng::NodePtr b = child(parent, name, pos, size);
  b->setImage(sprite).sliced = true;
  b->setButton(std::move(onClick));
  // A 400 x 120 button gets a 360 x 90 caption box, raised by 4.
  label(b.get(), "caption", caption, {0, 4}, {size.x - 40, size.y - 30}, fontSize, palette::kCream, true);
  return b;
}

// The root has no parent yet, so the caller must attach it.
eng::NodePtr popupRoot(const std::string& name, eng::Vec2 size) {
  eng::NodePtr root = eng::Node::create(name);
  root->size = size;
  root->setImage("Sprites/popup_bg").sliced = true;
  return root;
}

eng::NodePtr closeButton(eng::Node* root, std::function<void()> onClick) {
  eng::NodePtr b = child(root, "guanbtn", {0, 0}, {120, 120});
  b->anchor = {1, 1};
  // Measured from the corner anchor set above: 40 to the left and 40 down.
  b->position = {-40, -40};
  b->setImage("Sprites/btn_close").preserveAspect = true;
  b->setButton(std::move(onClick));
  return b;
}

// Replaces only the string, so the size, colour and outline given by label() stay.
void setText(const eng::NodeRef& ref, const std::string& text) {
  if (auto n = ref.lock(); n && n->text) n->text->text = text;
}

void setShown(const eng::NodeRef& ref, bool shown) {
  if (auto n = ref.lock()) n->setActive(shown);
}

}  // namespace game::panel
