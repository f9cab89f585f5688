// The language list popup: sorting, scroll position, scrolling by finger and wheel, selection
// and confirming.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "shell/language_picker.h"
#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "ui/popup_mask.h"
#include "ui/popup.h"

namespace game {
namespace {

// Drives the language list popup through its life: sorting by finished levels, scrolling to the
// current language, moving by finger or wheel, choosing an entry and confirming. Two tests call
// the sorting and scroll arithmetic directly. The rest use a fixture that runs a real engine,
// opens the popup, feeds input and steps frames of kFrame seconds, because start-up, scrolling and
// closing only progress as frames pass. Language, preferences and the change event are shared by
// the process, so the fixture puts them back after each test.
constexpr float kFrame = 1.f / 60.f;

// Reduces sorted entries to their language indices, which makes an order comparable with a plain
// list.
std::vector<int> order(const std::vector<LanguagePicker::ListEntry>& v) {
  std::vector<int> out;
  for (const auto& t : v) out.push_back(t.languageIndex);
  return out;
}

TEST(ChangelangeSort, MostFinishedFirstTiesKeepLanguageOrder) {
  struct Case { std::vector<int> finished; std::vector<int> expected; };
  // Equal counts must keep their index order: in {1, 2, 3, 2}, languages 1 and 3 both have 2, so 1
  // comes before 3.
  const Case cases[] = {
      {{40, 40, 100}, {2, 0, 1}},          // English 40, German 40, French 100
      {{0, 0, 0}, {0, 1, 2}},
      {{1, 2, 3, 2}, {2, 1, 3, 0}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<LanguagePicker::ListEntry> entries;
    for (int i = 0; i < static_cast<int>(c.finished.size()); ++i) entries.push_back({i, c.finished[static_cast<std::size_t>(i)], {}});
    EXPECT_EQ(order(LanguagePicker::sortByFinished(entries)), c.expected);
  }
}

TEST(ChangelangeScroll, PositionIsLimitedToTheList) {
  struct Case { int pos; float y; };
  // The offset is place * 180 - 320, held between 0 and 2270. Place 1 gives -140 and becomes 0,
  // place 2 gives 40, place 14 gives 2200, and place 15 gives 2380 and becomes 2270.
  const Case cases[] = {{0, 0}, {1, 0}, {2, 40}, {3, 220}, {14, 2200}, {15, 2270}, {16, 2270}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(LanguagePicker::scrollFor(c.pos), c.y) << c.pos;
}

// Holds the engine, a scene with a popup mask and a recorder for played sounds. SetUp() removes
// the stored language and finished counts, so a test starts with all languages tied at zero unless
// it stores counts before opening the popup.
class ChangelangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.setAudio(std::make_unique<eng::RecordingAudio>());
    // The engine takes ownership of the recorder; this plain pointer is only for reading it and
    // must not be deleted.
    audio = static_cast<eng::RecordingAudio*>(&engine.audio());
    // The builder runs when the scene loads and fills in mask, which is null until then.
    engine.scenes().registerScene("Test", [this](eng::Node& root) {
      mask = PopupMask::build(*root.addChild("Canvas"));
    });
    engine.scenes().load("Test");
    engine.step(kFrame);
    LanguagePicker::registerTemplate();
    savedLanguage = SharedState::state().language;
    for (int i = 0; i < LanguagePicker::kLanguages; ++i) prefs.DeleteKey(keys::kFinishedLevels[static_cast<std::size_t>(i)]);
    prefs.DeleteKey("language");
    prefs.SetInt("Sound", 1);
    changes = 0;
    // The listener writes to this fixture's counter, so TearDown() removes it by its token before
    // the fixture goes away.
    changeToken = SharedState::state().onStateChanged.add([this] { ++changes; });
    eng::log::setQuiet(true);
  }
  void TearDown() override {
    eng::log::setQuiet(false);
    SharedState::state().onStateChanged.remove(changeToken);
    for (int i = 0; i < LanguagePicker::kLanguages; ++i) prefs.DeleteKey(keys::kFinishedLevels[static_cast<std::size_t>(i)]);
    prefs.DeleteKey("language");
    prefs.DeleteKey("Sound");
    SharedState::state().language = savedLanguage;
  }
  // Opens the popup and runs one frame, since the list is filled and scrolled in start(). Returns
  // null if no popup of that name is open or it has another type, so callers assert on the result
  // first.
  LanguagePicker* open() {
    LanguagePicker::open();
    engine.step(kFrame);  // start() runs
    return dynamic_cast<LanguagePicker*>(Popup::popupNamed(LanguagePicker::kTemplate));
  }
  // Reads names from the live grid, so it shows the order on screen and not just the sorted data.
  // It returns fewer than count names if the grid is gone or shorter.
  std::vector<std::string> gridOrder(LanguagePicker* list, int count) {
    std::vector<std::string> out;
    auto grid = list->list.lock();
    for (int i = 0; i < count && grid && i < grid->childCount(); ++i) out.push_back(grid->child(i)->name());
    return out;
  }
  // Where the entry of `language` shows now (its rectangle shifted by the list's scroll).
  eng::Rect shownRect(LanguagePicker* list, int language) {
    eng::Rect r = list->entryButtons[static_cast<std::size_t>(language)].lock()->worldRect();
    // worldRect() leaves out the scroll offset, so it is added here; a growing offset moves
    // entries up.
    r.y += list->listY();
    return r;
  }
  // Languages whose entry lies wholly inside the list's view.
  std::set<int> wholeInView(LanguagePicker* list) {
    const eng::Rect view = list->scrollArea.lock()->worldRect();
    std::set<int> out;
    for (int i = 0; i < LanguagePicker::kLanguages; ++i) {
      const eng::Rect r = shownRect(list, i);
      // Entries cut by an edge of the view do not count, so a language is seen only once it shows
      // in full.
      if (r.y >= view.y && r.y + r.h <= view.y + view.h) out.insert(i);
    }
    return out;
  }
  eng::Vec2 viewCentre(LanguagePicker* list) {
    const eng::Rect view = list->scrollArea.lock()->worldRect();
    return {view.x + view.w / 2, view.y + view.h / 2};
  }
  // Steps one frame per event, so a press, each move and the release reach the popup in separate
  // frames.
  void touch(eng::TouchPhase phase, eng::Vec2 at) {
    engine.input().pushTouch({0, phase, at});
    engine.step(kFrame);
  }
  void tapAt(eng::Vec2 at) {
    touch(eng::TouchPhase::Down, at);
    touch(eng::TouchPhase::Up, at);
  }
  bool frameShown(LanguagePicker* list, int language) {
    // An expired frame node counts as not shown.
    auto k = list->selectionFrames[static_cast<std::size_t>(language)].lock();
    return k && k->activeSelf();
  }

  eng::Engine engine;
  eng::RecordingAudio* audio = nullptr;
  eng::Node* mask = nullptr;
  plat::Prefs& prefs = plat::Prefs::shared();
  int savedLanguage = 0;
  int changes = 0;
  eng::Event<>::Token changeToken = 0;
};

TEST_F(ChangelangeTest, ListIsSortedByFinishedLevelsAndScrolledToTheCurrentLanguage) {
  // French leads with 100. English and German tie at 40 and keep index order, and language 3, with
  // none, follows them.
  prefs.SetInt(keys::kFinishedLevels[1], 40);   // German
  prefs.SetInt(keys::kFinishedLevels[0], 40);   // English
  prefs.SetInt(keys::kFinishedLevels[2], 100);  // French
  SharedState::state().language = 0;
  LanguagePicker* list = open();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(gridOrder(list, 4), (std::vector<std::string>{"lang2", "lang0", "lang1", "lang3"}));
  EXPECT_EQ(list->selected, 0);
  EXPECT_TRUE(frameShown(list, 0));
  EXPECT_FALSE(frameShown(list, 2));
  EXPECT_FLOAT_EQ(list->listY(), 0.f);  // second place: 180 - 320 is limited to 0
  // Entries are laid out in their new order.
  auto grid = list->list.lock();
  // A larger y is higher up, so the first entry lies one row height of 180 above the second.
  EXPECT_GT(grid->child(0)->position.y, grid->child(1)->position.y);
  EXPECT_FLOAT_EQ(grid->child(0)->position.y - grid->child(1)->position.y, 180.f);
}

TEST_F(ChangelangeTest, ScrollWaitsThenShadowsFollowTheList) {
  SharedState::state().language = 16;  // nothing finished anywhere: Thai stays last
  LanguagePicker* list = open();
  ASSERT_NE(list, nullptr);
  // Place 16 would give 16 * 180 - 320 = 2560, which is cut to the end of the list.
  EXPECT_FLOAT_EQ(list->listY(), 2270.f);
  EXPECT_FALSE(list->scrollEnabled());
  engine.step(kFrame);
  EXPECT_TRUE(list->edgeShadows[0].lock()->activeSelf());   // content above the view
  EXPECT_FALSE(list->edgeShadows[1].lock()->activeSelf());  // at the end of the list
  // Scrolling is off right after opening and on once this time has passed; the drag tests wait the
  // same 0.35 s before they touch the list.
  engine.advance(0.35f);
  EXPECT_TRUE(list->scrollEnabled());
  // Moves the list straight to its top, without a gesture, so the shadows must swap on the next
  // frame.
  list->scrollArea.lock()->scroll->offset = 0;
  engine.step(kFrame);
  EXPECT_FALSE(list->edgeShadows[0].lock()->activeSelf());
  EXPECT_TRUE(list->edgeShadows[1].lock()->activeSelf());
}

TEST_F(ChangelangeTest, EveryLanguageIsReachedByDraggingAndByTheWheel) {
  SharedState::state().language = 0;  // nothing finished: English first, the list at its top
  LanguagePicker* list = open();
  ASSERT_NE(list, nullptr);
  engine.advance(0.35f);
  ASSERT_TRUE(list->scrollEnabled());
  std::set<int> seen = wholeInView(list);
  // Guards the test itself: if the whole list fitted the view, reaching each language would prove
  // nothing.
  EXPECT_LT(seen.size(), 6u) << "the view shows only a few entries at a time";

  // Slow drags upwards (the finger rests before it lifts) walk down the whole list.
  const eng::Vec2 centre = viewCentre(list);
  // Up to 20 drags, so a list that does not move fails the checks below instead of looping
  // forever.
  for (int drag = 0; drag < 20 && list->listY() < LanguagePicker::kMaxScroll; ++drag) {
    touch(eng::TouchPhase::Down, {centre.x, centre.y - 150});
    // Ten moves of 30 carry the finger from 150 below the centre to 150 above it, 300 in all.
    for (int step = 1; step <= 10; ++step) touch(eng::TouchPhase::Move, {centre.x, centre.y - 150 + 30.f * step});
    // Repeats the last position for one more frame, so the finger is at rest when it lifts and the
    // drag does not become a fling.
    touch(eng::TouchPhase::Move, {centre.x, centre.y + 150});
    touch(eng::TouchPhase::Up, {centre.x, centre.y + 150});
    engine.advance(0.5f);
    const std::set<int> now = wholeInView(list);
    // Gathers what was fully visible after each drag; no single position shows all the languages.
    seen.insert(now.begin(), now.end());
  }
  EXPECT_FLOAT_EQ(list->listY(), LanguagePicker::kMaxScroll) << "the drag stops at the end of the list";
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(LanguagePicker::kLanguages)) << "every language came into view";
  EXPECT_EQ(list->selected, 0) << "dragging over the entries chooses none of them";

  // The last entry is tapped where it shows.
  const eng::Rect thai = shownRect(list, 16);
  // The tap uses the scrolled rectangle, so it also proves that touches are matched to where
  // entries appear after scrolling.
  tapAt({thai.x + thai.w / 2, thai.y + thai.h / 2});
  EXPECT_EQ(list->selected, 16);

  // The wheel brings the list back to its top, and no further.
  engine.input().pushWheel({centre, 100});
  engine.step(kFrame);
  EXPECT_FLOAT_EQ(list->listY(), 0.f);
  const eng::Rect english = shownRect(list, 0);
  tapAt({english.x + english.w / 2, english.y + english.h / 2});
  EXPECT_EQ(list->selected, 0);
}

TEST_F(ChangelangeTest, FlingGlidesOnAndTheListHoldsAtBothEnds) {
  SharedState::state().language = 0;
  LanguagePicker* list = open();
  ASSERT_NE(list, nullptr);
  engine.advance(0.35f);
  const eng::Vec2 centre = viewCentre(list);
  struct Case { float dy; float expectedEnd; };
  // A hard fling each way: the list glides past where the finger let go and stops at the end.
  for (const Case& c : {Case{600, LanguagePicker::kMaxScroll}, Case{-600, 0.f}}) {
    touch(eng::TouchPhase::Down, {centre.x, centre.y - c.dy / 2});
    for (int step = 1; step <= 3; ++step) touch(eng::TouchPhase::Move, {centre.x, centre.y - c.dy / 2 + c.dy * step / 3});
    // Read before the release, so the distance checked below is only what the list covers after
    // the finger has let go.
    const float released = list->listY();
    touch(eng::TouchPhase::Up, {centre.x, centre.y + c.dy / 2});
    engine.advance(0.1f);
    EXPECT_GT(std::fabs(list->listY() - released), 50.f) << "the list glides on after a fling of " << c.dy;
    engine.advance(8.f);
    // Three more flings the same way reach the end and stay there.
    for (int again = 0; again < 3; ++again) {
      touch(eng::TouchPhase::Down, {centre.x, centre.y - c.dy / 2});
      for (int step = 1; step <= 3; ++step) touch(eng::TouchPhase::Move, {centre.x, centre.y - c.dy / 2 + c.dy * step / 3});
      touch(eng::TouchPhase::Up, {centre.x, centre.y + c.dy / 2});
      // Long enough for the glide to finish before the next fling or the final check of the
      // position.
      engine.advance(8.f);
    }
    EXPECT_FLOAT_EQ(list->listY(), c.expectedEnd) << c.dy;
  }
}

TEST_F(ChangelangeTest, ConfirmingWithoutChangeReloadsNothing) {
  SharedState::state().language = 3;
  LanguagePicker* list = open();
  ASSERT_NE(list, nullptr);
  // Drops sounds recorded while opening, so only those of select() and confirm() are compared.
  audio->played.clear();
  list->select(3);
  list->confirm();
  EXPECT_EQ(audio->played, (std::vector<int>{0, 0}));
  // Gives the popup time to close; the mask and the open state are checked after that.
  engine.advance(0.4f);
  // The language key was deleted in SetUp(), so its absence shows that confirming the same
  // language stored nothing.
  EXPECT_FALSE(prefs.HasKey("language"));
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(SharedState::state().language, 3);
  EXPECT_FALSE(mask->activeSelf());
  EXPECT_FALSE(Popup::anyOpen());
}

TEST_F(ChangelangeTest, ChoosingAndConfirmingSwitchesTheLanguage) {
  SharedState::state().language = 0;
  LanguagePicker* list = open();
  ASSERT_NE(list, nullptr);
  list->select(15);
  EXPECT_TRUE(frameShown(list, 15));
  EXPECT_FALSE(frameShown(list, 0));
  // Sprite 1 marks the chosen entry and sprite 0 the others, so the former choice must get sprite
  // 0 back.
  EXPECT_EQ(list->entryButtons[15].lock()->image->sprite, list->buttonSprites[1]);
  EXPECT_EQ(list->entryButtons[0].lock()->image->sprite, list->buttonSprites[0]);
  list->select(99);  // not a language: nothing moves
  EXPECT_EQ(list->selected, 15);

  list->onBackKey();  // the back key confirms too
  // Preference, shared state and the change event are all updated within the call itself, before
  // another frame runs.
  EXPECT_EQ(prefs.GetInt("language"), 15);
  EXPECT_EQ(SharedState::state().language, 15);
  EXPECT_EQ(changes, 1);
  engine.advance(0.1f);
  // Only 0.1 s has passed, so the popup is still closing. The second press must not announce the
  // change again, and the counter stays at 1.
  list->onBackKey();  // pressed again while closing: the language is already switched
  engine.advance(0.4f);
  EXPECT_FALSE(Popup::anyOpen());
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace game
