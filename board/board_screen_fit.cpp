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
  const eng::Vec2 screenSize = state().screenSize;
  const eng::Vec2 canvasSize = state().canvasSize;
  const float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 0.5625f;
  match = canvasMatch(aspect);
  auto grid = valueP.lock();
  auto wheelPanel = keyP.lock();
  if (aspect <= 0.5f && grid && wheelPanel) {
    grid->size.y = vhight / 1920.f * canvasSize.y;
    wheelPanel->size.y = canvasSize.y - grid->size.y;
  }
  const float gridHeight = grid ? grid->size.y : vhight;
  vpanlSize = {canvasSize.x - vpanlSize.x, gridHeight - vpanlSize.y};
  GameHelpers::setPanV(vpanlSize);
  registerTemplates();
}

void BoardScreenFit::start() {
  fit();
  startRoutine(MakeCurve());
}

eng::Routine BoardScreenFit::MakeCurve() {
  co_await eng::nextFrame();
  auto* e = eng::Engine::get();
  auto panel = keyP.lock();
  auto area = keypanl.lock();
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
