/*
 * Exercises the bonus word panel and the message strip on a headless engine, plus the message
 * texts in the string tables. In the panel tests a level's word list and stored progress are put
 * in place, init reads them, and offered words are followed into the stored string, the shown
 * entries and the count badge. Much of that state sits in shared statics and in the prefs rather
 * than in the panel, so it outlives a rebuilt screen and has to be set before init runs. Animated
 * results are checked only after the engine clock has moved past them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "bonus_env.h"
#include "board/bonus_word_panel.h"
#include "engine/headless/headless_runner.h"
#include "engine/resources.h"
#include "core/stored_keys.h"
#include "core/stored_limits.h"

namespace game::test {
namespace {

using Strings = std::vector<std::string>;
using BonusPanelTest = BonusEnv;

// offerWord answers 1 for a listed word found for the first time, 2 for one already found and 0
// for anything the level does not list. Only a 1 lengthens the stored string. Matching is case
// sensitive, so "ate" gets 0 even though ATE is listed.
TEST_F(BonusPanelTest, ContainTypeRecordsNewWordsOnce) {
  struct Step { const char* word; int type; const char* stored; };
  const Step steps[] = {
      {"ATE", 1, "ATE"},  {"ATE", 2, "ATE"},      {"ARTS", 1, "ATE,ARTS"}, {"ate", 0, "ATE,ARTS"},
      {"XYZ", 0, "ATE,ARTS"}, {"", 0, "ATE,ARTS"}, {"ARTS", 2, "ATE,ARTS"},
  };
  BonusWordPanel* p = panelWith("ATE;ARTS;TAR");
  // Set-up alone writes nothing; the key first appears with the first found word.
  EXPECT_FALSE(prefs().HasKey("Ewkey"));
  for (const auto& s : steps) {
    SCOPED_TRACE(s.word);
    EXPECT_EQ(p->offerWord(s.word), s.type);
    EXPECT_EQ(prefs().GetString("Ewkey"), s.stored);
  }
  EXPECT_EQ(p->foundBonusWords, (Strings{"ATE", "ARTS"}));
  EXPECT_EQ(p->shownWords(), (Strings{"ATE", "ARTS"}));
  EXPECT_EQ(p->countText(), "2");
  EXPECT_EQ(BonusWordPanel::state().wordsFound, 2);
  EXPECT_EQ(BonusWordEntry::state().listed, 2);
  // The refused XYZ and the empty word came after ARTS was found and must not replace it here.
  EXPECT_EQ(p->lastFound, "ARTS");
  // The search follows the order of the level's list: ATE and ARTS are found, so TAR is next. Once
  // TAR is found too, the answer is the empty string.
  EXPECT_EQ(p->firstUnfoundWord(), "TAR");
  EXPECT_EQ(p->offerWord("TAR"), 1);
  EXPECT_EQ(p->firstUnfoundWord(), "");
}

// What init makes of the stored words depends on the kind of level. They are read when level
// equals finishnum or the daily flag is set; a replayed level hides the button and ignores them.
TEST_F(BonusPanelTest, SetUpForTheLevel) {
  struct Case {
    const char* name;
    int level, finishnum;
    bool daily;
    const char* list;     // null = the level has no bonus list
    const char* stored;   // null = no stored value
    Strings found;
    bool button;
    int dropped;          // log lines about stored words that were dropped
  };
  // A stored list at the cap is read; one byte more is refused as a whole.
  const std::string atCap = "ATE" + std::string(limits::kMaxSavedProgressBytes - 3, ',');
  // The padding is commas, which split into empty pieces, so the value at the cap still yields the
  // single word ATE. One more comma makes it cap + 1 bytes, and then even ATE is lost.
  const std::string aboveCap = atCap + ",";
  // The last column counts log lines. "ATE,ZZZ,ATE" gives 2, one for the unlisted ZZZ and one for
  // the second ATE, while the empty pieces of ",ATE,," are skipped silently. A level without a
  // list drops its stored word without a log line and still shows the button.
  const Case cases[] = {
      {"frontier, nothing found yet", 2, 2, false, "ATE;ARTS", nullptr, {}, true, 0},
      {"a stored list at the cap", 2, 2, false, "ATE;ARTS", atCap.c_str(), {"ATE"}, true, 0},
      {"a stored list above the cap starts fresh", 2, 2, false, "ATE;ARTS", aboveCap.c_str(), {}, true, 1},
      {"frontier, restored", 2, 2, false, "ATE;ARTS", "ATE,ARTS", {"ATE", "ARTS"}, true, 0},
      {"empty stored value gives no word", 2, 2, false, "ATE;ARTS", "", {}, true, 0},
      {"stray separators", 2, 2, false, "ATE;ARTS", ",ATE,,", {"ATE"}, true, 0},
      {"foreign and doubled words dropped", 2, 2, false, "ATE;ARTS", "ATE,ZZZ,ATE", {"ATE"}, true, 2},
      {"replayed level", 1, 2, false, "ATE;ARTS", "ATE", {}, false, 0},
      {"no bonus list", 2, 2, false, nullptr, "ATE", {}, true, 0},
      {"daily puzzle of any level", 7, 2, true, "ATE;ARTS", "ARTS", {"ARTS"}, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The offer at the end of a row can store a word, which the next row would otherwise restore.
    prefs().DeleteAll();
    logs.clear();
    SharedState::state().dailyBoard = c.daily;
    SharedState::state().level = c.level;
    prefs().SetInt("finishnum", c.finishnum);
    // The daily puzzle stores its words under a key of its own, so they do not mix with those of
    // the frontier level.
    const std::string key = c.daily ? keys::kDailyBonusWords : "Ewkey";
    // A null leaves the key absent, which is a different case from the row that stores an empty
    // string.
    if (c.stored) prefs().SetString(key, c.stored);
    if (c.list) LevelData::state().bonusWords = c.list;
    else LevelData::state().bonusWords.reset();
    BonusWordPanel* p = parts.panel;
    // A leftover from an earlier level: init has to replace the list, not add to it.
    p->foundBonusWords = {"OLD"};
    p->init();
    EXPECT_EQ(p->foundBonusWords, c.found);
    EXPECT_EQ(p->shownWords(), c.found);
    EXPECT_EQ(BonusWordPanel::state().wordsFound, static_cast<int>(c.found.size()));
    EXPECT_EQ(BonusWordEntry::state().listed, static_cast<int>(c.found.size()));
    // With nothing found the count is an empty text, not "0".
    EXPECT_EQ(p->countText(), c.found.empty() ? "" : std::to_string(c.found.size()));
    EXPECT_EQ(p->bonusButton.lock()->activeSelf(), c.button);
    EXPECT_EQ(logsWith("saved bonus word"), c.dropped);
    // Only the row one byte over the cap gets here; the value exactly at the cap is not greater
    // than it.
    if (c.stored && std::string_view(c.stored).size() > limits::kMaxSavedProgressBytes) {
      EXPECT_FALSE(prefs().HasKey(key)) << "the absurd value is not kept";
      EXPECT_EQ(prefs().GetInt("finishnum"), c.finishnum) << "the rest of the progress stays";
    }
    // Replays and levels without a list take no bonus word.
    EXPECT_EQ(p->offerWord("ATE"), (!c.button || !c.list) ? 0 : (c.found.empty() || c.found[0] != "ATE" ? 1 : 2));
  }
  // The last row leaves the daily flag set in shared state.
  SharedState::state().dailyBoard = false;
}

TEST_F(BonusPanelTest, LeavingAndReopeningRestoresAndLevelEndDeletes) {
  BonusWordPanel* p = panelWith("ATE;ARTS;TAR");
  p->offerWord("ATE");
  p->offerWord("TAR");
  // This destroys the old screen with its panel, so p must be fetched again before use, and the
  // words can come back only from the stored value.
  placeScreen();  // the player leaves the level and comes back
  p = panelWith("ATE;ARTS;TAR");
  EXPECT_EQ(p->shownWords(), (Strings{"ATE", "TAR"}));
  EXPECT_EQ(BonusWordEntry::state().listed, 2);
  // A restored word counts as already found, so offering it again gives 2 instead of 1.
  EXPECT_EQ(p->offerWord("TAR"), 2);

  p->clear();
  EXPECT_TRUE(p->shownWords().empty());
  EXPECT_EQ(p->countText(), "");
  EXPECT_FALSE(prefs().HasKey("Ewkey"));

  // Entries are reused by the next level; a level that listed nothing keeps the stored value.
  const std::size_t entries = p->listGrid.lock()->children().size();
  // The cleared level left two entries in the grid. ARTS takes one of them, so the number of
  // children stays the same.
  p = panelWith("ATE;ARTS;TAR");
  p->offerWord("ARTS");
  EXPECT_EQ(p->listGrid.lock()->children().size(), entries);
  prefs().SetString("Ewkey", "ARTS");
  // Level 0 with finishnum 3 is a replay, so init lists nothing. The clear that follows must then
  // leave the stored value alone, since it belongs to the frontier level.
  SharedState::state().level = 0;
  prefs().SetInt("finishnum", 3);
  p->init();
  p->clear();
  EXPECT_EQ(prefs().GetString("Ewkey"), "ARTS");
}

// A layout test on world rectangles: badge, title and every word must lie inside the open body.
// Five words are used because a row holds four, so a second row is covered as well.
TEST_F(BonusPanelTest, OpenPanelShowsTitleListAndCountWhereTheyCanBeRead) {
  BonusWordPanel* p = panelWith("ATE;ARTS;TAR;RATE;STAR");
  eng::Node* count = p->countLabel.lock().get();
  eng::Node* icon = p->buttonIcon.lock().get();
  EXPECT_FALSE(count->activeInHierarchy()) << "no badge before the first word";
  for (const char* w : {"ATE", "ARTS", "TAR", "RATE", "STAR"}) p->offerWord(w);
  p->setOpen(true);
  // Lets the opening animation finish; the body grows from scale 0, so rectangles taken earlier
  // would be too small.
  engine->advance(0.35f);
  eng::Node* body = p->panelBody.lock().get();
  const eng::Rect b = body->worldRect();
  // Edges may touch: a rectangle equal to the outer one still counts as inside.
  auto inside = [](const eng::Rect& outer, const eng::Rect& r) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w && r.y + r.h <= outer.y + outer.h;
  };

  // The count sits on the star icon, which stands on the open panel.
  ASSERT_TRUE(count->activeInHierarchy());
  EXPECT_EQ(p->countText(), "5");
  EXPECT_TRUE(inside(icon->worldRect(), count->worldRect()));
  EXPECT_TRUE(inside(b, count->worldRect())) << "the count floats off the panel";
  eng::Node* badge = count->parent();
  ASSERT_TRUE(badge->image.has_value());
  EXPECT_EQ(badge->image->sprite, "Sprites/badge");

  // The title is coloured for the cream body (white would vanish there).
  eng::Node* title = body->find("title");
  EXPECT_EQ(title->color, BonusWordPanel::kTitleColor);
  EXPECT_TRUE(inside(b, title->worldRect()));

  // The found words: in the body, at a readable size, in columns across its width.
  const auto entries = p->shownEntries;
  ASSERT_EQ(entries.size(), 5u);
  // Both start at the opposite edge of the body, so the first entry already replaces them and the
  // loop ends with the true extent of the list.
  float left = b.x + b.w, right = b.x;
  for (const auto& ref : entries) {
    eng::NodePtr e = ref.lock();
    ASSERT_TRUE(e && e->text);
    EXPECT_GE(e->text->fontSize, 40.f);
    EXPECT_TRUE(inside(b, e->worldRect())) << e->text->text;
    left = std::min(left, e->worldRect().x);
    right = std::max(right, e->worldRect().x + e->worldRect().w);
  }
  EXPECT_GT(right - left, 0.75f * b.w) << "the list uses the panel's width";
  EXPECT_GE(left, b.x + 40) << "the list keeps off the panel's edge";
}

TEST_F(BonusPanelTest, LongListScrollsToItsLastRowAndNoFurther) {
  // 30 words make 8 rows of 4: taller than the list area, so the wheel over the open list
  // moves it down to the last row, and a new level starts at the top with nothing to scroll.
  std::string list;
  std::vector<std::string> words;
  // Six first letters times five second letters give 30 distinct words, AAZ to FEZ.
  for (char a = 'A'; a < 'G'; ++a)
    for (char b = 'A'; b < 'F'; ++b) words.push_back(std::string{a, b, 'Z'});
  for (const auto& w : words) list += (list.empty() ? "" : ";") + w;
  BonusWordPanel* p = panelWith(list.c_str());
  // An assert, because the row count used below holds only if every word was listed.
  for (const auto& w : words) ASSERT_EQ(p->offerWord(w), 1) << w;
  p->setOpen(true);
  engine->advance(0.35f);
  eng::Node* area = p->listArea.lock().get();
  ASSERT_TRUE(area && area->scroll);
  // The scroll range is the height of the eight rows less the height of the visible area.
  const float end = 8 * BonusWordEntry::kHeight - BonusWordPanel::kListHeight;
  EXPECT_FLOAT_EQ(area->scroll->maxOffset, end);
  const eng::Vec2 over = eng::HeadlessRunner::centreOf(*area);
  // A negative wheel amount moves the list down, one kWheelStep for each unit.
  engine->input().pushWheel({over, -1});
  engine->step();
  EXPECT_FLOAT_EQ(area->scroll->offset, eng::ScrollPart::kWheelStep);
  // Ten more units would run past the last row, so the offset has to stop at the end of the range.
  engine->input().pushWheel({over, -10});
  engine->step();
  EXPECT_FLOAT_EQ(area->scroll->offset, end);
  // The last row is inside the area once scrolled to the end.
  eng::NodePtr last = p->shownEntries.back().lock();
  ASSERT_TRUE(last);
  const eng::Rect a = area->worldRect();
  // worldRect leaves the scroll offset out, so it is added by hand. Y grows upwards, which makes y
  // the bottom edge; the half unit allows for rounding.
  const float shownBottom = last->worldRect().y + end;  // the renderer shifts the grid by the offset
  EXPECT_GE(shownBottom, a.y - 0.5f);

  p->setOpen(false);
  engine->advance(0.35f);
  // The 30 words are still stored, and init would list them again and keep the scroll range.
  prefs().DeleteKey("Ewkey");  // the next level: nothing found yet
  p->init();
  EXPECT_FLOAT_EQ(area->scroll->offset, 0.f);
  EXPECT_FLOAT_EQ(area->scroll->maxOffset, 0.f);
}

// The open flag changes at once, while the node stays active until the closing animation has run.
// Between the two the panel still takes the back key, so a second press is used up without closing
// twice or adding another click sound.
TEST_F(BonusPanelTest, OpensClosesAndTakesTheBackKey) {
  BonusWordPanel* p = panelWith("ATE");
  eng::Node* body = p->panelBody.lock().get();
  eng::Node* icon = p->buttonIcon.lock().get();
  p->setOpen(true);
  EXPECT_TRUE(SharedState::state().bonusPanelOpen);
  EXPECT_TRUE(p->node()->activeSelf());
  EXPECT_EQ(Popup::topPopup(), p);
  engine->advance(0.35f);
  EXPECT_FLOAT_EQ(body->scale.x, 1.f);
  EXPECT_GT(icon->position.y, 0.f);  // the icon moved up onto the panel
  EXPECT_EQ(played(), (std::vector<int>{0}));

  EXPECT_TRUE(Popup::routeBackKey());
  EXPECT_FALSE(SharedState::state().bonusPanelOpen);
  EXPECT_TRUE(Popup::routeBackKey());  // still closing: no second close
  engine->advance(0.35f);
  EXPECT_FALSE(p->node()->activeSelf());
  EXPECT_FLOAT_EQ(body->scale.x, 0.f);
  EXPECT_FLOAT_EQ(icon->position.x, 0.f);
  EXPECT_EQ(Popup::topPopup(), nullptr);
  EXPECT_EQ(played(), (std::vector<int>{0, 0}));

  // Ignored while a swipe holds keys.
  PuzzleBoard* b = bareBoard({"EAT"}, "EAT");
  // The board is made current and one of its keys marked selected, which stands for a swipe in
  // progress; setOpen(true) must then do nothing.
  b->makeCurrent();
  b->keys[0]->selected = true;
  p->setOpen(true);
  EXPECT_FALSE(SharedState::state().bonusPanelOpen);
  b->keys[0]->selected = false;
  b->releaseCurrent();
}

TEST_F(BonusPanelTest, TapOutsideTheBodyCloses) {
  BonusWordPanel* p = panelWith("ATE");
  struct Case { const char* name; eng::Vec2 at; bool closes; };
  // Both points share the same x and differ only in height, 900 falling on the body and 1700 above
  // it.
  const Case cases[] = {
      {"on the body", {540, 900}, false},
      {"above the body", {540, 1700}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    p->setOpen(true);
    engine->advance(0.35f);
    tapAt(c.at);
    EXPECT_EQ(SharedState::state().bonusPanelOpen, !c.closes);
    // A tap on the body leaves the panel open, so it is closed by hand and each row starts from a
    // closed panel.
    if (!c.closes) p->setOpen(false);
    engine->advance(0.35f);
    EXPECT_FALSE(p->node()->activeSelf());
  }
  // The bonus button toggles it.
  audio->played.clear();
  const eng::Vec2 btn = eng::HeadlessRunner::centreOf(*p->bonusButton.lock());
  tapAt(btn);
  EXPECT_TRUE(SharedState::state().bonusPanelOpen);
  engine->advance(0.35f);
  tapAt(btn);
  EXPECT_FALSE(SharedState::state().bonusPanelOpen);
  EXPECT_EQ(played(), (std::vector<int>{0, 0}));  // one click each, the outside check stays quiet
}

TEST_F(BonusPanelTest, MessageStrip) {
  struct Case { const char* key; const char* text; };
  // The two spaces in the duplicate message are part of its key; with a single space the lookup
  // would not match the fixture's table.
  const Case cases[] = {
      {"Wrong Word Length!", "Length?"}, {"Bonus Word!", "Bonus!"}, {"Duplicate Bonus  Word!", "Again!"}};
  MessageStrip* s = parts.strip;
  EXPECT_FALSE(s->shown());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    boardHooks().showMessage(c.key);
    EXPECT_TRUE(s->shown());
    EXPECT_EQ(s->text(), c.text);
    // At 1.2 s the strip is fading but still shown, and at 1.6 s it is gone. Its alpha is then
    // back at 1, or the next message would start out faded.
    engine->advance(1.2f);
    EXPECT_TRUE(s->shown());
    EXPECT_LT(s->node()->group->alpha, 1.f);
    engine->advance(0.4f);
    EXPECT_FALSE(s->shown());
    EXPECT_FLOAT_EQ(s->node()->group->alpha, 1.f);
  }
  // A new swipe finishes the strip at once; an unknown message is logged and not shown.
  boardHooks().showMessage("Wrong Word Length!");
  // One frame after the finger goes down the strip is hidden, with no time given for a fade.
  engine->input().pushTouch({0, eng::TouchPhase::Down, {540, 300}});
  engine->step();
  EXPECT_FALSE(s->shown());
  boardHooks().showMessage("Nope");
  EXPECT_FALSE(s->shown());
  EXPECT_EQ(logsWith("unknown message"), 1);
}

TEST_F(BonusPanelTest, NoticeStaysUntilTheNextMessage) {
  MessageStrip* s = parts.strip;
  // The notice arrives while this message is still running. If the message's fade were not
  // cancelled, it would take the notice down with it well before the 5 s checked below.
  boardHooks().showMessage("Bonus Word!");
  boardHooks().showNotice("This level cannot be played.");
  EXPECT_TRUE(s->shown());
  EXPECT_EQ(s->text(), "This level cannot be played.") << "no translation: the text as given";
  EXPECT_FLOAT_EQ(s->node()->group->alpha, 1.f);
  engine->advance(5.f);
  EXPECT_TRUE(s->shown()) << "a notice does not fade";
  EXPECT_FLOAT_EQ(s->node()->group->alpha, 1.f);
  boardHooks().showNotice("Bonus Word!");
  EXPECT_EQ(s->text(), "Bonus!") << "translated when the string table has the text";
  boardHooks().showMessage("Wrong Word Length!");
  engine->advance(1.6f);
  EXPECT_FALSE(s->shown()) << "the next message fades as usual";
}

TEST(BonusStrings, EveryLanguageHasTheMessages) {
  const std::string dir = std::string(WG_SOURCE_RESOURCES) + "/Strings";
  int files = 0;
  for (const auto& f : std::filesystem::directory_iterator(dir)) {
    if (f.path().extension() != ".json") continue;
    ++files;
    // A new service and store for each file, so texts loaded for one language cannot cover a gap
    // in the next.
    eng::LanguageService ls;
    eng::ResourceStore res;
    res.setRoot(WG_SOURCE_RESOURCES);
    ls.select(f.path().stem().string(), res);
    for (const auto& key : MessageStrip::kMessages) {
      SCOPED_TRACE(f.path().filename().string() + ": " + key);
      EXPECT_FALSE(ls.GetStringByKey(key, "").empty());
    }
  }
  // Guards against a folder without tables, where the loop would check nothing and pass. Adding or
  // removing a language means changing this number.
  EXPECT_EQ(files, 17);
}

}  // namespace
}  // namespace game::test
