// The start screen: level state on arrival, the entrance (fake splash on the first visit of the
// run only), Play into the board (with the loading cover on the first play), the pack list when
// every level is played, the start-up popup chain and the back key.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "shell/pack_list.h"
#include "ui/template_store.h"
#include "startup_env.h"

namespace game::test {
namespace {

// A popup that closes itself on the back key.
class ClosingPopup : public Popup {
 public:
  void onBackKey() override { closeAnimated(node(), 0); }
  void afterCloseAnimation() override { SharedState::showDimmingMask(false); }
};

class StartScreenTest : public StartupEnv {
 protected:
  void openStart() {
    engine().scenes().load(StartScreen::kSceneName);
    run(0.02f);
  }
  void allLevelsPlayed() {
    prefs().SetInt(SharedState::finishedLevelsKey(), SharedState::levelCount());
    prefs().SetInt(SharedState::currentLevelKey(), SharedState::levelCount());
  }
  float titleY() { return find("title")->position.y; }
};

TEST_F(StartScreenTest, ArrivalChoosesNoLevel) {
  launch();
  SharedState::state().level = 7;
  openStart();
  EXPECT_EQ(SharedState::state().level, -1);
  EXPECT_EQ(SharedState::dimmingMask(), find("zhepanl")) << "the screen's own mask is installed";
}

TEST_F(StartScreenTest, SecondVisitSkipsTheFakeSplash) {
  launch();
  // First visit: the title waits 0.25 s where the splash left it, then rises to its place.
  const float splashY = titleY();
  EXPECT_LT(splashY, StartScreen::kTitleY);
  run(0.2f);
  EXPECT_FLOAT_EQ(titleY(), splashY);
  run(0.6f);
  EXPECT_NEAR(titleY(), StartScreen::kTitleY, 0.5f);
  EXPECT_TRUE(SharedState::state().startScreenSeen);

  // Second visit: the title is in its place from the first frame.
  openStart();
  EXPECT_FLOAT_EQ(titleY(), StartScreen::kTitleY);
  // The entrance still grows the tree and the play button and brings the side elements in.
  run(2.f);
  EXPECT_FLOAT_EQ(find("tree")->scale.x, 1.f);
  EXPECT_FLOAT_EQ(find("playBtn")->scale.x, 1.f);
  EXPECT_FLOAT_EQ(find("setBtn")->position.x, StartScreen::kShownX[2]);
}

TEST_F(StartScreenTest, PlayOpensTheBoardAfterTheLoadingCoverOnlyOnTheFirstPlay) {
  launch();
  run(2.f);  // entrance done
  ASSERT_TRUE(runner->tapNode("playBtn"));
  run(0.3f);  // side elements slide out
  EXPECT_TRUE(find("loadingImg")->activeSelf()) << "first play of the run shows the loading cover";
  run(0.9f);
  EXPECT_EQ(scene(), StartScreen::kSceneName) << "the board activates 1 s after the slide";
  run(0.2f);
  EXPECT_EQ(scene(), StartScreen::kGameScene);
  EXPECT_FALSE(StartScreen::state().loadingCoverPending);
  EXPECT_FALSE(PackCatalog::state().packNames.empty()) << "chapter names are read before entering a level";

  // Back on the start screen: Play switches right after the slide, without the cover.
  openStart();
  run(2.f);
  ASSERT_TRUE(runner->tapNode("playBtn"));
  run(0.33f);
  EXPECT_FALSE(find("loadingImg") && find("loadingImg")->activeSelf());
  run(0.03f);
  EXPECT_EQ(scene(), StartScreen::kGameScene);
}

TEST_F(StartScreenTest, EveryLevelPlayedOpensThePackList) {
  struct Case {
    int currentLevelBehind;  // how far the stored level is below the language's total
    std::string expectScene;
  };
  // Both stored counts at the total: the pack list. A stored level still below it (a level
  // replayed after the last one) goes to the board.
  const Case cases[] = {{0, PackList::kSceneName}, {1, StartScreen::kGameScene}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expectScene);
    TearDown();
    SetUp();
    launch();
    allLevelsPlayed();
    prefs().SetInt(SharedState::currentLevelKey(), SharedState::levelCount() - c.currentLevelBehind);
    run(2.f);
    StartScreen::current()->play();
    run(1.6f);
    EXPECT_EQ(scene(), c.expectScene);
    EXPECT_EQ(StartScreen::state().loadingCoverPending, c.expectScene == PackList::kSceneName) << "a level is entered only on the board";
  }
}

TEST_F(StartScreenTest, StartupPopupChainStopsAtTheFirstThatOpens) {
  struct Case {
    int opens;  // index of the check that opens something; -1 none
    std::vector<std::string> asked;
  };
  // The language step asks the daily-challenge check first; the chain follows.
  const std::vector<std::string> all{"daily", "update", "gift", "newLevels", "daily", "allLevels", "levelSpecial", "discount"};
  const Case cases[] = {
      {-1, all},
      {0, {"daily", "update"}},
      {1, {"daily", "update", "gift"}},
      {3, {"daily", "update", "gift", "newLevels", "daily"}},
      {5, {"daily", "update", "gift", "newLevels", "daily", "allLevels", "levelSpecial"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opens);
    TearDown();
    SetUp();
    std::vector<std::string> asked;
    auto slot = [&](int index, const std::string& name) {
      return [&asked, &c, index, name] {
        asked.push_back(name);
        return index == c.opens;
      };
    };
    auto& h = startHooks();
    h.forcedUpdate = slot(0, "update");
    h.giftDay = slot(1, "gift");
    h.newLevelsNotice = slot(2, "newLevels");
    h.dailyChallengeCheck = slot(3, "daily");
    h.allLevelsNotice = slot(4, "allLevels");
    h.levelSpecial = slot(5, "levelSpecial");
    h.hintDiscount = slot(6, "discount");
    launch();
    EXPECT_EQ(asked, c.asked);
  }
}

TEST_F(StartScreenTest, DailyIntroductionOpenedByTheLanguageStepIsNotBuriedByTheChain) {
  int gifts = 0;
  startHooks().dailyChallengeCheck = [] {
    if (!Popup::topName()) Popup::setTopName(std::string("dailyOpen"));
    return true;
  };
  startHooks().giftDay = [&] { return ++gifts > 0; };
  launch();
  EXPECT_EQ(gifts, 0);
  EXPECT_EQ(Popup::topName().value_or(""), "dailyOpen");
}

TEST_F(StartScreenTest, BackKeyOpensQuitUnlessAnAdCoversTheScreen) {
  TemplateStore::registerPopup("quit", [] {
    auto n = eng::Node::create("quit");
    n->addBehaviour<ClosingPopup>();
    return n;
  });
  launch();
  bool adCovers = true;
  startHooks().adCoversScreen = [&] { return adCovers; };
  runner->pressBack();
  run(0.02f);
  EXPECT_FALSE(Popup::anyOpen()) << "an advertisement covers the screen";

  adCovers = false;
  runner->pressBack();
  run(0.02f);
  EXPECT_EQ(Popup::topName().value_or(""), "quit");
  runner->pressBack();  // the open popup takes the key and closes
  run(0.5f);
  EXPECT_FALSE(Popup::anyOpen());
}

TEST_F(StartScreenTest, LabelsFollowALanguageSwitchAtOnce) {
  launch();
  run(2.f);
  auto caption = [&](const char* button) { return find(button)->find("text")->text->text; };
  struct Case { int language; const char* play; const char* tree; };
  // Read from the string tables as committed.
  const Case cases[] = {{1, "SPIELEN", nullptr}, {16, "เล่น", "ต้นไม้คำศัพท์"}, {15, "ИГРАТЬ", "Дерево слов"},
                        {0, "PLAY", nullptr}};
  for (const Case& c : cases) {
    SharedState::setLanguage(c.language);
    EXPECT_EQ(caption("playBtn"), c.play) << c.language;
    EXPECT_EQ(caption("dailyBtn"), engine().strings().GetStringByKey("Daily Challenge", "")) << c.language;
    if (c.tree) {
      EXPECT_EQ(find("treeText")->text->text, c.tree) << c.language;
    }
  }
}

TEST_F(StartScreenTest, TheDailyButtonShowsItsBadgesOnlyWhileTheChallengeIsOffered) {
  struct Case {
    int language;
    bool offered;
    int tapped;  // the stored "calendar opened today": -1 never stored
    bool button, dot, fresh;
  };
  const Case cases[] = {{0, true, -1, true, false, true}, {0, true, 0, true, true, false}, {0, true, 1, true, false, false},
                        {0, false, 0, false, false, false}, {1, true, 0, false, false, false}};
  for (const Case& c : cases) {
    prefs().DeleteAll();
    prefs().SetString(keys::kDailyDate, "12/24/2026");
    if (c.tapped >= 0) prefs().SetInt(keys::kDailyButtonTapped, c.tapped);
    SharedState::state().language = c.language;
    SharedState::state().dailyMode = c.offered;
    openStart();
    auto* screen = StartScreen::current();
    ASSERT_NE(screen, nullptr);
    screen->onDailyStateChange();
    eng::Node* button = find("dailyBtn");
    const std::string what = "language " + std::to_string(c.language) + ", tapped " + std::to_string(c.tapped);
    EXPECT_EQ(button->activeSelf(), c.button) << what;
    if (!c.button) continue;
    EXPECT_EQ(button->find("dianobj")->activeSelf(), c.dot) << what;
    EXPECT_EQ(button->find("newobj")->activeSelf(), c.fresh) << what;
  }
}

// Index of each node in drawing order (depth first, parents before their children).
void drawOrder(eng::Node* n, std::vector<eng::Node*>& out) {
  out.push_back(n);
  for (auto& child : n->children()) drawOrder(child.get(), out);
}

TEST_F(StartScreenTest, LogoSweepPlaysItsFramesOnTheLogoUnderTheMask) {
  launch();
  eng::Node* logo = find("title")->find("logo");
  eng::Node* sweep = find("saoguang");
  ASSERT_NE(sweep, nullptr);
  EXPECT_EQ(sweep->parent(), logo) << "the sweep is drawn with the logo";
  EXPECT_FLOAT_EQ(sweep->size.x, logo->size.x);
  EXPECT_FLOAT_EQ(sweep->size.y, logo->size.y);
  EXPECT_FLOAT_EQ(sweep->rotation, 0.f) << "its frames are shaped to the disc; a turned node would leave it";
  EXPECT_FALSE(sweep->activeSelf());

  // The idle loop: 5 s, the logo frames, a 2 s hold, then the sweep.
  const auto& frames = LogoAnimation::shineFrames().sprites;
  ASSERT_GE(frames.size(), 10u);
  std::set<std::string> shown;
  for (float t = 0; t < 12.f; t += kStep) {
    engine().step(kStep);
    if (sweep->activeSelf()) shown.insert(sweep->image->sprite);
  }
  EXPECT_EQ(shown.size(), frames.size()) << "every sweep frame is shown once per sweep";
  for (const std::string& sprite : shown) EXPECT_EQ(sprite.rfind("Sprite/logoShine/", 0), 0u) << sprite;

  std::vector<eng::Node*> order;
  drawOrder(engine().scenes().root(), order);
  const auto at = [&](eng::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
  EXPECT_LT(at(sweep), at(find("zhepanl"))) << "the dimming mask covers the sweep";
}

}  // namespace
}  // namespace game::test
