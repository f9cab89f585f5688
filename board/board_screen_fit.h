// Fits the board screen to the device: the canvas scaler's width-or-height match, the split of
// the screen between the grid panel and the wheel panel on very tall screens, the usable grid
// size handed to the layout, and (one frame after start) the node that draws the swipe curve,
// made from the "Prefabs/BezierPath" template as the wheel panel's first child.
#pragma once
#include "core/game_state.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/node.h"

namespace game {

class BoardScreenFit : public eng::Behaviour {
 public:
  static constexpr const char* kCurveTemplate = "Prefabs/BezierPath";

  eng::NodeRef gridPanel;   // the grid panel
  eng::NodeRef wheelPanel;     // the wheel panel
  eng::NodeRef wheelArea;  // the wheel's area
  float referenceGridHeight = 1000;   // grid-panel height on the 1920-high reference
  eng::Vec2 gridSize{40, 40};  // the grid margins; replaced by the panel size at start

  struct State {
    eng::Vec2 canvasSize{1080, 1920};  // recorded by the splash screen
    eng::Vec2 screenSize{1080, 1920};  // the device screen
  };
  static State& state() { return gameState<State>(); }

  // Width-or-height match of the canvas scaler for a screen of this aspect (width / height):
  // 0.25 when at most 0.5, else 1 (scale by height).
  static float canvasMatch(float aspect) { return aspect <= 0.5f ? 0.25f : 1.0f; }
  float match = 1.0f;

  // Registers the curve template with the engine in use (once per engine).
  static void registerTemplates();

  // Scaling, split and panel size (run at start, once the panel references are set).
  void fit();
  void start() override;

 private:
  eng::Routine makeCurve();
};

}  // namespace game
