// The main-level board placed on the board screen "Game2": the main-level set-up plus the
// entrance slide of the screen's nine side elements, the keys' outro when a level is solved,
// the letter-frequency button's drawing and the arrangement of the hint tools for the A/B
// switches. The keys sit still on the very first level until the swipe tutorial has run.
#pragma once
#include <array>
#include <vector>

#include "board/main_level_board.h"
#include "engine/node.h"
#include "engine/routine.h"

namespace game {

class BoardView;
class KeyView;

class ThemedMainBoard : public MainLevelBoard {
 public:
  static constexpr int kSlideCount = 9;
  // Anchored x of the nine sliding elements once in place, their delays, and the slide time.
  static constexpr std::array<float, kSlideCount> kSlideX{0, 0, 105, -100, -100, -90, 100, 0, 90};
  static constexpr std::array<float, kSlideCount> kSlideDelay{0, 0, 0.1f, 0.1f, 0.3f, 0.3f, 0.2f, 0.2f, 0.2f};
  static constexpr float kSlideTime = 0.3f;
  // How far off their place the elements start.
  static constexpr float kSlideFrom = 1080;

  std::array<eng::NodeRef, kSlideCount> slidingParts{};
  eng::NodeRef boardView;              // the node with the BoardView
  std::vector<KeyView*> outroKeys;  // the keys taken when the level is solved

  // Letter-frequency tool and the hint tools' arrangement.
  eng::NodeRef letterCountsButton;              // the letter-frequency button group
  eng::NodeRef letterCountsCover;               // dark cover over it
  std::string letterCountsCoverSprite = "Sprites/key";
  eng::NodeRef letterCountsPriceText;
  eng::NodeRef letterCountsPriceGroup;          // price group
  eng::NodeRef multiHintButton;           // the other hint tool, when the letter-frequency one is off
  eng::NodeRef multiHintPriceGroup;         // its price group
  eng::NodeRef shopButton;           // shop button when both tools are off

  void start() override;
  void setUpLevel() override;
  void onAllWordsRevealed() override;
  void drawLetterCountsButton(bool disabled) override;
  void arrangeHintTools() override;

  // True once the outro of the solved level has handed over to finishLevel().
  bool outroDone() const { return outroDone_; }

 private:
  BoardView* view() const;
  void slideIn();
  eng::Routine outro();
  bool outroDone_ = false;
};

}  // namespace game
