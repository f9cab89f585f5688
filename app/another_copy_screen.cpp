/*
 * Fills the given root node with a full-canvas background, three lines of text and one OK button
 * whose press quits the engine; nothing is loaded or stored beyond the pictures it shows.
 */
#include "app/another_copy_screen.h"

#include "engine/engine.h"

namespace app {

void buildAnotherCopyScreen(eng::Node& root, const std::string& folder) {
  const float w = eng::Engine::kCanvasWidth;
  const float h = eng::Engine::kCanvasHeight;
  auto background = root.addChild("BG");
  background->size = {w, h};
  background->setImage("Sprites/bg_start").raycastTarget = false;
  // A line's box follows its font size: the title at size 64 gets a box 102.4 high and 80 narrower
  // than the canvas.
  auto line = [&](const char* name, const std::string& text, float y, float size, bool bold) {
    auto n = root.addChild(name);
    n->position = {0, y};
    n->size = {w - 80, size * 1.6f};
    n->setText(text, size).bold = bold;
  };
  line("title", "Word Wheel is already running", 260, 64, true);
  line("advice", "Close the other copy first, then start the game again.", 140, 40, false);
  line("folder", "Data folder: " + folder, 40, 30, false);
  auto ok = root.addChild("okButton");
  ok->position = {0, -240};
  ok->size = {420, 150};
  ok->setImage("Sprites/btn_wide_green").sliced = true;
  auto* engine = eng::Engine::get();
  // The engine is looked up once, while building; without one the press does nothing.
  ok->setButton([engine] {
    if (engine) engine->quit();
  });
  auto label = ok->addChild("label");
  label->size = {420, 150};
  label->setText("OK", 72).bold = true;
}

}  // namespace app
