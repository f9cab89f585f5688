/*
 * Builds a playable board screen in code and registers it as a scene. The shared language, word
 * lists and level are settled before any node exists, because the title, and then the board,
 * depend on them. Panels are made next, from back to front, and the wheel, grid and display are
 * handed over as node references. The node with the board view and the level logic is created
 * last, when all it points to is in place.
 */
#include "board/dev_scene.h"

#include "board/scene_parts.h"

#include <string>

#include "board/board_view.h"
#include "board/main_level_board.h"
#include "board/board_screen_fit.h"
#include "board/board_buttons.h"
#include "board/letter_wheel.h"
#include "board/spelled_word_view.h"
#include "core/level_data.h"
#include "core/shared_state.h"
#include "engine/engine.h"

namespace game {

namespace {


// Takes a plain function pointer, so the click handler holds no reference to the scene's nodes.
// The position is measured from the parent's centre.
void button(eng::Node& parent, const std::string& name, const char* sprite, eng::Vec2 pos, void (*fn)()) {
  auto b = parent.addChild(name);
  b->anchor = {0.5f, 0.5f};
  b->position = pos;
  b->size = {150, 150};
  b->setImage(sprite);
  b->setButton([fn] {
    fn();
  });
}

void buildDev(eng::Node& root, int level) {
  SharedState::state().dailyBoard = false;
  // Word lists already loaded are kept when the scene is built again. A negative level leaves the
  // shared one as it is; otherwise it is overwritten for the whole game state, not just for this
  // scene.
  if (LevelData::state().levelLines.empty()) LevelData::initLanguage(SharedState::state().language);
  if (level >= 0) SharedState::state().level = level;

  root.size = eng::Engine::shownCanvas();
  auto bg = root.addChild("bg");
  bg->size = root.size;
  bg->setImage("Sprites/bg_board").raycastTarget = false;

  auto canvas = root.addChild("Canvas");
  canvas->size = root.size;
  auto title = anchoredPanel(*canvas, "title", {0.5f, 1.f}, {0, -60}, {800, 90});
  title->setText("Level " + std::to_string(SharedState::state().level + 1), 64).bold = true;

  const float gridHeight = 1000;
  auto grid = anchoredPanel(*canvas, "valueP", {0.5f, 1.f}, {0, -150}, {1080, gridHeight});
  // Leaves a margin of 20 units on each side of the 1080 x 1000 panel: 1040 x 960 for the cells.
  auto cells = anchoredPanel(*grid, "valuePanl", {0.5f, 0.5f}, {0, 0}, {1040, gridHeight - 40});

  auto wheelPanel = anchoredPanel(*canvas, "keyP", {0.5f, 0.f}, {0, 0}, {1080, 820});
  auto area = anchoredPanel(*wheelPanel, "keypanl", {0.5f, 0.5f}, {0, 40}, {760, 760});
  area->setImage("Sprites/wheel_bg").raycastTarget = false;
  area->addBehaviour<LetterWheel>();
  button(*wheelPanel, "shufflebtn", "Sprites/btn_shuffle", {-440, 300}, &BoardButtons::shuffle);
  button(*wheelPanel, "hintbtn", "Sprites/btn_hint", {440, 300}, &BoardButtons::hint);

  auto display = SpelledWordView::build();
  canvas->addChild(display);
  display->anchor = {0.5f, 0.f};
  display->position = {0, 880};

  auto mask = canvas->addChild("zhepanl");
  mask->size = root.size;
  mask->setImage("Sprites/mask");
  mask->color = eng::Color{0, 0, 0, 0.69f};
  mask->setActive(false);
  // Registered while inactive: the screen starts undimmed, and popups reach the mask through the
  // shared state.
  SharedState::setDimmingMask(mask.get());

  auto* match = canvas->addBehaviour<BoardScreenFit>();
  match->gridPanel = grid->ref();
  match->wheelPanel = wheelPanel->ref();
  match->wheelArea = area->ref();
  match->referenceGridHeight = gridHeight;

  auto boardNode = root.addChild("board");
  boardNode->size = {0, 0};
  auto* view = boardNode->addBehaviour<BoardView>();
  view->gridPanel = cells->ref();
  view->wheel = area->ref();
  view->display = display->ref();
  boardNode->addBehaviour<MainLevelBoard>();
}

}  // namespace

void registerDevScene(eng::Engine& engine, int level) {
  engine.scenes().registerScene("Dev", [level](eng::Node& root) { buildDev(root, level); });
}

}  // namespace game
