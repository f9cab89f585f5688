#include "board/board_screen_fit.h"

#include "board/letter_wheel.h"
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
  // The canvas has the screen's shape, so its aspect is the screen's.
  const eng::Vec2 canvasSize = node()->size;
  const float aspect = canvasSize.y > 0 ? canvasSize.x / canvasSize.y : 0.5625f;
  match = canvasMatch(aspect);
  auto grid = gridPanel.lock();
  auto wheel = wheelPanel.lock();
  if (aspect <= 0.5f && grid && wheel) {
    grid->size.y = referenceGridHeight / eng::Engine::kCanvasHeight * canvasSize.y;
    const float growth = canvasSize.y - grid->size.y - wheel->size.y;
    wheel->size.y += growth;
    // The wheel keeps the middle of its panel; what stands by it moves with that middle.
    const float rise = growth * (0.5f - wheel->pivot.y);
    for (const eng::NodeRef& ref : besideWheel)
      if (auto part = ref.lock()) part->position.y += rise;
  }
  const float gridHeight = grid ? grid->size.y : referenceGridHeight;
  gridSize = {canvasSize.x - gridSize.x, gridHeight - gridSize.y};
  GameHelpers::setGridPanelSize(gridSize);
  registerTemplates();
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
