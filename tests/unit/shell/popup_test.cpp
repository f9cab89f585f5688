// The popup stacks, the open and close animations, the mask and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "platform/prefs.h"
#include "ui/popup_mask.h"
#include "ui/template_store.h"
#include "ui/popup.h"

namespace game {
namespace {

// Drives popups through a real engine, with time moved on by step and advance. The fixture loads a
// scene holding a canvas, a behaviour that answers the back key and the mask, and registers
// templates built in code. Tests open them by name, then read the two stacks, the mask and the
// node scales. A close runs from closeAnimated through the shrink to afterCloseAnimation; the test
// popups hide the mask there, which empties both stacks. Counters of finished closes are static
// because the popups are gone by the time they are read.
constexpr float kFrame = 1.f / 60.f;

// A popup that closes on the back key and hides the mask when its shrink has finished.
class TestPopup : public Popup {
 public:
  std::string origin;  // which template store built it
  // Kept per instance, so a test must read it before the popup is destroyed, that is while the
  // shrink still runs.
  int backKeys = 0;
  // Completion steps run by every test popup (the popups themselves are gone afterwards).
  static inline int closeSteps = 0;
  // Starts the shrink without delay and leaves the mask alone; afterCloseAnimation hides it once
  // the shrink is over.
  void onBackKey() override {
    ++backKeys;
    closeAnimated(node(), 0);
  }
  // Hiding the mask closes all that is open under it, not just this popup.
  void afterCloseAnimation() override {
    ++closeSteps;
    SharedState::showDimmingMask(false);
  }
};

// A popup whose completion step leaves it on screen (it closes only a page of itself).
class PageCloser : public Popup {
 public:
  // SetUp resets only TestPopup's counter, so a test using this one sets it to zero itself.
  static inline int completions = 0;
  void afterCloseAnimation() override { ++completions; }
};

// The returned builder holds its own copies of the arguments and makes a new node at each call, so
// a registered template can be opened many times. The origin string shows later which store a
// popup came from.
eng::TemplateBuilder popupBuilder(std::string name, std::string origin, bool storedActive = true) {
  return [name, origin, storedActive] {
    eng::NodePtr root = eng::Node::create(name);
    if (!storedActive) {  // stored hidden and shrunk; opening shows it at full size
      root->setActive(false);
      root->scale = {0.3f, 0.3f};
    }
    root->addBehaviour<TestPopup>()->origin = origin;
    return root;
  };
}

// The screen's own back action, run when no popup takes the key.
class TestScreen : public eng::Behaviour {
 public:
  int ownBacks = 0;
  // The order of the two conditions matters: popups are offered the key only in a frame where it
  // was pressed, and ownBacks grows only if routeBackKey declines it.
  void update(float) override {
    eng::Engine* e = eng::Engine::get();
    if (e->input().backPressed() && !Popup::routeBackKey()) ++ownBacks;
  }
};

class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter is static and would otherwise carry over from the test before.
    TestPopup::closeSteps = 0;
    engine.setAudio(std::make_unique<eng::RecordingAudio>());
    // The builder runs again whenever the scene is loaded, so screen and mask then point into the
    // new scene; pointers copied before a reload are stale.
    engine.scenes().registerScene("Test", [this](eng::Node& root) {
      eng::NodePtr canvas = root.addChild("Canvas");
      screen = canvas->addBehaviour<TestScreen>();
      mask = PopupMask::build(*canvas);
    });
    engine.scenes().load("Test");
    engine.step(kFrame);
    for (const char* name : {"quit", "Pause", "Help"}) TemplateStore::registerPopup(name, popupBuilder(name, "store"));
    TemplateStore::registerPopup("hintyd", popupBuilder("hintyd", "store", false));
    eng::log::setQuiet(true);
    // Installed after the scene and templates are set up, so logLines holds only what the test
    // itself causes. One test counts these lines exactly.
    eng::log::setSink([this](eng::log::Level, std::string_view line) { logLines.emplace_back(line); });
  }
  void TearDown() override {
    // The sink captures the fixture and must be gone before the fixture is destroyed.
    eng::log::setSink(nullptr);
    eng::log::setQuiet(false);
  }

  // Gives null both when no popup of that name is open and when its behaviour is not a TestPopup,
  // as with PageCloser.
  TestPopup* popup(const std::string& name) {
    return dynamic_cast<TestPopup*>(Popup::popupNamed(name));
  }
  // The press is seen during the frame that follows it, so each call also moves animations on by
  // 1/60 s.
  void pressBack() {
    engine.input().pushBack();
    engine.step(kFrame);
  }
  std::vector<std::string> names() const { return Popup::stacks().names; }

  eng::Engine engine;
  TestScreen* screen = nullptr;
  eng::Node* mask = nullptr;
  std::vector<std::string> logLines;
};

TEST_F(PopupTest, EmptyStacksAnswerNothing) {
  EXPECT_FALSE(Popup::topName().has_value());
  EXPECT_EQ(Popup::topPopup(), nullptr);
  EXPECT_FALSE(Popup::anyOpen());
  EXPECT_EQ(Popup::popupNamed("quit"), nullptr);
  Popup::setTopName(std::nullopt);  // popping an empty list is harmless
  EXPECT_TRUE(Popup::stacks().names.empty());
  EXPECT_FALSE(mask->activeSelf());
}

TEST_F(PopupTest, OpeningTwiceCreatesOnePopupAndStacksInOrder) {
  Popup::openTemplate("quit", 0, true);
  Popup::openTemplate("quit", 0, true);
  EXPECT_EQ(names(), (std::vector<std::string>{"quit"}));
  EXPECT_EQ(mask->childCount(), 1);

  Popup::openTemplate("Pause", 0, true);
  EXPECT_EQ(names(), (std::vector<std::string>{"quit", "Pause"}));
  ASSERT_EQ(Popup::stacks().enabled.size(), 2u);
  EXPECT_EQ(Popup::topPopup(), popup("Pause"));
  EXPECT_EQ(Popup::topName(), "Pause");
  EXPECT_EQ(mask->child(mask->childCount() - 1), popup("Pause")->node());  // drawn on top
  EXPECT_EQ(popup("quit")->templateName(), "quit");
  EXPECT_TRUE(mask->activeSelf());
}

TEST_F(PopupTest, BackKeyClosesTopPopupAndEverythingUnderTheSameMask) {
  Popup::openTemplate("quit", 0, true);
  Popup::openTemplate("Pause", 0, true);
  TestPopup* below = popup("quit");
  TestPopup* top = popup("Pause");
  // Longer than the 0.35 s opening, so the back key meets a popup at full size.
  engine.advance(0.4f);

  pressBack();
  EXPECT_EQ(top->backKeys, 1);
  EXPECT_EQ(below->backKeys, 0);
  EXPECT_EQ(screen->ownBacks, 0);
  EXPECT_TRUE(mask->activeSelf());

  engine.advance(0.35f);
  EXPECT_FALSE(mask->activeSelf());
  EXPECT_TRUE(Popup::stacks().enabled.empty());
  EXPECT_TRUE(Popup::stacks().names.empty());
  // The stacks are empty as soon as the mask is hidden, but the child count is read only after one
  // more frame, when the destroyed nodes have left the mask.
  engine.step(kFrame);
  EXPECT_EQ(mask->childCount(), 0);

  pressBack();  // nothing open: the screen's own action
  EXPECT_EQ(screen->ownBacks, 1);
}

// The two stacks may differ: a name can stand in one with no instance in the other. Then anyOpen
// is true while topPopup is null, and the key is swallowed instead of reaching the screen.
TEST_F(PopupTest, NamePushedBeforeItsInstanceHoldsTheBackKey) {
  Popup::setTopName("DailyHp");
  EXPECT_TRUE(Popup::anyOpen());
  EXPECT_EQ(Popup::topPopup(), nullptr);
  EXPECT_EQ(Popup::popupNamed("DailyHp"), nullptr);
  pressBack();
  EXPECT_EQ(screen->ownBacks, 0);
}

TEST_F(PopupTest, OpenAnimationFollowsAnimateAndDelay) {
  // Times count from the opening. With a delay of 0.5 the popup is at scale 0 at 0.45, 0.2 s into
  // its growth at 0.7 and finished at 0.85, since 0.5 + 0.35 = 0.85. Equal bounds ask for that
  // exact scale, within 1e-4.
  struct Case { const char* name; float delay; bool animate; float at; float minScale; float maxScale; };
  const Case cases[] = {
      {"quit", 0.f, true, 0.f, 0.f, 0.f},        // starts from nothing
      {"quit", 0.f, true, 0.2f, 0.9f, 1.2f},     // out-back overshoots towards the end
      {"quit", 0.f, true, 0.35f, 1.f, 1.f},
      {"quit", 0.5f, true, 0.45f, 0.f, 0.f},     // still waiting for its delay
      {"quit", 0.5f, true, 0.7f, 0.9f, 1.2f},
      {"quit", 0.5f, true, 0.85f, 1.f, 1.f},
      {"hintyd", 0.f, false, 0.f, 1.f, 1.f},     // stored inactive, shown at full size
      {"hintyd", 0.f, false, 0.2f, 1.f, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " delay " + std::to_string(c.delay) + " at " + std::to_string(c.at));
    Popup::openTemplate(c.name, c.delay, c.animate);
    TestPopup* p = popup(c.name);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->node()->activeInHierarchy());
    // A row at time 0 reads the scale straight after opening, before any frame has run.
    if (c.at > 0) engine.advance(c.at);
    EXPECT_GE(p->node()->scale.x, c.minScale - 1e-4f);
    EXPECT_LE(p->node()->scale.x, c.maxScale + 1e-4f);
    EXPECT_FLOAT_EQ(p->node()->scale.x, p->node()->scale.y);
    // Close everything for the next case.
    SharedState::showDimmingMask(false);
    // Lets the closed popup go before the next row opens the same name. An open one would not be
    // created again, and the row would measure the old animation, hence the assertion below.
    engine.step(kFrame);
    ASSERT_FALSE(Popup::anyOpen());
  }
}

TEST_F(PopupTest, OutBackOvershootsBeforeSettling) {
  Popup::openTemplate("quit", 0, true);
  eng::Node* n = popup("quit")->node();
  float peak = 0;
  // 30 frames make 0.5 s, past the end of the opening. The peak is gathered frame by frame because
  // a single sample could miss the overshoot.
  for (int i = 0; i < 30; ++i) {
    engine.step(kFrame);
    peak = std::max(peak, n->scale.x);
  }
  EXPECT_GT(peak, 1.01f);
  EXPECT_FLOAT_EQ(n->scale.x, 1.f);
}

TEST_F(PopupTest, CloseShrinksThenRunsTheCompletionStepOnce) {
  Popup::openTemplate("quit", 0, true);
  TestPopup* p = popup("quit");
  engine.advance(0.4f);
  p->closeAnimated(p->node(), 0.1f);
  engine.advance(0.05f);
  EXPECT_FLOAT_EQ(p->node()->scale.x, 1.f);  // waiting for its delay
  // 0.25 s after the call, less the 0.1 s delay, is 0.15 s into the shrink: smaller than full size
  // but not yet zero.
  engine.advance(0.2f);
  EXPECT_LT(p->node()->scale.x, 1.f);
  EXPECT_GT(p->node()->scale.x, 0.f);
  EXPECT_EQ(TestPopup::closeSteps, 0);
  EXPECT_TRUE(p->closing());
  p->closeAnimated(p->node(), 0);  // a second close of the same panel is ignored
  // Carries the close past its end, which destroys the popup; p must not be used from here on.
  engine.advance(0.5f);
  EXPECT_EQ(TestPopup::closeSteps, 1);
  EXPECT_FALSE(mask->activeSelf());
  EXPECT_FALSE(Popup::anyOpen());
  EXPECT_EQ(mask->childCount(), 0);
}

TEST_F(PopupTest, SecondCloseOfAShrinkingPanelIsIgnored) {
  PageCloser::completions = 0;
  TemplateStore::registerPopup("DoYouLike", [] {
    eng::NodePtr root = eng::Node::create("DoYouLike");
    root->addBehaviour<PageCloser>();
    return root;
  });
  Popup::openTemplate("DoYouLike", 0, false);
  // The fixture's popup() would return null here, because PageCloser does not derive from
  // TestPopup.
  auto* p = Popup::topPopup();
  ASSERT_NE(p, nullptr);
  p->closeAnimated(p->node(), 0);
  engine.advance(0.1f);
  p->closeAnimated(p->node(), 0);
  engine.advance(0.5f);
  EXPECT_EQ(PageCloser::completions, 1);
  // p is still valid after the completion, since PageCloser leaves the mask showing and so nothing
  // destroys its node.
  EXPECT_FLOAT_EQ(p->node()->scale.x, 0.f);
  p->closeAnimated(p->node(), 0);  // once finished, it can close again
  engine.advance(0.35f);
  EXPECT_EQ(PageCloser::completions, 2);
}

TEST_F(PopupTest, DoubleBackDuringShrinkDoesNotCloseTheFollowUpPopup) {
  // The first popup's completion opens another one; a second back press during the shrink
  // must not run the completion again (it would hide the mask and close the follow-up).
  class Opener : public TestPopup {
   public:
    // The mask must be hidden before Help is opened; the other way round, hiding it would close
    // Help as well.
    void afterCloseAnimation() override {
      ++closeSteps;
      SharedState::showDimmingMask(false);
      Popup::openTemplate("Help", 0, true);
    }
  };
  TemplateStore::registerPopup("Setting", [] {
    eng::NodePtr root = eng::Node::create("Setting");
    root->addBehaviour<Opener>();
    return root;
  });
  Popup::openTemplate("Setting", 0, true);
  engine.advance(0.4f);
  pressBack();
  pressBack();
  engine.advance(0.4f);
  EXPECT_EQ(names(), (std::vector<std::string>{"Help"}));
  EXPECT_TRUE(mask->activeSelf());
  ASSERT_NE(popup("Help"), nullptr);
}

TEST_F(PopupTest, MissingTemplateBlocksNeitherLaterPopupsNorTheBackKey) {
  Popup::openTemplate("noSuchPanel", 0, true);
  EXPECT_EQ(logLines.size(), 1u);
  // The size check above does not stop the test, so an empty list is caught here before its first
  // element is read; npos then fails the expectation.
  EXPECT_NE(logLines.empty() ? std::string::npos : logLines[0].find("noSuchPanel"), std::string::npos);
  EXPECT_FALSE(Popup::anyOpen());
  EXPECT_FALSE(mask->activeSelf());

  pressBack();
  EXPECT_EQ(screen->ownBacks, 1);

  Popup::openTemplate("quit", 0, true);
  Popup::openTemplate("noSuchPanel", 0, true);  // asked again, over an open popup
  EXPECT_EQ(names(), (std::vector<std::string>{"quit"}));
  EXPECT_TRUE(mask->activeSelf());
  engine.advance(0.4f);
  pressBack();
  // The key reached quit, so the failed opening left no name above it to hold the key.
  EXPECT_EQ(popup("quit")->backKeys, 1);
  EXPECT_EQ(screen->ownBacks, 1);
}

TEST_F(PopupTest, PopupClosingAloneTakesItsOwnName) {
  Popup::openTemplate("quit", 0, true);
  Popup::openTemplate("Pause", 0, true);
  // Deactivating the node skips closeAnimated. The entry must be removed by its own name, not
  // taken off the top: quit and Pause become Pause alone.
  popup("quit")->node()->setActive(false);  // the lower popup closes by itself
  EXPECT_EQ(names(), (std::vector<std::string>{"Pause"}));
  ASSERT_EQ(Popup::stacks().enabled.size(), 1u);
  EXPECT_EQ(Popup::topPopup()->templateName(), "Pause");
  engine.step(kFrame);
  Popup::openTemplate("quit", 0, true);  // can be opened again
  EXPECT_EQ(names(), (std::vector<std::string>{"Pause", "quit"}));
}

TEST_F(PopupTest, PermanentPopupKeepsTheNamesWhenHidden) {
  eng::NodePtr panel = engine.sceneRoot()->find("Canvas")->addChild("Epanl");
  // Inactive while the behaviour is added and set up, so that the later setActive(true) is what
  // puts it on the stack, above quit.
  panel->setActive(false);
  auto* p = panel->addBehaviour<TestPopup>();
  p->destroyOnClose = false;
  Popup::openTemplate("quit", 0, true);
  panel->setActive(true);
  EXPECT_EQ(Popup::topPopup(), p);
  panel->setActive(false);
  // The panel was never opened by name. Had hiding it popped a name, quit would have lost its own.
  EXPECT_EQ(names(), (std::vector<std::string>{"quit"}));
  EXPECT_FALSE(panel->destroyed());
  EXPECT_EQ(Popup::stacks().enabled.size(), 1u);
}

TEST_F(PopupTest, SceneSwitchEmptiesBothStacks) {
  // No frame runs before the scene is loaded, so this popup's opening animation is still pending
  // when the switch comes.
  Popup::openTemplate("quit", 0, true);
  Popup::openTemplate("Pause", 0, false);
  engine.scenes().load("Test");
  engine.step(kFrame);
  engine.step(kFrame);
  EXPECT_FALSE(Popup::anyOpen());
}

TEST_F(PopupTest, TemplateLookupOrder) {
  TemplateStore* store = TemplateStore::shared();
  ASSERT_NE(store, nullptr);
  store->sceneTemplates[0] = {"Theme_quit", [](eng::Node* parent) {
                          eng::NodePtr n = eng::Node::create("quit");
                          n->addBehaviour<TestPopup>()->origin = "scene";
                          parent->addChild(n);
                          return n;
                        }};
  // Reads the origin before hiding the mask, because the popup does not outlive that. The extra
  // frame clears it away, so the next call builds a new one from whichever store then comes first.
  auto openedFrom = [&](const char* name) {
    Popup::openTemplate(name, 0, false);
    TestPopup* p = popup(name);
    std::string origin = p ? p->origin : "none";
    SharedState::showDimmingMask(false);
    engine.step(kFrame);
    return origin;
  };
  EXPECT_EQ(openedFrom("quit"), "scene");  // the scene's template before a synchronous load

  store->addScenePreload("quit");
  EXPECT_FALSE(store->preloaded.count("quit"));  // the load completes on a later frame
  engine.step(kFrame);
  engine.step(kFrame);
  EXPECT_TRUE(store->preloaded.count("quit"));
  EXPECT_EQ(openedFrom("quit"), "store");  // a preloaded template wins

  store->clearScenePreloads();
  EXPECT_FALSE(store->preloaded.count("quit"));
  EXPECT_EQ(openedFrom("quit"), "scene");

  store->addRunPreload("Help");
  store->addRunPreload("Help");
  // A name asked for twice is listed once, so a single removal below is enough to clear it.
  EXPECT_EQ(store->runPreloads, (std::vector<std::string>{"Help"}));
  engine.step(kFrame);
  engine.step(kFrame);
  EXPECT_TRUE(store->preloaded.count("Help"));
  store->removeRunPreload("Help");
  EXPECT_FALSE(store->preloaded.count("Help"));
  EXPECT_TRUE(store->runPreloads.empty());
  EXPECT_EQ(openedFrom("Help"), "store");  // loaded synchronously instead
  store->sceneTemplates[0] = {};
}

TEST_F(PopupTest, PreloadOfAnUnknownTemplateStoresNothing) {
  TemplateStore* store = TemplateStore::shared();
  store->addRunPreload("ghost");
  engine.step(kFrame);
  engine.step(kFrame);
  EXPECT_FALSE(store->preloaded.count("ghost"));
  // The request stays listed even though nothing was loaded, so it is withdrawn here.
  store->removeRunPreload("ghost");
}

TEST_F(PopupTest, DailyIntroductionIsPreloadedUntilTheDailyChallengeWasUsed) {
  TemplateStore::registerPopup("dailyOpen", popupBuilder("dailyOpen", "store"));
  TemplateStore* store = TemplateStore::shared();
  auto& prefs = plat::Prefs::shared();
  // The preferences are shared by the whole process, so the key is cleared before the test and
  // again after it.
  prefs.DeleteKey(keys::kDailyDate);
  store->updateDailyIntroPreload();
  engine.step(kFrame);
  engine.step(kFrame);
  EXPECT_TRUE(store->preloaded.count("dailyOpen"));
  prefs.SetString(keys::kDailyDate, "01/02/2024");
  store->updateDailyIntroPreload();
  // Dropping the preload takes effect at once, whereas loading it needed frames to pass.
  EXPECT_FALSE(store->preloaded.count("dailyOpen"));
  prefs.DeleteKey(keys::kDailyDate);
}

TEST(PopupTemplateKey, ComposesTheThemeKey) {
  EXPECT_EQ(TemplateStore::templateKey("quit"), "theme/Theme_quit");
  EXPECT_EQ(TemplateStore::templateKey("changelangue"), "theme/Theme_changelangue");
}

}  // namespace
}  // namespace game
