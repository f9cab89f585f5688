// The pack list and the level list: their pages and parts, entry states, where they open and
// how far they scroll (a table of each), then the real screens over the game's resources: the
// stamps, progress and locks they show, choosing a pack and a level (locked ones refused), the
// back key, and the drag and wheel limits with the edge shadows.
#include <string>
#include <vector>

#include "core/level_data.h"
#include "engine/input.h"
#include "shell/level_list.h"
#include "shell/pack_list.h"
#include "startup_env.h"

namespace game::test {
namespace {

using S = ListEntryState;

TEST(PackListLayout, PagesHeightsAndEntries) {
  struct Case {
    int packs, full, rest, pages;
    float height;
  };
  const Case cases[] = {
      {2, 0, 0, 1, 870},            // two packs: the first page alone
      {7, 1, 1, 3, 2350},           // 870 + 1010 + 470
      {6, 1, 0, 2, 1880},
      {64, 15, 2, 17, 16670},       // German
      {74, 18, 0, 19, 19050},       // English with 1915 levels
      {99, 24, 1, 26, 25580},       // English with 2915 levels
      {1, 0, 0, 1, 870},            // short data: no negative page count
      {0, 0, 0, 1, 870},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packs);
    const auto p = PackList::pagesFor(c.packs);
    EXPECT_EQ(p.full, c.full);
    EXPECT_EQ(p.rest, c.rest);
    EXPECT_EQ(p.count, c.pages);
    EXPECT_FLOAT_EQ(p.contentHeight, c.height);
  }
  using Packs = std::array<int, 4>;
  EXPECT_EQ(PackList::packsOnPage(0, 74), (Packs{0, 1, -1, -1}));
  EXPECT_EQ(PackList::packsOnPage(1, 74), (Packs{2, 3, 4, 5}));
  EXPECT_EQ(PackList::packsOnPage(18, 74), (Packs{70, 71, 72, 73}));
  EXPECT_EQ(PackList::packsOnPage(2, 7), (Packs{6, -1, -1, -1}));
  EXPECT_EQ(PackList::packsOnPage(0, 1), (Packs{0, -1, -1, -1}));
  EXPECT_FLOAT_EQ(PackList::pageY(0), 0);
  EXPECT_FLOAT_EQ(PackList::pageY(1), -650);
  EXPECT_FLOAT_EQ(PackList::pageY(2), -1660);
}

TEST(PackListLayout, OpensAtThePageOfTheCurrentPack) {
  struct Case {
    int pack;
    float height, scroll;
  };
  const Case cases[] = {
      {0, 19050, 0}, {1, 19050, 0}, {2, 19050, 650}, {5, 19050, 650}, {6, 19050, 1660}, {7, 19050, 1660},
      {73, 19050, 17450},  // 17820 is past the end: the end
      {74, 19050, 17450},  // every level played
      {3, 1880, 280},      // short list: never past its end
      {3, 870, 0},         // content shorter than the view
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pack);
    EXPECT_FLOAT_EQ(PackList::startScroll(c.pack, c.height), c.scroll);
  }
  const struct {
    int entry, current;
    S state;
  } states[] = {{0, 3, S::Finished}, {2, 3, S::Finished}, {3, 3, S::Current}, {4, 3, S::Locked}, {64, 64, S::Current}, {63, 64, S::Finished}};
  for (const auto& c : states) EXPECT_EQ(PackList::stateOf(c.entry, c.current), c.state) << c.entry << " of " << c.current;
}

TEST(LevelListLayout, PartsHeightsAndPlaces) {
  using P = LevelList::Part;
  struct Case {
    int first, size;
    std::vector<P> parts;
    float height;
  };
  const Case cases[] = {
      {10, 5, {{10, 5, 0}}, 1020},
      {10, 10, {{10, 5, 0}, {15, 5, 1}}, 2070},
      {20, 15, {{20, 7, 0}, {27, 8, 1}}, 2820},
      {35, 20, {{35, 10, 0}, {45, 10, 1}}, 3570},
      {365, 30, {{365, 10, 0}, {375, 10, 1}, {385, 10, 2}}, 5370},
      {955, 40, {{955, 10, 0}, {965, 10, 1}, {975, 10, 2}, {985, 10, 3}}, 7170},
      {0, 7, {}, 0},  // no layout for such a pack
      {0, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(LevelList::partsFor(c.first, c.size), c.parts);
    EXPECT_FLOAT_EQ(LevelList::contentHeight(c.size), c.height);
  }
  struct Place {
    int part, count;
    float y;
  };
  const Place places[] = {{0, 7, 0}, {1, 8, -1350}, {1, 10, -1800}, {1, 5, -1050}, {2, 10, -3600}, {3, 10, -5400}};
  for (const Place& p : places) EXPECT_FLOAT_EQ(LevelList::partY(p.part, p.count), p.y) << p.part << "/" << p.count;
  EXPECT_FLOAT_EQ(LevelList::partHeight(8), 1470);
}

TEST(LevelListLayout, OpensAtTheNextUnplayedLevel) {
  struct Case {
    int next, first, size;
    std::optional<float> scroll;
  };
  const Case cases[] = {
      {980, 955, 40, 4560},   // d 25: 150 x 25 + 210 + 600
      {994, 955, 40, 5570},   // near the end: the end
      {955, 955, 40, 210},
      {23, 20, 15, 660},      // part A
      {30, 20, 15, 1220},     // part B adds 300, then capped at 2820 - 1600
      {11, 10, 10, 360},
      {12, 10, 10, 470},      // 510 would leave less than a view below: the end
      {12, 10, 5, std::nullopt},   // the list fits the view
      {35, 20, 15, std::nullopt},  // a finished pack opens at the top
      {5, 20, 15, std::nullopt},   // a pack after the next level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    EXPECT_EQ(LevelList::startScroll(c.next, c.first, c.size, LevelList::contentHeight(c.size)), c.scroll);
  }
  const struct {
    int level, next;
    S state;
  } states[] = {{0, 7, S::Finished}, {6, 7, S::Finished}, {7, 7, S::Current}, {8, 7, S::Locked}, {1474, 1475, S::Finished}};
  for (const auto& c : states) EXPECT_EQ(LevelList::stateOf(c.level, c.next), c.state) << c.level;
}

class ListScreensTest : public StartupEnv {
 protected:
  // An English player with `finished` levels done opens the pack list.
  void openPacks(int finished) {
    launch();
    prefs().SetInt(SharedState::finishedLevelsKey(), finished);
    prefs().SetInt(SharedState::currentLevelKey(), finished);
    engine().scenes().load(PackList::kSceneName);
    run(1.5f);
    ASSERT_EQ(scene(), PackList::kSceneName);
  }
  eng::Node* area() { return find("rectS"); }
  float scroll() { return area()->scroll->offset; }
  // Taps `n` where it is drawn (the list's content is shifted by the scroll).
  void tapShown(eng::Node* n) {
    ASSERT_NE(n, nullptr);
    runner->tap(eng::HeadlessRunner::centreOf(*n));
  }
  void wheel(int notches) {
    engine().input().pushWheel({eng::HeadlessRunner::centreOf(*area()), static_cast<float>(notches)});
    engine().step(kStep);
  }
  void drag(float dy) {
    const eng::Vec2 from = eng::HeadlessRunner::centreOf(*area());
    std::vector<eng::Vec2> points;
    for (int i = 0; i <= 20; ++i) points.push_back({from.x, from.y + dy * static_cast<float>(i) / 20});
    for (int i = 0; i < 10; ++i) points.push_back(points.back());  // stop before lifting: no glide
    runner->drag(points);
  }
  bool shown(const std::string& name) {
    eng::Node* n = find(name);
    return n && n->activeInHierarchy();
  }
};

TEST_F(ListScreensTest, PackEntriesShowStampsProgressAndLocks) {
  openPacks(22);  // pack 3 (levels 20 to 34) is the current one
  EXPECT_EQ(SharedState::state().pack, 3);
  EXPECT_EQ(PackList::current()->pagesBuilt(), PackList::pagesFor(SharedState::packCount()).count);
  EXPECT_FLOAT_EQ(scroll(), 650) << "opens at the page of pack 3";
  struct Case {
    int pack;
    bool open, stamp, progress;
    std::string progressText;
  };
  const Case cases[] = {{0, true, true, false, ""}, {2, true, true, false, ""}, {3, true, false, true, "2/15"}, {4, false, false, false, ""}, {9, false, false, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pack);
    eng::Node* entry = find("pack" + std::to_string(c.pack));
    ASSERT_NE(entry, nullptr);
    eng::Node* button = entry->find("gbtn");
    ASSERT_TRUE(button && button->button);
    EXPECT_EQ(button->button->interactable, c.open);
    EXPECT_EQ(button->image->sprite, c.open ? "Sprites/pack_card" : "Sprites/pack_card_locked");
    EXPECT_EQ(entry->find("finish") != nullptr, c.stamp);
    EXPECT_EQ(entry->find("Light")->activeSelf(), c.progress) << "only the current pack glows";
    eng::Node* progress = entry->find("guanka");
    EXPECT_EQ(progress != nullptr, c.progress);
    if (progress) {
      EXPECT_EQ(progress->text->text, c.progressText);
    }
    EXPECT_NE(entry->find("guige")->text->text.find(std::to_string(SharedState::state().longestWordByPack[c.pack])), std::string::npos);
  }
  EXPECT_EQ(find("pack" + std::to_string(SharedState::packCount())), nullptr) << "no entry past the last pack";
}

TEST_F(ListScreensTest, ChoosingPacksAndLevels) {
  openPacks(22);
  // A locked pack does nothing.
  tapShown(find("pack4")->find("gbtn"));
  run(0.5f);
  EXPECT_EQ(scene(), PackList::kSceneName);
  for (int pack : {4, -1, SharedState::packCount()}) {
    PackList::current()->choosePack(pack);
    run(0.5f);
    EXPECT_EQ(scene(), PackList::kSceneName) << pack;
    EXPECT_EQ(SharedState::state().pack, 3);
  }
  // The current pack: its two parts, 7 and 8 levels.
  tapShown(find("pack3")->find("gbtn"));
  ASSERT_TRUE(runUntilScene(LevelList::kSceneName, 1.f));
  run(1.f);
  EXPECT_EQ(SharedState::state().pack, 3);
  EXPECT_EQ(SharedState::state().level, 22) << "the next unplayed level";
  EXPECT_FLOAT_EQ(scroll(), 510);
  EXPECT_FLOAT_EQ(find("partB")->position.y, -1350);
  EXPECT_EQ(find("partA")->find("title")->text->text, "Part A");
  struct Case {
    int level;
    bool open, stamp, glow;
    const char* stateSprite;
  };
  const Case cases[] = {{20, true, true, false, "Sprites/level_node_passed"},
                        {22, true, false, true, "Sprites/level_node_current"},
                        {23, false, false, false, "Sprites/level_node_locked"},
                        {34, false, false, false, "Sprites/level_node_locked"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    eng::Node* entry = find("level" + std::to_string(c.level));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->find("card")->button->interactable, c.open);
    EXPECT_EQ(entry->find("PassedIm") != nullptr, c.stamp);
    EXPECT_EQ(entry->find("saoguang") != nullptr, c.glow);
    EXPECT_EQ(entry->find("fzhuangtai")->image->sprite, c.stateSprite);
    EXPECT_EQ(entry->find("levelT")->text->text, "LEVEL " + std::to_string(c.level + 1));
  }
  EXPECT_EQ(find("level26")->find("xian") == nullptr, true) << "the last of a part has no joining line";
  EXPECT_NE(find("level25")->find("xian"), nullptr);
  // A locked level does nothing, a passed one opens the board with that level.
  tapShown(find("level23")->find("card"));
  run(0.5f);
  EXPECT_EQ(scene(), LevelList::kSceneName);
  // Nor does a locked or unknown level asked for directly.
  for (int level : {23, 34, -1, SharedState::levelCount()}) {
    SCOPED_TRACE(level);
    LevelList::current()->playLevel(level);
    run(0.5f);
    EXPECT_EQ(scene(), LevelList::kSceneName);
    EXPECT_EQ(SharedState::state().level, 22);
  }
  // Level 20 is above the view at this scroll: the wheel brings it back, then a tap plays it.
  wheel(10);
  EXPECT_FLOAT_EQ(scroll(), 0);
  tapShown(find("level20")->find("card"));
  ASSERT_TRUE(runUntilScene(LevelList::kBoardScene, 1.f));
  EXPECT_EQ(SharedState::state().level, 20);
  EXPECT_EQ(prefs().GetInt(SharedState::finishedLevelsKey()), 22) << "choosing a level stores nothing";
}

TEST_F(ListScreensTest, BackKeyLeadsFromLevelsToPacksToStart) {
  openPacks(3);
  tapShown(find("pack0")->find("gbtn"));
  ASSERT_TRUE(runUntilScene(LevelList::kSceneName, 1.f));
  run(1.f);
  EXPECT_EQ(SharedState::state().pack, 0);
  engine().input().pushBack();
  ASSERT_TRUE(runUntilScene(PackList::kSceneName, 1.f));
  run(1.f);
  ASSERT_TRUE(shown("backbtn"));
  runner->tapNode("backbtn");
  ASSERT_TRUE(runUntilScene(StartScreen::kSceneName, 1.f));
}

TEST_F(ListScreensTest, DragAndWheelStopAtBothEnds) {
  openPacks(0);
  // Without a banner the list reaches from 215 under the top edge down to the bottom edge.
  const float end = PackList::pagesFor(SharedState::packCount()).contentHeight - (eng::Engine::kCanvasHeight - 215.f);
  EXPECT_FLOAT_EQ(area()->scroll->maxOffset, end);
  EXPECT_FLOAT_EQ(scroll(), 0);
  EXPECT_FALSE(shown("shadowTop"));
  EXPECT_TRUE(shown("shadowBottom"));
  wheel(-1);
  EXPECT_FLOAT_EQ(scroll(), eng::ScrollPart::kWheelStep);
  wheel(-1000);
  EXPECT_FLOAT_EQ(scroll(), end);
  run(0.05f);
  EXPECT_TRUE(shown("shadowTop"));
  EXPECT_FALSE(shown("shadowBottom")) << "nothing more below";
  drag(600);  // the content follows the finger upwards: already at the end
  EXPECT_FLOAT_EQ(scroll(), end);
  drag(-500);
  EXPECT_NEAR(scroll(), end - 500, 2.f);
  wheel(1000);
  EXPECT_FLOAT_EQ(scroll(), 0);
  drag(-400);
  EXPECT_FLOAT_EQ(scroll(), 0);
  EXPECT_EQ(scene(), PackList::kSceneName) << "a drag over an entry chooses nothing";
}

TEST_F(ListScreensTest, EveryLevelPlayedShowsEveryPackFinishedAndTheLastPacksLevelsPassed) {
  launch();
  const int total = SharedState::levelCount();
  prefs().SetInt(SharedState::finishedLevelsKey(), total);
  prefs().SetInt(SharedState::currentLevelKey(), total);
  engine().scenes().load(PackList::kSceneName);
  run(1.5f);
  const int packs = SharedState::packCount();
  EXPECT_EQ(SharedState::state().pack, packs);
  for (int pack : {0, packs / 2, packs - 1}) {
    SCOPED_TRACE(pack);
    EXPECT_NE(find("pack" + std::to_string(pack))->find("finish"), nullptr);
    EXPECT_EQ(find("pack" + std::to_string(pack))->find("guanka"), nullptr);
  }
  // A level list reached with the pack one past the last shows the last pack, all passed.
  engine().scenes().load(LevelList::kSceneName);
  run(1.f);
  const auto [first, size] = PackCatalog::packSpan(packs - 1);
  for (int level : {first, first + size - 1}) {
    eng::Node* entry = find("level" + std::to_string(level));
    ASSERT_NE(entry, nullptr) << level;
    EXPECT_NE(entry->find("PassedIm"), nullptr);
  }
  EXPECT_EQ(find("saoguang"), nullptr) << "no level is highlighted";
}

TEST_F(ListScreensTest, NamesAndLetterLinesFollowTheLanguage) {
  struct Case {
    int language;
    std::string lettersWord;  // of the "Letter Max" text in that language
  };
  const Case cases[] = {{0, "Letters Max"}, {1, "Buchstaben"}, {0, "Letters Max"}};
  launch();
  std::string firstPackName;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    prefs().SetInt(keys::kLanguage, c.language);
    SharedState::setLanguage(c.language);
    LevelData::initLanguage(c.language);
    engine().scenes().load(PackList::kSceneName);
    run(1.f);
    eng::Node* entry = find("pack0");
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(entry->find("guige")->text->text.find(c.lettersWord), std::string::npos) << entry->find("guige")->text->text;
    const std::string name = entry->find("title")->text->text;
    EXPECT_FALSE(name.empty());
    if (c.language == 1) {
      EXPECT_NE(name, firstPackName) << "the German pack names";
    } else {
      firstPackName = name;
    }
  }
}

}  // namespace
}  // namespace game::test
