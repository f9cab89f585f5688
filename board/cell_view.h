// The look of one grid cell: the frame sprite of its state, the frame highlight drawn around it, the letter image (white, half
// transparent while hinted; text when the letter has no image), the star panel of a
// special-word cell with its pulsing glow, and the burst played when a letter lands. It is
// bound to a cell of the board model and mirrors the model's letter and state every frame, so
// the board's own changes (found words, hints, restored progress) show without being told.
#pragma once
#include <memory>
#include <string>

#include "board/grid_cell.h"
#include "engine/behaviour.h"
#include "engine/node.h"

namespace game {

class CellView : public eng::Behaviour {
 public:
  // Builds an idle cell node (letter, star panel, glow, particles) with this look on it.
  static eng::NodePtr build();
  static const char* spriteFor(int vtype);

  static constexpr float kDesignSize = 120;  // the cell art's design size
  // The frame highlight: white bars along the edges, over the cell's own colour.
  static constexpr float kFrameThickness = 10;  // at the design size
  static constexpr eng::Color kFrameColor{1, 1, 1, 1};

  float glowAlpha = 0.5f;   // the glow's bright alpha
  float artSize = kDesignSize;
  float restX = 0, restY = 0;

  void bind(const std::shared_ptr<GridCell>& cell);
  void unbind();
  GridCell* cell() const { return cell_.lock().get(); }

  // Size s: the rectangle is s square, the letter and the star panel follow.
  void setSize(float s);
  // Moves to the anchored position vec and remembers it for resetPosition.
  void setPosition(eng::Vec2 vec);
  void resetPosition();
  // Shows `str` in state `type` (type 3 changes nothing but the state).
  void showLetter(const std::string& str, int type);
  void showFrameHighlight(int n);
  void showStar();
  void playLandingZoom();
  void burst();

  eng::Node* letterNode() const;
  eng::Node* starPanel() const;
  eng::Node* frameHighlight() const;

  void onEnable() override;
  void update(float dt) override;

 private:
  eng::Routine glowWhileEmpty();
  void applyLook();
  std::weak_ptr<GridCell> cell_;
  std::string shownLetter_;
  int shownType_ = -1;
};

}  // namespace game
