// The look of the spelled-word display above the wheel: a box with one letter tile per
// selected key, centred (white letter images on the orange tiles, text for a letter without
// an image); on a found word the tiles fly into the word's cells, on a new bonus
// word to the bonus button (with three sparkles there), and on a rejected word the box shakes
// (sound 7, the combo ends) and empties. It attaches itself to the board's display model.
#pragma once
#include <string>
#include <vector>

#include "board/spelled_word.h"
#include "engine/behaviour.h"
#include "engine/node.h"

namespace game {

class SpelledWordView : public eng::Behaviour, public SpelledWord::Look {
 public:
  static constexpr float kTileStep = 90;
  static constexpr float kFlyTime = 0.3f;

  ~SpelledWordView() override;

  // Builds the display (box and tile layer) with this look on it.
  static eng::NodePtr build();
  // Attaches to the display model of the board on screen; detach() lets go of it.
  void attach(SpelledWord& model);
  void detach();

  // Where bonus letters fly (the bonus button), when there is one.
  eng::NodeRef bonusTarget;
  eng::Vec2 restPosition{0, 0};                // rest position of the tiles
  std::vector<eng::NodeRef> shownTiles;     // tiles shown
  std::vector<eng::NodeRef> idleTiles;    // idle tiles
  std::string shownText;

  // Tile x of letter i of n.
  static float tileX(float lpx, int i, int n) {
    return lpx + (1.f - static_cast<float>(n)) / 2.f * kTileStep + kTileStep * static_cast<float>(i);
  }

  void layoutTiles();
  void flyToCells(const std::vector<eng::Vec2>& positions, float vSize);
  void flyToBonus();
  void shakeBox();

  eng::Node* box() const;

  // SpelledWord::Look
  void onText(const std::string& t) override;
  void onEmpty() override;
  void onHide() override;
  void onShake() override;
  void onCells(const std::vector<eng::Vec2>& positions, float scale) override;
  void onBonus() override;

  void onDestroy() override;

 private:
  eng::Node* takeTile();
  void releaseShown();
  void flyTiles(const std::vector<eng::Vec2>& targets, float scale);
  void stopShake();
  // The board's display model while this look is attached to it.
  SpelledWord* model() const;
  bool shaking_ = false;
};

}  // namespace game
