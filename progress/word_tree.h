// The word tree: its model (the leaf total of the current language, recomputed from the
// number of finished levels, and the stage 1..19 it has reached) kept in the game state, and
// a counter view that shows the leaf total. Each stage has its own picture from the sprite
// table "Sprite/shu" (shu01 ... shu19). Counters recompute the model when the language
// changes.
#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>

#include "assets/sprite_table.h"
#include "engine/behaviour.h"
#include "engine/current.h"
#include "engine/event.h"
#include "engine/node.h"

namespace game {

// The tree model and its stage pictures (a part of the game state).
struct WordTreeState {
  int leafTotal = -1;  // leaf total of the current language; -1 until computed
  int stage = 0;       // stage 1..19; 0 until computed
  std::optional<SpriteTable> stagePictures;          // the stage pictures' table
  std::map<std::string, std::string> pictureByName;  // name -> sprite path
};

class WordTree : public eng::Behaviour, public eng::Current<WordTree> {
 public:
  static constexpr int kStages = 19;
  // What the last stage spans (it never ends).
  static constexpr int kLastSpan = 35000;
  static constexpr const char* kSpriteTable = "Sprite/shu";
  // Leaf total at which each stage begins (entry k - 1 for stage k).
  static constexpr std::array<int, kStages> kStageStarts{0,    2,    8,    18,   41,   80,    139,   235,   355,  595,
                                                        1005, 1605, 2695, 4295, 6295, 9285, 12785, 16785, 51785};

  WordTree() : eng::Current<WordTree>(false) {}

  // The model (the current counter is `current()`, the last one that woke, or null).
  static WordTreeState& state();

  eng::NodeRef totalText;  // the text showing the leaf total (found as "suyenum" when not set)

  // Leaves for F finished levels (the sum of the leaves paid per level).
  static int leavesFor(int finished);
  // Leaves of the current language, from its stored count of finished levels.
  static int storedLeafTotal();
  // The stage of a leaf total, and of the model's leaf total.
  static int stageFor(int leaves);
  static int computedStage();
  // Recomputes the stage; true (and the model's stage updated) when it changed.
  static bool updateStage();
  // Sprite name and picture of a stage; currentSprite() is the current stage's picture.
  static std::string spriteName(int stage);
  static std::string spriteFor(int stage);
  static std::string currentSprite();

  // Leaves the current stage spans, leaves gained within it, leaves the next stage spans.
  static int stageSpan();
  static int leavesInStage();
  static int nextStageSpan();
  // The model's stage (computed first when it never was).
  static int currentStage();

  // Recomputes the model from the store (no view involved).
  static void refreshModel();
  // Recomputes the model and shows the total on this counter.
  void refresh();

  // Builds a counter (leaf icon and total) under `parent`.
  static WordTree* createCounter(eng::Node* parent, eng::Vec2 position = {0, 0});

  void awake() override;
  void onEnable() override;
  void onDestroy() override;

 protected:
  void showNumber(int value);
  // Computes the model when it has never been computed (stage 0 has no span).
  static void ensureModel();
  static void loadSprites();
  // The counter's nodes (leaf icon "yeimage", text "suyenum") under `parent`.
  static eng::Node* buildCounterNode(eng::Node* parent, eng::Vec2 position);

 private:
  eng::Subscription<> languageSub_;
};

}  // namespace game
