// The pack list ("Page2"): every pack of the current language in pages (the first page holds
// packs 0 and 1, every later page four). Packs before the current one carry the "completed"
// stamp, the current pack shows how many of its levels are done, later packs are locked.
// Choosing an open pack opens its level list; the back button (and the back key) returns to
// the start screen. The list scrolls by drag and mouse wheel, opening at the current pack.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/current.h"
#include "engine/node.h"

namespace eng {
class Engine;
}

namespace game {

// What one pack entry shows.
enum class ListEntryState { Finished, Current, Locked };

class PackList : public eng::Behaviour, public eng::Current<PackList> {
 public:
  static constexpr const char* kSceneName = "Page2";
  static constexpr const char* kObjectName = "pageControl";
  static constexpr const char* kStartScene = "Start2";
  static constexpr const char* kLevelScene = "Guan2";

  static constexpr float kVisibleHeight = 1600.f;
  static constexpr float kPageStep = 1010.f;    // height of a page of four packs
  static constexpr float kEntryStep = 180.f;    // one pack entry
  static constexpr float kFirstEntryY = -260.f;  // centre of a page's first entry
  static constexpr int kEntriesPerPage = 4;

  // The screen becomes current() when it wakes.
  PackList() : eng::Current<PackList>(false) {}

  // The pages for `packCount` packs.
  struct Pages {
    int full = 0;   // pages of four after the first
    int rest = 0;   // packs on a last, shorter page
    int count = 0;  // pages built
    float contentHeight = 0;
  };
  static Pages pagesFor(int packCount);
  // The four pack indices of page `page`, -1 where the entry is hidden (page 0 has two, and
  // packs at or past `packCount` are not shown).
  static std::array<int, kEntriesPerPage> packsOnPage(int page, int packCount);
  // The page's y in the content: 0 for page 0, 360 - 1010 page after it.
  static float pageY(int page);
  // The scroll that shows pack `currentPack` in content of that height.
  static float startScroll(int currentPack, float contentHeight, float visibleHeight = kVisibleHeight);
  // Finished before the current pack, locked after it.
  static ListEntryState stateOf(int pack, int currentPack);
  // "<done>/<size>" of the current pack with the stored finish count.
  static std::string progressText(int pack);
  // "<n> <Letter Max>", the most letters of a level of the pack (cached for the run).
  static std::string letterText(int pack);

  // Registers the scene with the engine in use.
  static void registerScene(eng::Engine& engine);
  static void build(eng::Node& root);

  eng::NodeRef mask, scrollArea, content, titleBar, backButton;
  std::array<eng::NodeRef, 2> shadows;  // 0 bottom edge, 1 top edge
  float shadowBottomBorder = 0;

  // The back button: to the start screen.
  void back();
  // An entry's button: the level list of `pack` when it is open.
  void choosePack(int pack);
  float scroll() const;
  int pagesBuilt() const { return pagesBuilt_; }

  void awake() override;
  void start() override;
  void update(float dt) override;
  void onDestroy() override;

 private:
  void buildPages();
  void fillEntry(eng::Node& entry, int pack);
  void exitTo(const std::string& scene);
  bool leaving_ = false;
  int pagesBuilt_ = 0;
};

}  // namespace game
