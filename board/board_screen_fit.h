// Fits the board screen to the device: the canvas scaler's width-or-height match, the split of
// the screen between the grid panel and the wheel panel on very tall screens, the usable grid
// size handed to the layout, and (one frame after start) the node that draws the swipe curve,
// made from the "Prefabs/BezierPath" template as the wheel panel's first child. It sits on the
// board's canvas, whose size is the screen's canvas (eng::Engine::canvasSize).
#pragma once
#include <vector>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/node.h"

namespace game {

class BoardScreenFit : public eng::Behaviour {
 public:
  static constexpr const char* kCurveTemplate = "Prefabs/BezierPath";

  eng::NodeRef gridPanel;   // the grid panel
  eng::NodeRef cellPanel;   // the panel in it that holds the cells (optional)
  eng::NodeRef wheelPanel;     // the wheel panel
  eng::NodeRef wheelArea;  // the wheel's area
  float referenceGridHeight = 1000;   // grid-panel height on the 1920-high reference
  eng::Vec2 gridSize{40, 40};  // the grid margins; replaced by the panel size at start
  // Parts that stand by the wheel (the spelled word over it, the side buttons): they move up
  // with the wheel's centre when the wheel panel grows.
  std::vector<eng::NodeRef> besideWheel;

  // Width-or-height match of the canvas scaler for a screen of this aspect (width / height):
  // 0.25 when at most 0.5, else 1 (scale by height).
  static float canvasMatch(float aspect) { return eng::Engine::canvasMatch(aspect); }
  float match = 1.0f;

  // Registers the curve template with the engine in use (once per engine).
  static void registerTemplates();

  // Scaling, split and panel size (run at start, once the panel references are set; once).
  void fit();
  void start() override;
  // A window resized while the board is open: the split and the grid size are fitted to the
  // new canvas and the board's cells laid out again.
  void update(float dt) override;

 private:
  void applySplit();
  eng::Routine makeCurve();
  bool fitted_ = false;
  eng::Vec2 fittedFor_{0, 0};  // the canvas size the split was made for
  eng::Vec2 margins_{0, 0};    // the grid margins (gridSize before the first fit)
  float baseGridHeight_ = 0;   // the grid panel's own height, before any split
  eng::Vec2 widthsLess_{0, 0};  // the grid and wheel panels' widths less the canvas width, as built
  float cellWidthLess_ = 0;     // the cell panel's width less the canvas width, as built
  float appliedGrowth_ = 0;    // what the split added to the wheel panel's height
  float appliedRise_ = 0;      // and to the height of the parts beside the wheel
};

}  // namespace game
