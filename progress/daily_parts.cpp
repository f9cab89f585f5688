/*
 * Builds interface nodes in layers: child() makes a placed and sized node, picture() and label()
 * dress one with a sprite or a text, and wideButton() joins an image, a click handler and a label.
 * popupPanel() starts a separate tree and returns its root to the caller.
 */
#include "progress/daily_parts.h"

#include <cmath>

#include "engine/engine.h"

namespace game::daily_parts {

// An empty fallback makes the key itself the default text, and that default is also returned when
// no engine exists.
std::string localized(const std::string& key, const std::string& fallback) {
  eng::Engine* e = eng::Engine::get();
  const std::string& shown = fallback.empty() ? key : fallback;
  return e ? e->strings().GetStringByKey(key, shown) : shown;
}

eng::NodePtr child(eng::Node* parent, const std::string& name, eng::Vec2 pos, eng::Vec2 size) {
  eng::NodePtr n = parent->addChild(name);
  n->position = pos;
  n->size = size;
  return n;
}

eng::NodePtr picture(eng::Node* parent, const std::string& name, const std::string& sprite, eng::Vec2 pos, eng::Vec2 size) {
  eng::NodePtr n = child(parent, name, pos, size);
  // Pictures take no taps, so an icon laid over a button does not block it.
  n->setImage(sprite).raycastTarget = false;
  n->image->preserveAspect = true;
  return n;
}

eng::NodePtr label(eng::Node* parent, const std::string& name, const std::string& text, eng::Vec2 pos, eng::Vec2 size,
                   float fontSize, eng::Color color, bool outline) {
  eng::NodePtr n = child(parent, name, pos, size);
  auto& t = n->setText(text, fontSize);
  t.bold = true;
  t.fit = true;
  // Fitted text may shrink to 55 percent of its size: 56 gives 30.8, rounded to 31.
  t.minFontSize = std::round(fontSize * 0.55f);
  if (outline) t.outline = kNavy;
  n->color = color;
  return n;
}

eng::NodePtr wideButton(eng::Node* parent, const std::string& name, const std::string& sprite, const std::string& caption,
                        eng::Vec2 pos, eng::Vec2 size, std::function<void()> onClick) {
  eng::NodePtr b = child(parent, name, pos, size);
  b->setImage(sprite).sliced = true;
  b->setButton(std::move(onClick));
  // The caption is inset by 40 in width and 30 in height, so a 440 x 160 button leaves it 400 x
  // 130. setCaption() finds it by this name.
  label(b.get(), "caption", caption, {0, 4}, {size.x - 40, size.y - 30}, 56, kCream, true);
  return b;
}

eng::NodePtr popupPanel(const std::string& name, eng::Vec2 size) {
  eng::NodePtr root = eng::Node::create(name);
  root->size = size;
  root->setImage("Sprites/popup_bg").sliced = true;
  return root;
}

void setCaption(eng::Node* button, const std::string& text) {
  if (!button) return;
  if (eng::Node* c = button->find("caption"); c && c->text) c->text->text = text;
}

}  // namespace game::daily_parts
