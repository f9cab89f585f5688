// The level list ("Guan2") of the current pack: its levels in parts A to D (one part for a pack
// of 5, two for 10 to 20, three for 30, four for 40). Solved levels carry the "passed" stamp
// and can be played again, the next unplayed level is highlighted, later levels are locked.
// Choosing an open level plays it on the board; the back button (and the back key) returns to
// the pack list. The list scrolls by drag and mouse wheel, opening at the next unplayed level.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/current.h"
#include "engine/node.h"
#include "shell/pack_list.h"

namespace eng {
class Engine;
}

namespace game {

class LevelList : public eng::Behaviour, public eng::Current<LevelList> {
 public:
  static constexpr const char* kSceneName = "Guan2";
  static constexpr const char* kObjectName = "GuanControl";
  static constexpr const char* kPackScene = "Page2";
  static constexpr const char* kBoardScene = "Game2";
  static constexpr float kVisibleHeight = 1600.f;
  static constexpr float kEntryStep = 150.f;

  // The screen becomes current() when it wakes.
  LevelList() : eng::Current<LevelList>(false) {}

  // One part of the list: `count` levels from `first`, part 0 = A ... 3 = D.
  struct Part {
    int first = 0, count = 0, part = 0;
    bool operator==(const Part&) const = default;
  };
  // The parts of a pack of `size` levels from `first`; none for a size the game has no layout for.
  static std::vector<Part> partsFor(int first, int size);
  // The content height for a pack of `size` levels (0 without a layout).
  static float contentHeight(int size);
  // A part's y in the content and its height.
  static float partY(int part, int count);
  static float partHeight(int count) { return kEntryStep * static_cast<float>(count) + 270.f; }
  // "Part A" ... "Part D".
  static std::string partTitle(int part);
  // The scroll that shows level `next` of the pack, or nothing when the list opens at the top
  // (the content fits, or the level is not in this pack).
  static std::optional<float> startScroll(int next, int first, int size, float height, float visibleHeight = kVisibleHeight);
  // Passed before the next unplayed level, locked after it.
  static ListEntryState stateOf(int level, int nextUnplayed);
  // "LEVEL <n>" for level index `level`.
  static std::string levelText(int level);
  // The pack the list shows: the current one, kept inside the language's packs.
  static int shownPack();

  static void registerScene(eng::Engine& engine);
  static void build(eng::Node& root);

  eng::NodeRef mask, scrollArea, content, titleBar, title, backButton, shine;
  std::array<eng::NodeRef, 2> shadows;  // 0 bottom edge, 1 top edge
  float shadowBottomBorder = 0;

  void back();
  // An entry's button: plays level `level` when it is open.
  void playLevel(int level);
  float scroll() const;

  void awake() override;
  void start() override;
  void update(float dt) override;
  void onDestroy() override;

 private:
  void buildPart(eng::Node& list, const Part& part, int nextUnplayed);
  void exitTo(const std::string& scene);
  bool leaving_ = false;
};

}  // namespace game
