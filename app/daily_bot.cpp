/*
 * Plays a wanted number of daily puzzles through the engine's input and prints a summary. The
 * program function prepares the store, boots the game on the splash screen and hands the engine to
 * a bot object. The bot loops over one decision and one engine step, reading the top popup and the
 * scene name afresh each time, so it keeps no plan between rounds. When a day has no puzzle left
 * it moves the game's date forward and goes on. The store must be prepared before the boot, and
 * the results are copied out before the engine is destroyed.
 */
#include "app/daily_bot.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/boot.h"
#include "app/data_folder_start.h"
#include "app/game_app.h"
#include "board/key_view.h"
#include "board/puzzle_board.h"
#include "board/wheel_key.h"
#include "core/game_state.h"
#include "core/stored_keys.h"
#include "engine/date.h"
#include "engine/engine.h"
#include "engine/headless/headless_runner.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "progress/daily_calendar.h"
#include "ui/popup.h"
#include "ui/reward_guide.h"

namespace app {

namespace {

// Measured on the engine's clock. The waits inside act() count towards it, so it must stay well
// above the longest of them, about 4 seconds after a solved puzzle.
constexpr float kStallSeconds = 60;

// Decides from what is on screen now: a tap that misses or a button that is not ready yet is
// simply tried again in a later round.
class DailyBot {
 public:
  DailyBot(eng::Engine& engine, int puzzles) : engine_(engine), wanted_(puzzles) {}

  // Plays until `wanted_` puzzles are solved; false when stuck (`stuck` says where).
  bool run() {
    day_ = eng::date::today();
    double lastProgress = engine_.timePrecise();
    // No real mark is negative, so the first round always counts as progress.
    long long lastMark = -1;
    // With zero or fewer puzzles wanted this succeeds at once, without a step.
    while (played < wanted_) {
      act();
      step();
      const long long mark = progressMark();
      if (mark != lastMark) {
        lastMark = mark;
        lastProgress = engine_.timePrecise();
      } else if (engine_.timePrecise() - lastProgress > kStallSeconds) {
        stuck = "scene '" + engine_.scenes().currentName() + "', top popup '" + topPopup() + "', " +
                std::to_string(played) + " puzzles solved";
        return false;
      }
    }
    return true;
  }

  int played = 0;
  int days = 1;
  std::string stuck;

 private:
  void step() { engine_.step(); }
  static std::string topPopup() {
    auto* p = game::Popup::topPopup();
    return p && p->node() ? p->node()->name() : std::string{};
  }
  // Returns the node only if a touch at its centre would reach it: the hit test must give the node
  // itself or a direct child, such as a caption. Anything lying over it gives null, and the caller
  // waits for another round.
  eng::Node* usable(const std::string& name) const {
    eng::Node* n = engine_.findNode(name);
    if (!n || !n->activeInHierarchy() || !n->interactableInHierarchy()) return nullptr;
    if (n->button && !n->button->interactable) return nullptr;
    const auto c = eng::HeadlessRunner::centreOf(*n);
    return engine_.hitTest(c) == n || (engine_.hitTest(c) && engine_.hitTest(c)->parent() == n) ? n : nullptr;
  }
  void tap(eng::Node* n) { tapAt(eng::HeadlessRunner::centreOf(*n)); }
  // Press and release each get their own engine step, and the half second afterwards lets the tap
  // take effect before act() looks again.
  void tapAt(eng::Vec2 c) {
    engine_.input().pushTouch({0, eng::TouchPhase::Down, c});
    step();
    engine_.input().pushTouch({0, eng::TouchPhase::Up, c});
    step();
    settle(0.5f);
  }
  void settle(float seconds) {
    const double until = engine_.timePrecise() + seconds;
    while (engine_.timePrecise() < until) step();
  }
  // Only a change of this number matters, not its size. With 2 puzzles played, scene Game2, day 1,
  // 3 found words and no popup it is 2000 + 35 + 100000 + 30 + 0 = 102065; one more found word
  // gives 102075 and restarts the stall clock.
  long long progressMark() const {
    long long m = played * 1000LL + static_cast<long long>(engine_.scenes().currentName().size()) * 7 + days * 100000LL;
    if (auto* b = game::PuzzleBoard::current()) m += static_cast<long long>(b->foundWords.size()) * 10;
    return m + static_cast<long long>(topPopup().size());
  }
  bool swipe(const std::string& word) {
    eng::Node* wheel = engine_.findNode("keypanl");
    if (!wheel) return false;
    std::vector<game::KeyView*> keys;
    for (auto& child : wheel->children())
      if (auto* look = child->getBehaviour<game::KeyView>(); look && child->activeInHierarchy() && look->key()) keys.push_back(look);
    std::vector<eng::Vec2> points;
    // Each key serves one letter of the word, so a word with the same letter twice needs two keys
    // that carry it.
    std::vector<bool> used(keys.size(), false);
    for (char32_t c : plat::text::toU32(word)) {
      bool found = false;
      for (std::size_t i = 0; i < keys.size() && !found; ++i)
        if (!used[i] && keys[i]->key()->letter == plat::text::toUtf8(c)) {
          used[i] = found = true;
          points.push_back(eng::HeadlessRunner::centreOf(*keys[i]->node()));
        }
      // Gives up before any touch is pushed, so a missing key never leaves a finger down on the
      // wheel.
      if (!found) return false;
    }
    engine_.input().pushTouch({0, eng::TouchPhase::Down, points.front()});
    step();
    for (std::size_t i = 1; i < points.size(); ++i) {
      engine_.input().pushTouch({0, eng::TouchPhase::Move, points[i]});
      step();
    }
    engine_.input().pushTouch({0, eng::TouchPhase::Up, points.back()});
    step();
    settle(0.6f);
    return true;
  }
  // Makes at most one move per call. Popups are handled before scenes because they lie over them,
  // and when nothing is usable it returns and lets run() step the engine.
  void act() {
    const std::string scene = engine_.scenes().currentName();
    const std::string popup = topPopup();
    if (popup == "dailyOpen") {
      if (eng::Node* go = usable("gobtn")) tap(go);
      return;
    }
    if (popup == "DailyHp") {
      if (eng::Node* ok = usable("okbtn")) tap(ok);
      return;
    }
    if (popup == "dailyfinish") {
      if (eng::Node* next = usable("NextBtn")) {
        tap(next);
        // A button that still takes taps would bring the bot here again for the same popup, so
        // counting now would count one puzzle twice.
        if (next->button && next->button->interactable) return;  // the tap did not land
        ++played;
        std::printf("bot: daily puzzle %d solved (day %s, %d stars today)\n", played, eng::date::toShortDate(day_).c_str(),
                    plat::Prefs::shared().GetInt(game::keys::kDailyDateLevel));
        settle(3.5f);  // the next puzzle's keys fly in
      }
      return;
    }
    if (!popup.empty()) {  // another popup (a notice): the back key closes it
      engine_.input().pushBack();
      step();
      settle(0.5f);
      return;
    }
    if (scene == "Start2") {
      if (eng::Node* daily = usable("dailyBtn")) tap(daily);
      return;
    }
    if (scene == "DailySence") {
      // The reward guide points at the chest to collect (its hand's fingertip), and nothing
      // else can be tapped until it is collected.
      if (eng::Node* guide = engine_.findNode(game::RewardGuide::kNodeName))
        if (eng::Node* hand = guide->find("hand")) {
          tapAt(hand->worldPosition());
          return;
        }
      eng::Node* play = engine_.findNode("playbtn");
      // Tested before the ordinary tap, because usable() rejects a disabled button and the bot
      // would wait here until it stalled. The caption test below catches a finished day whose
      // button is still enabled.
      if (play && play->activeInHierarchy() && play->button && !play->button->interactable) {
        newDay();
        return;
      }
      eng::Node* caption = play ? play->find("caption") : nullptr;
      if (caption && caption->text && caption->text->text == "FINISHED") {
        newDay();
        return;
      }
      if (eng::Node* p = usable("playbtn")) tap(p);
      return;
    }
    if (scene == "Game2") {
      auto* board = game::PuzzleBoard::current();
      // Waits while the board is absent, already solved or still holds a finger.
      if (!board || board->levelSolved || game::WheelKey::state().fingerDown) return;
      for (const auto& w : board->levelWords)
        if (!board->isFound(w)) {
          // A word stays first in line until the board counts it as found, so a refused swipe is
          // repeated.
          if (!swipe(w)) settle(0.2f);
          return;
        }
    }
  }
  // The day's three puzzles are solved: the clock moves on a day, back to the start screen.
  void newDay() {
    // Counts on from the bot's own day, so successive calls give successive dates.
    day_ = eng::date::addDays(day_, 1);
    eng::date::setStartDay(day_);
    ++days;
    if (eng::Node* back = usable("backbtn")) tap(back);
    settle(3.f);
  }

  eng::Engine& engine_;
  int wanted_;
  eng::DateTime day_;
};

}  // namespace

int runDailyBotProgram(const Options& options) {
  std::string dir = options.dataDir;
  const bool fresh = dir.empty();
  if (fresh) {
    // A writable array, since mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/wordgame-daily-bot-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) {
      eng::log::error("bot", "no fresh data folder could be made");
      return 1;
    }
    dir = made;
  }
  DataFolderStart start;
  // Every result but Opened ends with status 1, including a folder held by another process.
  if (start.open(dir, "bot") != DataFolderStart::Result::Opened) {
    eng::log::error("bot", "the data folder '" + dir + "' cannot be used");
    return 1;
  }
  auto& prefs = plat::Prefs::shared();
  // Only raises the figure: a given folder with 40 finished levels keeps its 40.
  if (prefs.GetInt(game::keys::kFinishedLevels[0]) < 32) {
    // The daily challenge is offered from 32 English levels on.
    prefs.SetInt(game::keys::kFinishedLevels[0], 32);
    prefs.SetInt(game::keys::kCurrentLevel[0], 32);
    prefs.SetInt(game::keys::kSwipeGuide, 1);
  }
  prefs.SetInt(game::keys::kLanguage, 0);
  prefs.flush();
  std::printf("bot: data folder %s\n", dir.c_str());
  const int coinsBefore = prefs.GetInt(game::keys::kTotalCoins);
  int played = 0, days = 0, stars = 0;
  bool ok = false;
  std::string stuck;
  {
    // Declared before the engine so that it is destroyed after it.
    game::GameState state;
    eng::Engine engine;
    BootOptions boot;
    boot.resourceRoot = GameApp::resourceRoot(options);
    boot.lang = 0;
    boot.firstScene = "Splash";
    // As the game itself: the statistics log (with the coin ledger) is kept in the data folder,
    // and a configuration server named with --config-url is asked.
    boot.statsFolder = dir;
    if (options.configUrl) boot.configServerUrl = configServerUrl(options.configUrl);
    if (options.verbose) {
      engine.scenes().setLogSwitches(true);
      game::Popup::stacks().logChanges = true;
    }
    if (!bootGame(engine, boot)) {
      prefs.close();
      return 1;
    }
    DailyBot bot(engine, options.botDaily);
    ok = bot.run();
    played = bot.played;
    days = bot.days;
    stuck = bot.stuck;
    // Sums the whole calendar, so a reused data folder also brings in stars from earlier runs.
    for (const auto& y : game::DailyCalendar::state().document.Years)
      for (const auto& m : y.Months) stars += game::DailyCalendar::monthStars(m);
    prefs.flush();
  }
  const int coinsAfter = prefs.GetInt(game::keys::kTotalCoins);
  prefs.close();
  std::printf("bot: played %d daily puzzles over %d days; the calendar holds %d stars; coins %d -> %d (+%d)\n", played, days,
              stars, coinsBefore, coinsAfter, coinsAfter - coinsBefore);
  // Flushed so that the summary comes out ahead of the error line on stderr.
  std::fflush(stdout);
  if (!ok) {
    std::fprintf(stderr, "bot: stuck: %s\n", stuck.c_str());
    return 1;
  }
  return 0;
}

}  // namespace app
