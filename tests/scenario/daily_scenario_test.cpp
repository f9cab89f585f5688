// The daily challenge played through the input layer on virtual time: today's first puzzle
// from the start screen to its completion popup and on (the committed script), a whole day of
// three puzzles and the day closed, a month's chest reached and collected once, a calendar
// document that is not JSON, and the clock turned back a day.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/script_player.h"
#include "board/daily_board.h"
#include "board/grid_cell.h"
#include "board/puzzle_board.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/date.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "progress/daily_calendar.h"
#include "progress/quest_model.h"
#include "scenario_game.h"
#include "ui/popup.h"

namespace {

using scenario::ScenarioGame;

// The words of today's puzzles on a fresh store (the first level set).
const std::vector<std::vector<std::string>> kDay = {
    {"HITS", "HIT", "THIS"}, {"NON", "GONNA", "NAG", "AGO"}, {"COMING", "COIN", "ION", "GIN", "ICON"}};

// One game per test on a fixed day. A test calls prepare() before game.start(), because the values
// are handed to beforeStart(), and writeCalendar() too when it needs a saved calendar. The helpers
// that tap, swipe or read the board come after the start.
class DailyScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    // The words in kDay, the {"Day":24,...} texts and the month in stars() all belong to this
    // date, so they change together.
    eng::date::setStartDay({2026, 12, 24, 0, 0, 0});
    eng::log::setSink([this](eng::log::Level, std::string_view line) { log.emplace_back(line); });
  }
  void TearDown() override {
    // The sink holds `this` and appends to `log`. Members are destroyed in reverse order, `log`
    // before `game`, so a sink left in place would let a line logged while the game shuts down
    // reach a destroyed vector.
    eng::log::setSink(nullptr);
    eng::date::clearStartDay();
  }
  // A player with 32 English levels; `offered` = the challenge was offered (and its help
  // seen) on an earlier day.
  void prepare(bool offered) {
    // `offered` is captured by value so that the callback does not depend on this function's
    // parameter still existing when it runs.
    game.beforeStart([offered](plat::Prefs& p) {
      p.SetInt(game::keys::kFinishedLevels[0], 32);
      p.SetInt(game::keys::kCurrentLevel[0], 32);
      p.SetInt("huaciyd", 1);
      p.SetString(game::keys::kGiftDay, "01/01/2030");  // no free gift on the start screen
      p.SetInt("hintyd", 1);  // the hint tools' guides were seen too
      p.SetInt("mulhintLV", -1);
      p.SetInt("buykeyyd4_6", -1);
      if (offered) {
        // Four days before the fixture's 12/24/2026, so the run still begins a new day for the
        // challenge.
        p.SetString(game::keys::kDailyDate, "12/20/2026");
        p.SetInt(game::keys::kDailyHelpShown, 1);
      }
    });
  }
  std::string scene() const { return game.engine().scenes().currentName(); }
  int coins() const { return game.store().GetInt(game::keys::kTotalCoins); }
  std::string calendarFile() const { return game.dataDir() + "/CalendarJson"; }
  // Reads the file afresh on each call, so a test sees what has reached the disk and not the
  // calendar in memory. A file that cannot be opened gives an empty string.
  std::string calendarText() const {
    std::ifstream in(calendarFile());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Replaces the whole file. The temporary stream closes at the end of the statement, so the text
  // is on disk before the next line starts the game.
  void writeCalendar(const std::string& text) const { std::ofstream(calendarFile()) << text; }
  // Looks at the top popup only; one lying under another does not count as open.
  bool popupOpen(const std::string& name) const {
    auto* p = game::Popup::topPopup();
    return p && p->node() && p->node()->name() == name;
  }
  // From the start screen to the daily board.
  void openBoardFromStart() {
    // A failed ASSERT leaves only this helper, not the test that called it, and the macro needs a
    // function returning void. The same holds for solve().
    ASSERT_TRUE(game.tap("dailyBtn"));
    ASSERT_TRUE(game.runUntil([&] { return scene() == "DailySence"; }, 2));
    game.advance(0.5f);
    ASSERT_TRUE(game.tap("playbtn"));
    // The scene's name alone is not enough: the callers go on to swipe, which needs a board.
    ASSERT_TRUE(game.runUntil([&] { return scene() == "Game2" && game.board(); }, 2));
    game.advance(1.5f);
  }
  // Swipes the puzzle's words and waits for the completion popup.
  void solve(const std::vector<std::string>& words) {
    // `words` are the ones still to be found, so a restored puzzle is given only its remainder. It
    // must not be empty, because the failure text below reads words.front().
    for (const auto& w : words) {
      ASSERT_TRUE(game.swipe(w)) << w;
      game.advance(0.6f);
    }
    ASSERT_TRUE(game.runUntil([&] { return popupOpen("dailyfinish"); }, 6)) << "the completion popup after " << words.front();
    // Callers tap NextBtn straight after this, so the popup gets its time here.
    game.advance(2.5f);
  }
  // Reads the calendar in memory, for December 2026 only. A day without an entry gives 0, the same
  // as a day with no stars.
  int stars(int day) const {
    for (auto& y : game::DailyCalendar::state().document.Years)
      for (auto& m : y.Months)
        for (auto& d : m.Days)
          if (y.yearNum == 2026 && m.MonthNum == 12 && d.Day == day) return d.xing;
    return 0;
  }
  // A missing node or text gives "", so a comparison fails with a message instead of dereferencing
  // null.
  std::string title() const {
    eng::Node* t = game.node("title");
    return t && t->text ? t->text->text : "";
  }

  ScenarioGame game;
  std::vector<std::string> log;
};

TEST_F(DailyScenario, TheScriptPlaysTodaysFirstPuzzleToItsEnd) {
  prepare(false);
  game.start("Splash", 0, 0);
  const int before = coins();
  const std::string file = std::string(WG_SOURCE_RESOURCES) + "/../tests/scripts/daily_first_puzzle.txt";
  app::InputScript script = app::InputScript::load(file);
  // The committed file must parse as it stands, picture lines included; the version played below
  // is rebuilt from its text.
  ASSERT_TRUE(script.ok()) << script.error();
  // Its picture is left out here (the scenario draws nothing; the picture test runs the
  // program itself).
  std::ifstream in(file);
  std::string text, line;
  while (std::getline(in, line))
    if (line.find(" shot ") == std::string::npos) text += line + "\n";
  script = app::InputScript::read(text, "daily_first_puzzle.txt");
  app::ScriptPlayer player(script);
  eng::Engine& engine = game.engine();
  // The player acts before each step, so its input is there for that frame. The limit of 40
  // virtual seconds ends the loop when a script never asks to quit.
  while (!engine.quitRequested() && engine.time() < 40) {
    player(engine);
    engine.step();
  }
  EXPECT_EQ(player.failures(), 0);
  EXPECT_TRUE(player.finished());
  EXPECT_EQ(stars(24), 1);
  EXPECT_EQ(coins(), before + 10) << "ten coins for the day's first star";
  EXPECT_EQ(game.store().GetInt(game::keys::kDailyDateLevel), 1);
  EXPECT_FALSE(game.store().HasKey(game::keys::kDailyPendingPayout));
  EXPECT_EQ(scene(), "Game2");
  EXPECT_EQ(title(), "Daily 2/3") << "the day's second puzzle is on the board";
  // Matches the exact text written, without spaces and with Day before xing, so a change of the
  // writer's format fails here too.
  EXPECT_NE(calendarText().find(R"({"Day":24,"xing":1})"), std::string::npos);
}

TEST_F(DailyScenario, ThreePuzzlesThenTheDayIsClosed) {
  prepare(true);
  game.start("Start2", 0, 3);
  const int before = coins();
  openBoardFromStart();
  for (std::size_t k = 0; k < kDay.size(); ++k) {
    EXPECT_EQ(title(), "Daily " + std::to_string(k + 1) + "/3");
    solve(kDay[k]);
    // For k = 1 this looks for {"Day":24,"xing":2}: the day's single entry is raised, not joined
    // by a second one.
    EXPECT_NE(calendarText().find(R"({"Day":24,"xing":)" + std::to_string(k + 1) + "}"), std::string::npos)
        << "the star is written while the popup still shows";
    ASSERT_TRUE(game.tap("NextBtn"));
    game.advance(k + 1 < kDay.size() ? 4.f : 0.f);  // the next puzzle's keys have flown in
  }
  ASSERT_TRUE(game.runUntil([&] { return scene() == "DailySence"; }, 4)) << "after the third, the calendar";
  game.advance(1);
  // The nth star of the day pays n times ten coins, 60 in all; the last check of this test relies
  // on that sum.
  EXPECT_EQ(coins(), before + 10 + 20 + 30);
  EXPECT_EQ(stars(24), 3);
  // Each solved puzzle counts once towards the daily-challenge quest.
  ASSERT_TRUE(game::QuestModel::offered());
  EXPECT_EQ(plat::Prefs::shared().GetInt(game::keys::kQuestDailyCleared), 3);
  eng::Node* line = game.node("playtishi");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text->text, "DAILY CHALLENGE - 3/3");
  ASSERT_TRUE(game.tap("playbtn"));  // FINISHED leads home
  ASSERT_TRUE(game.runUntil([&] { return scene() == "Start2"; }, 2));
  game.advance(2);
  ASSERT_TRUE(game.tap("dailyBtn"));
  ASSERT_TRUE(game.runUntil([&] { return scene() == "DailySence"; }, 2));
  game.advance(0.5f);
  // Entered anew, the calendar differs from the visit straight after the third puzzle: there the
  // line read 3/3 and the button still led home, here it is disabled.
  EXPECT_EQ(game.node("playtishi")->text->text, "Come back Tomorrow to meet new challenges !");
  EXPECT_FALSE(game.node("playbtn")->button->interactable);
  // The board never offers a fourth puzzle.
  game::SharedState::state().dailyBoard = true;
  // Loading the board scene directly goes around the disabled button, so it is the board's side
  // that has to send the player back to the calendar.
  game.engine().scenes().load("Game2");
  ASSERT_TRUE(game.runUntil([&] { return scene() == "DailySence"; }, 3));
  EXPECT_EQ(coins(), before + 60);
}

TEST_F(DailyScenario, AMonthsChestIsReachedAndCollectedOnce) {
  prepare(true);
  // Five stars are saved, 3 + 2, and today's first puzzle adds the sixth. NewestDate is the day
  // before the test's day, so the 24th opens as a new one.
  writeCalendar(R"({"Years":[{"yearNum":2026,"Months":[{"MonthNum":12,"Days":[{"Day":2,"xing":3},{"Day":3,"xing":2}],"Getxing":[]}]}],"NewestDate":"12/23/2026"})");
  game.start("Start2", 0, 3);
  openBoardFromStart();
  solve(kDay[0]);
  // Getxing holds the chests reached but not yet collected: empty at first, [0] now, and empty
  // again after the chest is taken.
  EXPECT_NE(calendarText().find(R"("Getxing":[0])"), std::string::npos) << "the sixth star reaches chest 0";
  ASSERT_TRUE(game.tap("NextBtn"));
  game.advance(3);
  ASSERT_TRUE(game.tap("pausebtn"));
  ASSERT_TRUE(game.runUntil([&] { return popupOpen("DailyPause"); }, 2));
  game.advance(0.5f);
  ASSERT_TRUE(game.tap("quitbtn"));  // the pause's way back to the calendar
  ASSERT_TRUE(game.runUntil([&] { return scene() == "DailySence"; }, 2));
  game.advance(1);
  // The first chest to collect: the reward bar above a dimming, a hand on the chest, and
  // nothing else to tap until it is taken.
  eng::Node* guide = game.node("RewardYd");
  ASSERT_NE(guide, nullptr);
  eng::Node* reward = game.node("Reward");
  ASSERT_NE(reward, nullptr);
  // The bar is moved under the guide while the guide shows, and back under Canvas afterwards.
  EXPECT_EQ(reward->parent(), guide);
  // The positions are compared in world coordinates because hand and chest need not share a
  // parent.
  const eng::Vec2 hand = guide->find("hand")->worldPosition(), chest = game.node("jinb0")->worldPosition();
  EXPECT_NEAR(hand.x, chest.x, 1.f);
  EXPECT_NEAR(hand.y, chest.y, 1.f);
  // The key is already stored while the guide shows, before the chest is tapped.
  EXPECT_TRUE(game.store().HasKey("dailyrewardyd4_9"));
  // tap() reports true even for the covered button, so the unchanged scene is the proof that the
  // press did nothing.
  ASSERT_TRUE(game.tap("playbtn"));  // under the dimming: nothing
  game.advance(1);
  EXPECT_EQ(scene(), "DailySence");
  // Taken after the puzzle's own coins were paid, so the 30 below come from the chest alone.
  const int before = coins();
  ASSERT_TRUE(game.tap("jinb0"));
  game.advance(1);
  EXPECT_EQ(game.node("RewardYd"), nullptr);
  EXPECT_EQ(game.node("Reward")->parent()->name(), "Canvas") << "the bar is back on the screen";
  ASSERT_TRUE(game.tap("jinb0"));
  game.advance(1);
  EXPECT_EQ(coins(), before + 30);
  game.restart("DailySence", 2);
  ASSERT_TRUE(game.tap("jinb0"));
  game.advance(1);
  EXPECT_EQ(coins(), before + 30) << "never twice, across a restart";
  EXPECT_NE(calendarText().find(R"("Getxing":[])"), std::string::npos);
}

TEST_F(DailyScenario, ACalendarThatIsNotJsonStartsAgainAndKeepsTheOldFileAside) {
  prepare(true);
  // Cut off in the middle of an object, so no parser can finish it.
  writeCalendar("{\"Years\":[{\"yearNum\":2026,");
  game.start("Start2", 0, 3);
  openBoardFromStart();
  // The log has been collected since SetUp, and the start screen, calendar and board have all run
  // by now; the complaint may still appear only once.
  int lines = 0;
  for (const auto& l : log) lines += l.find("is not a calendar document") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(std::filesystem::exists(calendarFile() + ".unreadable"));
  solve(kDay[0]);
  EXPECT_NE(calendarText().find(R"({"Day":24,"xing":1})"), std::string::npos);
}

TEST_F(DailyScenario, TheClockTurnedBackADayKeepsTheStarsAndTheDay) {
  prepare(true);
  game.start("Start2", 0, 3);
  openBoardFromStart();
  solve(kDay[0]);
  ASSERT_TRUE(game.tap("NextBtn"));
  game.advance(3);
  const int coinsAfterOne = coins();
  // Set before the restart, so the new run begins on the 23rd with a store and calendar that
  // already know the 24th.
  eng::date::setStartDay({2026, 12, 23, 0, 0, 0});
  game.restart("Start2", 3);
  EXPECT_EQ(game.store().GetString(game::keys::kDailyDate), "12/24/2026") << "not a new day";
  openBoardFromStart();
  EXPECT_EQ(title(), "Daily 2/3") << "the newest day goes on";
  EXPECT_EQ(stars(24), 1);
  solve(kDay[1]);
  ASSERT_TRUE(game.tap("NextBtn"));
  game.advance(3);
  EXPECT_EQ(stars(24), 2);
  // The second star goes to the 24th; nothing is booked on the date the clock shows.
  EXPECT_EQ(stars(23), 0);
  EXPECT_EQ(coins(), coinsAfterOne + 20);
}

TEST_F(DailyScenario, APuzzlesWordsAndHintsAreKeptAcrossARestart) {
  prepare(true);
  game.start("Start2", 0, 3);
  openBoardFromStart();
  ASSERT_TRUE(game.swipe("HITS"));
  game.advance(2);
  const int before = coins();
  // Makes sure the hint can be paid for. The check below asks only that coins were taken, not how
  // many.
  game.store().SetInt(game::keys::kTotalCoins, before + 100);
  ASSERT_TRUE(game.tap("hintbtn"));
  game.advance(1);
  EXPECT_LT(coins(), before + 100) << "the hint is paid";
  EXPECT_EQ(game.store().GetInt(game::keys::kDailyHint), 1);
  const std::string saved = game.store().GetString(game::keys::kDailyFoundWords);
  // rfind with position 0 tests for a prefix: the saved list must begin with the word and its
  // semicolon.
  EXPECT_EQ(saved.rfind("HITS;", 0), 0u) << saved;
  game.restart("DailySence", 1);
  ASSERT_TRUE(game.tap("playbtn"));
  ASSERT_TRUE(game.runUntil([&] { return scene() == "Game2" && game.board(); }, 2));
  game.advance(1.5f);
  auto* board = game.board();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->foundWords, (std::vector<std::string>{"HITS"}));
  int hinted = 0;
  for (auto& word : board->wordCells)
    for (auto& cell : word) hinted += cell->state == game::GridCell::kHinted ? 1 : 0;
  EXPECT_GE(hinted, 1) << "the hinted letter is back";
  // HITS is not swiped again, so reaching the popup shows that the restored word counts towards
  // the solution.
  solve({"HIT", "THIS"});
  EXPECT_EQ(stars(24), 1);
}

TEST_F(DailyScenario, ARunThatEndsAfterTheLastWordStillEarnsTheStarOnce) {
  prepare(true);
  game.start("Start2", 0, 3);
  openBoardFromStart();
  const int before = coins();
  // Swiped by hand because solve() would wait for the completion popup, and the run has to end
  // before it opens.
  for (const char* w : {"HITS", "HIT", "THIS"}) {
    ASSERT_TRUE(game.swipe(w));
    game.advance(0.6f);
  }
  // The last word is in, its reveal still runs: the game ends here.
  EXPECT_FALSE(popupOpen("dailyfinish"));
  game.restart("DailySence", 1);
  ASSERT_TRUE(game.tap("playbtn"));
  ASSERT_TRUE(game.runUntil([&] { return popupOpen("dailyfinish"); }, 6)) << "the restored puzzle ends at once";
  game.advance(2.5f);
  EXPECT_EQ(stars(24), 1);
  ASSERT_TRUE(game.tap("NextBtn"));
  game.advance(4);
  // `before` dates from ahead of the first swipe, so the ten coins are counted once whichever of
  // the two runs paid them.
  EXPECT_EQ(coins(), before + 10);
  EXPECT_EQ(title(), "Daily 2/3");
  game.restart("DailySence", 1);
  EXPECT_EQ(stars(24), 1);
  EXPECT_EQ(coins(), before + 10) << "nothing more after another restart";
}

}  // namespace
