/*
 * Divides the canvas between the grid panel and the wheel panel and passes the usable grid size on
 * for the word layout. The panels' built sizes are measured once, in fit(), and applySplit() works
 * from those measurements, so update() can run it again whenever the canvas size changes. One
 * frame after start the swipe-curve node is made and handed to the wheel.
 */
#include "board/board_screen_fit.h"

#include "board/board_view.h"
#include "board/letter_wheel.h"
#include "board/puzzle_board.h"
#include "core/game_helpers.h"
#include "engine/engine.h"

namespace game {

void BoardScreenFit::registerTemplates() {
  auto* e = eng::Engine::get();
  if (!e || e->templates().has(kCurveTemplate)) return;
  e->templates().registerBuilder(kCurveTemplate, [] {
    auto n = eng::Node::create("BezierPath");
    n->size = {0, 0};
    n->line.emplace();
    n->line->width = 26;
    n->color = eng::Color::rgb(0xFF9F1C, 0.9f);
    return n;
  });
}

void BoardScreenFit::fit() {
  if (fitted_) return;
  fitted_ = true;
  // gridSize holds the margins only until applySplit() overwrites it with the usable size, so they
  // are saved first; the fitted_ guard keeps a second call from taking that size for margins.
  margins_ = gridSize;
  if (auto grid = gridPanel.lock()) {
    baseGridHeight_ = grid->size.y;
    // Kept as a difference so it carries over to other canvases: a panel 1040 wide on a 1080
    // canvas stores -40 and becomes 1160 on a 1200 canvas.
    widthsLess_.x = grid->size.x - node()->size.x;
  }
  if (auto wheel = wheelPanel.lock()) widthsLess_.y = wheel->size.x - node()->size.x;
  if (auto cells = cellPanel.lock()) cellWidthLess_ = cells->size.x - node()->size.x;
  applySplit();
  registerTemplates();
}

void BoardScreenFit::applySplit() {
  // The canvas has the screen's shape, so its aspect is the screen's.
  const eng::Vec2 canvasSize = node()->size;
  fittedFor_ = canvasSize;
  const float aspect = canvasSize.y > 0 ? canvasSize.x / canvasSize.y : 0.5625f;
  match = canvasMatch(aspect);
  auto grid = gridPanel.lock();
  auto wheel = wheelPanel.lock();
  if (grid && wheel) {
    // Each fit starts from the panels as built, so fits for other sizes before leave nothing.
    grid->size = {canvasSize.x + widthsLess_.x, baseGridHeight_};
    wheel->size.x = canvasSize.x + widthsLess_.y;
    if (auto cells = cellPanel.lock()) cells->size.x = canvasSize.x + cellWidthLess_;
    float growth = 0;
    if (aspect <= 0.5f) {
      grid->size.y = referenceGridHeight / eng::Engine::kCanvasHeight * canvasSize.y;
      // Taking appliedGrowth_ off gives the wheel panel's height before any split. On a 1080 x
      // 2400 canvas with a 1920 reference the grid gets 1000 / 1920 * 2400 = 1250; a wheel panel
      // 900 high then grows by 250.
      growth = canvasSize.y - grid->size.y - (wheel->size.y - appliedGrowth_);
    }
    // Adds just the change since the last split: repeating the same fit adds 0, and going back to
    // an aspect above 0.5 takes the earlier growth off again.
    wheel->size.y += growth - appliedGrowth_;
    // The wheel keeps the middle of its panel; what stands by it moves with that middle.
    const float rise = growth * (0.5f - wheel->pivot.y);
    for (const eng::NodeRef& ref : besideWheel)
      if (auto part = ref.lock()) part->position.y += rise - appliedRise_;
    appliedGrowth_ = growth;
    appliedRise_ = rise;
  }
  const float gridHeight = grid ? grid->size.y : referenceGridHeight;
  gridSize = {canvasSize.x - margins_.x, gridHeight - margins_.y};
  GameHelpers::setGridPanelSize(gridSize);
}

void BoardScreenFit::update(float) {
  if (!fitted_ || node()->size == fittedFor_) return;
  // The split must come before relayout(), which sizes the cells from the grid size stored here.
  applySplit();
  if (auto* board = PuzzleBoard::current())
    if (auto* view = board->node()->getBehaviour<BoardView>()) view->relayout(*board);
}

void BoardScreenFit::start() {
  fit();
  startRoutine(makeCurve());
}

eng::Routine BoardScreenFit::makeCurve() {
  co_await eng::nextFrame();
  auto* e = eng::Engine::get();
  auto panel = wheelPanel.lock();
  auto area = wheelArea.lock();
  if (!e || !panel) co_return;
  eng::NodePtr curve = e->templates().instantiate(kCurveTemplate, panel.get());
  if (!curve) co_return;
  curve->setAsFirstSibling();
  curve->scale = {1, 1};
  if (area) {
    curve->anchor = area->anchor;
    curve->pivot = area->pivot;
    curve->position = area->position;
  }
  if (auto* w = LetterWheel::current()) w->setCurveNode(curve.get());
}

}  // namespace game
