/*
 * Builds a fixed tree of nodes under the given root. Two helpers add a child with position, size
 * and colour and return it, so that buildDemoScene can set further parts such as rotation, outline
 * or clipping on it. The renderer draws siblings in the order they were added, so backings come
 * before what lies on them. registerDemoScene passes the builder on as a callback.
 */
#include "engine/sdl/demo_scene.h"

#include "engine/engine.h"
#include "engine/node.h"

namespace eng {

namespace {

// The returned reference is good only while the parent keeps the child, since the local NodePtr
// ends with the call.
Node& box(Node& parent, const char* name, Vec2 pos, Vec2 size, Color c) {
  NodePtr n = parent.addChild(name);
  n->position = pos;
  n->size = size;
  n->color = c;
  n->setImage("");
  return *n;
}

Node& label(Node& parent, const char* name, const std::string& text, Vec2 pos, float fontSize,
            Color c = {1, 1, 1, 1}) {
  NodePtr n = parent.addChild(name);
  n->position = pos;
  // The fixed width gives left and right alignment an edge to work against. The height leaves room
  // around the line: 44 gives 70.4 units.
  n->size = {1000, fontSize * 1.6f};
  n->color = c;
  n->setText(text, fontSize);
  return *n;
}

}  // namespace

void buildDemoScene(Node& root) {
  // Keep this as the first child: the renderer looks only at the first active child when it picks
  // a backdrop to spread over the whole window.
  box(root, "Background", {0, 0}, {1080, 1920}, Color::rgb(0x20304a)).image->raycastTarget = false;

  // y grows upward: "TOP" near the top edge, "BOTTOM" near the bottom edge.
  Node& top = label(root, "Top", "TOP  (y = 1860)", {0, 900}, 44, Color::rgb(0xffd54a));
  top.text->bold = true;
  label(root, "Bottom", "BOTTOM  (y = 60)", {0, -900}, 44, Color::rgb(0xffd54a));

  // Colours, rotation, alpha and group alpha.
  box(root, "Red", {-390, 700}, {160, 160}, Color::rgb(0xe53935));
  box(root, "Green", {-195, 700}, {160, 160}, Color::rgb(0x43a047));
  box(root, "Blue", {0, 700}, {160, 160}, Color::rgb(0x1e88e5));
  box(root, "Turned", {195, 700}, {160, 160}, Color::rgb(0xfdd835)).rotation = 30;
  box(root, "HalfAlpha", {390, 700}, {160, 160}, Color::rgb(0xffffff, 0.5f));
  Node& grouped = *root.addChild("Grouped");
  grouped.position = {0, 500};
  grouped.size = {900, 120};
  // The part has to exist before its alpha can be set below. That alpha multiplies the alpha of
  // the nodes inside the group.
  grouped.group = GroupPart{};
  grouped.group->alpha = 0.35f;
  box(grouped, "GroupBar", {0, 0}, {900, 60}, Color::rgb(0xffffff));

  // Text in the four scripts.
  Node& latin = label(root, "Latin", "Hello, word wheel!", {0, 380}, 72);
  latin.text->bold = true;
  latin.text->outline = Color::rgb(0x000000);
  label(root, "Cyrillic", "Привет, мир! Ёжик", {0, 260}, 64);
  label(root, "Japanese", "ひらがな・カタカナ 123", {0, 140}, 64);
  label(root, "Thai", "ภาษาไทย น้ำ ที่นี่ กี่ปี", {0, 20}, 64);
  Node& left = label(root, "LeftAligned", "left aligned", {0, -90}, 40, Color::rgb(0x9ad0ff));
  left.text->align = TextAlign::Left;
  Node& right = label(root, "RightAligned", "right aligned", {0, -90}, 40, Color::rgb(0xff9ad0));
  right.text->align = TextAlign::Right;

  // A progress bar at 60 %.
  box(root, "BarBack", {0, -190}, {800, 40}, Color::rgb(0x0d1626));
  Node& bar = box(root, "BarFill", {0, -190}, {800, 40}, Color::rgb(0x66bb6a));
  // Shows the left 480 of the 800 units, so BarBack stays visible on the right.
  bar.image->fillAmount = 0.6f;

  // The swipe curve: a translucent thick polyline with round joins.
  NodePtr curve = root.addChild("Curve");
  curve->position = {0, -360};
  curve->color = Color::rgb(0xff7043, 0.8f);
  // Points are relative to the node's position, so the first one lies at (-400, -420) from the
  // root's centre.
  curve->line = LinePart{{{-400, -60}, {-200, 80}, {0, -60}, {200, 80}, {400, -60}}, 36};

  // A burst of particles.
  NodePtr sparks = root.addChild("Sparks");
  sparks->position = {300, -560};
  sparks->particles = ParticlePart{};
  sparks->particles->gravity = {0, -200};
  sparks->particles->burst(40, 420, 1.5f, 18, Color::rgb(0xfff176), 7);

  // Clipping: a wide stripe inside a narrow window shows only its middle.
  Node& window = box(root, "ClipWindow", {-250, -560}, {300, 140}, Color::rgb(0x0d1626));
  // The stripe is three times as wide as this window, so both its ends are cut off.
  window.clipChildren = true;
  box(window, "Stripe", {0, 0}, {900, 50}, Color::rgb(0xab47bc)).rotation = 10;

  // A button that changes colour when clicked.
  Node& button = box(root, "Button", {kDemoButtonX - 540, kDemoButtonY - 960}, {420, 130},
                     Color::rgb(0x3949ab));
  // A plain pointer, valid only while the button node lives, so the handler must not run after
  // that.
  Node* raw = &button;
  button.setButton([raw] {
    raw->color = raw->color == Color::rgb(0x3949ab) ? Color::rgb(0x00897b) : Color::rgb(0x3949ab);
  });
  label(button, "ButtonLabel", "Tap me", {0, 0}, 52).size = {400, 100};
}

void registerDemoScene(Engine& engine, const std::string& name) {
  engine.scenes().registerScene(name, [](Node& root) { buildDemoScene(root); });
}

}  // namespace eng
