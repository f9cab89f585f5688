/*
 * Plays the game by itself through touches and the back key, reading the live board and popups to
 * decide what to do. The whole play is one coroutine: frame() resumes it once, it runs until it
 * next waits for a frame, and run() steps the engine in between. play() loops over toBoard,
 * playLevel and finishLevel, and playLevel calls move() whenever the board is ready. A Stall
 * thrown anywhere in that chain ends the play and is written into the report. Counters, the last
 * action and what is being waited for are shared members, so where() can describe a stuck game.
 */
#include "app/bot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <set>
#include <utility>

#include "board/bonus_word_panel.h"
#include "board/puzzle_board.h"
#include "board/key_view.h"
#include "board/wheel_key.h"
#include "board/letter_wheel.h"
#include "board/scripted_swipe.h"
#include "core/level_data.h"
#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/headless/headless_runner.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/node.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "progress/level_complete_popup.h"
#include "progress/all_levels_notice.h"
#include "progress/level_complete_hooks.h"
#include "progress/seven_day_box_popup.h"
#include "ui/popup.h"
#include "economy/bought_keys_guide.h"
#include "shell/start_screen.h"

namespace app {

namespace {

constexpr const char* kStartScene = "Start2";
constexpr const char* kBoardScene = "Game2";
// Frames the wheel keys must stand still before the bot swipes (the fly-in and shuffles).
constexpr int kStillFrames = 3;
// Grid-word swipes in a row the board may refuse before the bot calls it stuck.
constexpr int kMaxRefused = 4;

// Empty pieces are dropped, so "cat;;dog;" gives cat and dog.
std::vector<std::string> splitWords(const std::string& list) {
  std::vector<std::string> out;
  for (auto& w : plat::text::split(list, ';'))
    if (!w.empty()) out.push_back(w);
  return out;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Processor time used by the process, as opposed to wallNow(), which also counts time spent
// waiting.
double cpuNow() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// The steady clock is used because differences are taken, and a change of the system time must not
// bend them.
double wallNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One step of an FNV-1a style hash over whole values.
void mixHash(std::uint64_t& hash, std::uint64_t value) { hash = (hash ^ value) * 0x100000001b3ull; }

// The wheel keys on screen: active key looks under "keypanl" that carry a key.
std::vector<game::KeyView*> wheelKeys(eng::Engine& engine) {
  std::vector<game::KeyView*> out;
  eng::Node* wheel = engine.findNode("keypanl");
  if (!wheel || !wheel->activeInHierarchy()) return out;
  for (auto& child : wheel->children()) {
    auto* look = child->getBehaviour<game::KeyView>();
    if (look && child->activeInHierarchy() && look->key()) out.push_back(look);
  }
  return out;
}

}  // namespace

// The random source is seeded from the configuration, so the same seed gives the same series of
// rolls.
Bot::Bot(eng::Engine& engine, BotConfig config) : engine_(engine), config_(config), random_(config.seed) {}

// ---------------------------------------------------------------------------------------------
// Hands

void Bot::afterFrame() {
  if (config_.trace) traceCommit();
  if (config_.shots) watchMoments();
  // Stalling is judged by engine time since the mark last changed, not by real time. With
  // stallSeconds at 30 and the last change at 100, the first frame later than 130 throws. Waiting
  // alone never resets the timer; something that progressMark() reads has to change.
  const std::uint64_t mark = progressMark();
  if (mark != lastProgressMark_) {
    lastProgressMark_ = mark;
    lastProgressAt_ = engine_.timePrecise();
  } else if (engine_.timePrecise() - lastProgressAt_ > config_.stallSeconds) {
    throw Stall{where()};
  }
}

// Down and Up go out in separate frames so the game sees a press and then a release. The last step
// gives it a frame to act on the release before the caller looks at the result.
BotTask Bot::tapAt(eng::Vec2 point) {
  engine_.input().pushTouch({0, eng::TouchPhase::Down, point});
  co_await step();
  engine_.input().pushTouch({0, eng::TouchPhase::Up, point});
  co_await step();
}

// A null or inactive target makes this a no-op, so callers can pass the result of a find()
// directly.
BotTask Bot::tapNode(eng::Node* target) {
  if (!target || !target->activeInHierarchy()) co_return;
  co_await tapAt(eng::HeadlessRunner::centreOf(*target));
}

// One point is sent per frame, so a word of four keys takes a Down, three Moves and an Up, five
// frames without a picture. An empty path touches nothing.
BotTask Bot::drag(std::vector<eng::Vec2> points, bool shootMidway) {
  if (points.empty()) co_return;
  engine_.input().pushTouch({0, eng::TouchPhase::Down, points.front()});
  co_await step();
  for (std::size_t i = 1; i < points.size(); ++i) {
    engine_.input().pushTouch({0, eng::TouchPhase::Move, points[i]});
    // With four points the picture is taken at i = 2, the third key. With two points i would have
    // to be 0, which the loop never visits, so there is no picture.
    co_await step();
    // The finger held on the next to last key: the curve and the spelled letters are shown.
    if (shootMidway && i + 2 == points.size()) co_await shot("board");
  }
  engine_.input().pushTouch({0, eng::TouchPhase::Up, points.back()});
  co_await step();
}

BotTask Bot::pressBack() {
  engine_.input().pushBack();
  co_await step();
}

// ---------------------------------------------------------------------------------------------
// Pictures

std::string Bot::takeShot() { return std::exchange(pendingShot_, std::string()); }

void Bot::requestShot(const char* name) {
  // The insert both tests and records the name, so each picture is asked for at most once in a
  // bot's life.
  if (!config_.shots || !shotsAsked_.insert(name).second) return;
  pendingShot_ = name;
}

// Waits at most 30 frames for the name to be taken, then plays on, so a run where nobody collects
// pictures does not hang here.
BotTask Bot::shot(const char* name) {
  if (!config_.shots || shotsAsked_.count(name)) co_return;
  requestShot(name);
  // The window takes it after drawing the next frame; nothing is touched meanwhile.
  for (int i = 0; i < 30 && !pendingShot_.empty(); ++i) co_await step();
}

// Moments that come without the bot doing anything: the splash filling its bar, the
// level-complete popup with its leaves (and bonus coins) in flight.
void Bot::watchMoments() {
  if (engine_.scenes().currentName() == "Splash" && engine_.time() >= 0.2f) requestShot("splash");
  auto* complete = game::LevelCompletePopup::current();
  // levelsPlayed rises only after Next is tapped, so 0 here means the first level's popup is still
  // showing.
  if (complete && complete->packStepStart >= 0 && report_.levelsPlayed == 0) {
    auto& hooks = game::levelCompleteHooks();
    const int coins =
        hooks.bonusWordsFound && hooks.bonusCoins && hooks.bonusWordsFound() > 0 ? hooks.bonusCoins() : 0;
    const auto plan =
        game::LevelCompletePopup::planPackStep(complete->leavesEarned, coins, game::LevelCompletePopup::packFinished(), false);
    // A coin start of 0 or more wins over the leaves: coinsAt 1.5 gives 1.7 s after the step
    // began. With a negative coinsAt and leavesAt 0.5 the picture comes at 0.8 s.
    const double shotAt = plan.coinsAt >= 0 ? plan.coinsAt + 0.2 : plan.leavesAt + 0.3;
    if (engine_.timePrecise() - complete->packStepStart >= shotAt) requestShot("complete");
  }
}

// ---------------------------------------------------------------------------------------------
// Eyes

std::uint64_t Bot::progressMark() const {
  // Folds everything that counts as getting on into one number, for afterFrame() to compare.
  // Addresses of the board, popup and start screen stand for their identity, so a new one counts
  // as progress even when its contents look alike. The value means something only within this run.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  mixHash(hash, std::hash<std::string>{}(engine_.scenes().currentName()));
  mixHash(hash, static_cast<std::uint64_t>(report_.levelsPlayed));
  // The 1 is added before the cast, so a level index of -1 becomes 0.
  mixHash(hash, static_cast<std::uint64_t>(game::SharedState::state().level + 1));
  mixHash(hash, reinterpret_cast<std::uintptr_t>(game::Popup::topPopup()));
  if (auto* board = game::PuzzleBoard::current()) {
    mixHash(hash, reinterpret_cast<std::uintptr_t>(board));
    mixHash(hash, board->foundWords.size());
    // Each flag has its own pair of values, so two different flags never feed the same number into
    // the hash.
    mixHash(hash, board->completionStarted ? 1 : 2);
    mixHash(hash, board->levelSolved ? 3 : 4);
    mixHash(hash, static_cast<std::uint64_t>(board->revealsFinished));
  }
  if (auto* complete = game::LevelCompletePopup::current()) mixHash(hash, complete->nextUsable ? 5 : 6);
  if (auto* panel = game::BonusWordPanel::current()) mixHash(hash, panel->foundBonusWords.size());
  if (auto* screen = game::StartScreen::current()) mixHash(hash, reinterpret_cast<std::uintptr_t>(screen));
  return hash;
}

int Bot::storedFinish() const { return plat::Prefs::shared().GetInt(game::SharedState::finishedLevelsKey()); }

// Builds the text for a Stall from whatever exists at that moment. Board, popup and mask are each
// checked for null, since a stall can happen in any scene, the splash included.
std::string Bot::where() const {
  std::string out = "scene '" + engine_.scenes().currentName() + "'";
  out += ", FINISHNUM " + std::to_string(storedFinish());
  out += ", level index " + std::to_string(game::SharedState::state().level);
  if (auto* board = game::PuzzleBoard::current()) {
    out += ", board: " + std::to_string(board->foundWords.size()) + "/" + std::to_string(board->levelWords.size()) + " words";
    if (board->levelSolved) out += ", solved";
    std::vector<std::string> left;
    for (auto& word : board->levelWords)
      if (!contains(board->foundWords, word)) left.push_back(word);
    if (!left.empty()) out += ", left: " + plat::text::join(left, ",");
    out += ", " + std::to_string(wheelKeys(engine_).size()) + " keys";
    for (auto* look : wheelKeys(engine_)) {
      auto centre = eng::HeadlessRunner::centreOf(*look->node());
      out += " [" + look->key()->letter + " at " + std::to_string(static_cast<int>(centre.x)) + "," +
             std::to_string(static_cast<int>(centre.y)) + " scale " + plat::text::fromFloat(look->node()->scale.x) +
             (look->moving ? ", flying" : "") + "]";
    }
    if (game::SharedState::state().bonusPanelOpen) out += ", bonus panel flag";
    if (game::WheelKey::state().fingerDown) out += ", key pressed";
    if (game::WheelKey::state().letterCountsBought) out += ", buykey";
    out += ", spelled '" + board->spelledWord.text() + "'";
  }
  if (eng::Node* mask = game::SharedState::dimmingMask(); mask && mask->activeInHierarchy()) out += ", mask shown";
  if (auto* popup = game::Popup::topPopup())
    out += ", top popup '" + (popup->node() ? popup->node()->name() : std::string("?")) + "'";
  if (auto* complete = game::LevelCompletePopup::current())
    out += complete->nextUsable ? ", Next usable" : ", Next not yet usable";
  out += "; waiting for " + std::string(waitingFor_);
  if (!lastAction_.empty()) out += "; last action: " + lastAction_;
  return out;
}

// An empty result means the wheel cannot spell the word; bonusWord() filters on that and move()
// treats it as a stall.
std::vector<eng::Vec2> Bot::keysFor(const std::string& word) const {
  return game::ScriptedSwipe::keyCentres(engine_, word);
}

std::vector<std::string> Bot::wheelLetters() const {
  std::vector<std::string> out;
  for (auto* look : wheelKeys(engine_)) out.push_back(look->key()->letter);
  return out;
}

bool Bot::levelSolved() const {
  auto* board = game::PuzzleBoard::current();
  // An empty word list is not taken as solved, because a board whose words are not filled in yet
  // would also have none left.
  return board && (board->levelSolved || (!board->levelWords.empty() && board->wordsLeft() <= 0));
}

// The level-complete popup is excluded because finishLevel() handles it through its Next button,
// not through closeStrayPopup().
bool Bot::onBoardWithStrayPopup() const {
  return engine_.scenes().currentName() == kBoardScene && game::PuzzleBoard::current() && game::Popup::anyOpen() &&
         !game::LevelCompletePopup::current();
}

// Counts still frames from one call to the next, so it is meant to be asked once a frame. After a
// cleared record the first call only stores the places, the next three bring the count to 1, 2 and
// 3, and the fourth call returns true. Any unready state sets the count back to 0.
bool Bot::boardReady() {
  auto* board = game::PuzzleBoard::current();
  if (engine_.scenes().currentName() != kBoardScene || !board || board->levelSolved || board->levelWords.empty() ||
      game::Popup::anyOpen() || game::WheelKey::state().fingerDown) {
    stillFrames_ = 0;
    return false;
  }
  // The keys must stand still (fly-in, shuffle) before a swipe aims at them.
  std::vector<eng::Vec2> places;
  for (auto* look : wheelKeys(engine_)) {
    // A key on its way (fly-in, shuffle, the last level's outro) takes no touch.
    const eng::Node* keyNode = look->node();
    const bool settled = std::fabs(keyNode->position.x - look->restPosition.x) < 0.5f &&
                         std::fabs(keyNode->position.y - look->restPosition.y) < 0.5f &&
                         std::fabs(keyNode->scale.x - look->baseScale()) < 0.01f;
    if (look->moving || !settled) {
      stillFrames_ = 0;
      lastKeyPlaces_.clear();
      return false;
    }
    places.push_back(eng::HeadlessRunner::centreOf(*look->node()));
    // The scale is kept beside the centre because a key that grows in place has a constant centre
    // but is not at rest.
    places.push_back(look->node()->scale);
  }
  // With no keys on screen this is false, so an empty wheel never becomes ready.
  const bool same = !places.empty() && places.size() == lastKeyPlaces_.size() &&
                    std::equal(places.begin(), places.end(), lastKeyPlaces_.begin(),
                               [](eng::Vec2 one, eng::Vec2 other) {
                                 return std::fabs(one.x - other.x) < 0.01f && std::fabs(one.y - other.y) < 0.01f;
                               });
  lastKeyPlaces_ = std::move(places);
  stillFrames_ = same ? stillFrames_ + 1 : 0;
  return stillFrames_ >= kStillFrames;
}

// Empty when there are fewer than two keys or when 20 tries hit only real words; move() then goes
// on to another kind of move. Bonus words are rejected as well, since the swipe must count as
// wrong.
std::string Bot::wrongWord() {
  auto* board = game::PuzzleBoard::current();
  std::vector<std::string> letters = wheelLetters();
  if (letters.size() < 2 || !board) return {};
  const std::vector<std::string> bonus = levelBonusWords();
  for (int attempt = 0; attempt < 20; ++attempt) {
    // A random path over 2..4 distinct keys that spells no word of the level.
    std::vector<std::string> pool = letters;
    // The upper bound is exclusive, hence the + 1: three keys give range(2, 4), a length of 2 or
    // 3, and six keys give 2 to 4.
    const int length = random_.range(2, static_cast<int>(std::min<std::size_t>(4, pool.size())) + 1);
    std::string word;
    for (int i = 0; i < length; ++i) {
      const int pick = random_.range(0, static_cast<int>(pool.size()));
      word += pool[pick];
      // The used key leaves the pool, so a letter can repeat only when the wheel carries it on
      // more than one key.
      pool.erase(pool.begin() + pick);
    }
    if (!contains(board->levelWords, word) && !contains(bonus, word)) return word;
  }
  return {};
}

std::vector<std::string> Bot::levelBonusWords() {
  // The word list is held by pointer and may be absent, which counts as a level without bonus
  // words.
  if (!game::LevelData::state().bonusWords) return {};
  return splitWords(*game::LevelData::state().bonusWords);
}

// Picks among bonus words that are not grid words, are not yet in the panel and can be spelled on
// the wheel. Without a panel none counts as found. An empty result makes move() swipe a grid word.
std::string Bot::bonusWord() {
  auto* board = game::PuzzleBoard::current();
  if (!board) return {};
  std::vector<std::string> left;
  const auto* panel = game::BonusWordPanel::current();
  for (auto& word : levelBonusWords())
    if (!contains(board->levelWords, word) && !(panel && contains(panel->foundBonusWords, word)) && !keysFor(word).empty())
      left.push_back(word);
  if (left.empty()) return {};
  return left[static_cast<std::size_t>(random_.range(0, static_cast<int>(left.size())))];
}

eng::Node* Bot::activeNextButton() const {
  auto* f = game::LevelCompletePopup::current();
  // Null until the popup itself says Next is usable, so a button that is already visible is not
  // tapped too early.
  if (!f || !f->nextUsable || !f->node()) return nullptr;
  eng::Node* popup = f->node();
  // The button sits at one of three places in the popup; the first active one in this order is
  // used.
  for (const char* path : {"nextbtn", "nextbtnAndRewardbtn/next", "weakNext/next"}) {
    eng::Node* button = popup->findPath(path);
    if (button && button->activeInHierarchy()) return button;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Flow

template <class Pred>
BotTask Bot::waitFor(Pred pred, const char* what) {
  // Kept for where(), so a stall names the wait it happened in. The condition is tested before the
  // first step, so one that already holds costs no frame. There is no time limit here;
  // afterFrame() supplies it.
  waitingFor_ = what;
  while (!pred()) co_await step();
}

// Handles only the popup that is on top now. Callers test again and call again while one is open,
// so stacked popups go one by one.
BotTask Bot::closeStrayPopup() {
  auto* popup = game::Popup::topPopup();
  if (!popup || popup == game::LevelCompletePopup::current() || !popup->node()) co_return;
  eng::Node* popupNode = popup->node();
  // Let the popup finish appearing before touching it.
  for (int i = 0; i < 30 && popup == game::Popup::topPopup(); ++i) co_await step();
  // The popup may have closed or been covered during the wait; then nothing is touched and nothing
  // is counted.
  if (popup != game::Popup::topPopup()) co_return;
  lastAction_ = "close popup '" + popupNode->name() + "'";
  // The popup's node name selects the way out: three templates need their own buttons, and the
  // rest take the back key.
  if (popupNode->name() == game::AllLevelsNotice::kTemplate) {
    co_await tapNode(popupNode->find("guanbtn"));
  } else if (popupNode->name() == game::BoughtKeysGuide::kTemplate) {
    // The bought-keys guide closes after its free purchase, with a tap anywhere.
    co_await tapNode(engine_.findNode("buykeybtn"));
    // The free purchase gets 90 frames to finish before the closing tap.
    for (int i = 0; i < 90; ++i) co_await step();
    co_await tapNode(popupNode->find("thisbtn"));
  } else if (popupNode->name() == game::SevenDayBoxPopup::kTemplate) {
    // The seven-day box closes once today's gift is opened.
    if (eng::Node* open = popupNode->find("signbtn"); open && open->activeInHierarchy()) co_await tapNode(open);
    for (int i = 0; i < 30; ++i) co_await step();
    co_await pressBack();
  } else {
    co_await pressBack();
  }
  ++report_.popupsClosed;
}

// Leaves the loop either on the board or on the start screen with a usable Play button; in other
// scenes, such as the splash, it just lets frames pass. Popups on the start screen are closed
// first, because they would take the tap.
BotTask Bot::toBoard() {
  waitingFor_ = "the start screen's Play button";
  for (;;) {
    const std::string& scene = engine_.scenes().currentName();
    if (scene == kBoardScene) break;
    if (scene == kStartScene) {
      if (game::Popup::anyOpen()) {
        co_await closeStrayPopup();
      } else {
        auto* screen = game::StartScreen::current();
        eng::Node* play = screen ? screen->playButton.lock().get() : nullptr;
        // The scale test waits until the button has grown to full size, so the tap lands on a
        // button at rest.
        if (play && play->activeInHierarchy() && play->scale.x > 0.999f) break;
      }
    }
    co_await step();
  }
  if (engine_.scenes().currentName() == kStartScene) {
    auto* screen = game::StartScreen::current();
    // Both the finished count and the current level must have reached the level count. With 500
    // levels, 500 finished but level 120 current still taps Play.
    if (plat::Prefs::shared().GetInt(game::SharedState::finishedLevelsKey()) >= game::SharedState::levelCount() &&
        plat::Prefs::shared().GetInt(game::SharedState::currentLevelKey()) >= game::SharedState::levelCount()) {
      report_.languageFinished = true;
      co_return;
    }
    co_await shot("start");
    lastAction_ = "tap Play";
    co_await tapNode(screen->playButton.lock().get());
  }
  // A guide or prompt the level opens on the board is closed by the level's play.
  co_await waitFor([&] { return boardReady() || onBoardWithStrayPopup(); }, "the board");
  if (config_.shots) {
    // For the pictures the board's entrance (side buttons sliding in) is let finish first.
    const double until = engine_.timePrecise() + 1.0;
    co_await waitFor([&] { return engine_.timePrecise() >= until; }, "the board's entrance");
  }
}

BotTask Bot::move() {
  auto* board = game::PuzzleBoard::current();
  std::vector<std::string> left;
  for (auto& word : board->levelWords)
    if (!contains(board->foundWords, word)) left.push_back(word);
  if (left.empty()) co_return;

  // One roll covers all kinds of move in adjoining bands. With chances 0.1, 0.2 and 0.1, a roll of
  // 0.05 is a hint, 0.25 a wrong swipe, 0.35 a bonus word and 0.7 a grid word. A move that is not
  // possible falls through to the next band, because the later limits are at least as high, and a
  // grid word is the last resort.
  const float roll = random_.value01();
  if (roll < config_.hintChance) {
    if (eng::Node* hint = engine_.findNode("hintbtn"); hint && hint->activeInHierarchy()) {
      lastAction_ = "tap the hint button";
      co_await tapNode(hint);
      ++report_.hints;
      co_return;
    }
  }
  if (roll < config_.hintChance + config_.wrongChance) {
    if (std::string word = wrongWord(); !word.empty()) {
      lastAction_ = "wrong swipe '" + word + "'";
      co_await drag(keysFor(word));
      ++report_.wrongSwipes;
      co_return;
    }
  }
  // With pictures asked for, the first level gets a bonus word, so coins fly in its popup.
  const bool coinsForPicture = config_.shots && report_.levelsPlayed == 0 && report_.bonusSwipes == 0;
  if (coinsForPicture || roll < config_.hintChance + config_.wrongChance + config_.bonusChance) {
    if (std::string word = bonusWord(); !word.empty()) {
      lastAction_ = "bonus swipe '" + word + "'";
      co_await drag(keysFor(word));
      ++report_.bonusSwipes;
      co_return;
    }
  }
  const std::string word = left[static_cast<std::size_t>(random_.range(0, static_cast<int>(left.size())))];
  const std::vector<eng::Vec2> points = keysFor(word);
  if (points.empty()) throw Stall{"the wheel cannot spell the grid word '" + word + "'; " + where()};
  lastAction_ = "swipe '" + word + "'";
  // Noted before the swipe, so an unchanged count afterwards shows that the board did not accept
  // the word.
  const std::size_t found = board->foundWords.size();
  // The first level's board is pictured in the middle of its second grid word.
  co_await drag(points, report_.levelsPlayed == 0 && found == 1 && points.size() >= 3);
  ++report_.gridSwipes;
  co_await step();
  // The board may also have completed the word by hints meanwhile; only a refusal counts.
  if (game::PuzzleBoard::current() == board && board->foundWords.size() == found && !contains(board->foundWords, word)) {
    if (eng::Node* touched = engine_.hitTest(points.front()))
      lastAction_ += " (the first touch lands on '" + touched->name() + "' under '" +
                     (touched->parent() ? touched->parent()->name() : std::string()) + "')";
    // Only grid swipes touch this counter; hints, wrong swipes and bonus words leave it as it is.
    // The fourth refusal without an accepted word in between throws.
    if (++refusedGridSwipes_ >= kMaxRefused)
      throw Stall{"the board refused the grid word '" + word + "' " + std::to_string(refusedGridSwipes_) +
                  " times; " + where()};
  } else {
    refusedGridSwipes_ = 0;
  }
}

BotTask Bot::playLevel() {
  const double began = engine_.timePrecise();
  // A copy of the running totals, so the log can show this level's share: 5 wrong swipes before
  // and 7 after print as 2.
  const BotReport before = report_;
  // Index and word count are read now because finishLevel() returns only when the next level or
  // the start screen is up.
  const int levelIndex = game::SharedState::state().level;
  const std::size_t words = game::PuzzleBoard::current() ? game::PuzzleBoard::current()->levelWords.size() : 0;
  waitingFor_ = "the level to be solved";
  // A level that is already solved on entry skips the loop and goes straight to finishLevel().
  while (!levelSolved()) {
    if (game::Popup::anyOpen() && !game::LevelCompletePopup::current()) {
      co_await closeStrayPopup();
      continue;
    }
    if (boardReady()) co_await move();
    else co_await step();
  }
  co_await finishLevel();
  if (config_.logLevels) {
    eng::log::info("bot", plat::text::format("level {0} (index {1}): {2} words, {3} wrong, {4} bonus, {5} hints, {6} s",
                                      report_.levelsPlayed, levelIndex, static_cast<int>(words),
                                      report_.wrongSwipes - before.wrongSwipes,
                                      report_.bonusSwipes - before.bonusSwipes, report_.hints - before.hints,
                                      engine_.timePrecise() - began));
  }
}

BotTask Bot::finishLevel() {
  co_await waitFor([&] { return activeNextButton() != nullptr; }, "the level-complete popup's Next");
  // Remembered for the wait below, which must not take this same popup, still on screen after the
  // tap, for the next level.
  auto* popup = game::LevelCompletePopup::current();
  // Asked before Next is tapped, while the finished level is still the current one.
  if (game::LevelCompletePopup::packFinished()) ++report_.packsFinished;
  lastAction_ = "tap Next";
  co_await tapNode(activeNextButton());
  ++report_.levelsPlayed;
  if (config_.reportEvery > 0 && report_.levelsPlayed % config_.reportEvery == 0) {
    std::printf("bot: levels played=%d\n", report_.levelsPlayed);
    std::fflush(stdout);
  }
  // Either the popup closes and the next level opens on the board, or, after the last level
  // of the language, the start screen shows the all-levels notice.
  co_await waitFor(
      [&] {
        if (engine_.scenes().currentName() == kStartScene) return true;
        if (game::LevelCompletePopup::current() == popup) return false;
        // A popup the closing may open on the board (the seven-day box) is closed first.
        return boardReady() || (game::Popup::anyOpen() && !game::LevelCompletePopup::current());
      },
      "the next level");
  // More than one popup may follow the level, so this repeats until none is left or the start
  // screen has come up.
  while (engine_.scenes().currentName() != kStartScene && game::Popup::anyOpen() && !game::LevelCompletePopup::current()) {
    co_await closeStrayPopup();
    co_await step();
  }
  if (engine_.scenes().currentName() != kStartScene) co_await waitFor([&] { return boardReady(); }, "the next level");
  if (engine_.scenes().currentName() == kStartScene) {
    co_await waitFor(
        [&] {
          auto* top = game::Popup::topPopup();
          return top && top->node() && top->node()->name() == game::AllLevelsNotice::kTemplate;
        },
        "the all-levels notice");
    co_await closeStrayPopup();
    co_await waitFor([&] { return !game::Popup::anyOpen(); }, "the all-levels notice to close");
    // Ends the loop in play() even when fewer levels than asked for were played.
    report_.languageFinished = true;
  } else if (report_.levelsPlayed == 1) {
    co_await shot("level2");
  }
}

// The frame's store commit has run (end of frame): report what it newly holds.
void Bot::traceCommit() {
  auto& prefs = plat::Prefs::shared();
  const int finish = prefs.GetInt(game::SharedState::finishedLevelsKey());
  auto* board = game::PuzzleBoard::current();
  const std::size_t words = board ? board->foundWords.size() : 0;
  // Prints only when the finished count changes or the word count grows. When a new level drops
  // the count from 6 to 0 it is just remembered, so the first new word (1 over 0) is printed
  // again.
  if (finish == tracedFinish_ && words <= tracedWordCount_) {
    tracedWordCount_ = words;
    return;
  }
  std::string list;
  // Once the level is solved its words are left out, and the line carries an empty list.
  if (board && !board->levelSolved)
    for (const auto& word : board->foundWords) list += (list.empty() ? "" : ";") + word;
  std::printf("committed finishnum=%d nowl=%d words=%s\n", finish, prefs.GetInt(game::SharedState::currentLevelKey()),
              list.c_str());
  std::fflush(stdout);
  tracedFinish_ = finish;
  tracedWordCount_ = words;
}

BotTask Bot::play() {
  try {
    while (report_.levelsPlayed < config_.levels && !report_.languageFinished) {
      // A solved board is not ready for swipes either, but it needs no way to the board;
      // playLevel() only has to finish it.
      if (!boardReady() && !levelSolved()) co_await toBoard();
      if (report_.languageFinished) break;
      co_await playLevel();
    }
  } catch (const Stall& stall) {
    report_.stalled = true;
    report_.stuck = stall.what;
  }
}

void Bot::begin() {
  started_ = true;
  report_ = {};
  // Every language's count is noted, because the language may be chosen only during the run and
  // end() needs the starting value of the one played.
  for (std::size_t language = 0; language < finishBeforeByLanguage_.size(); ++language)
    finishBeforeByLanguage_[language] = plat::Prefs::shared().GetInt(game::keys::kFinishedLevels[language]);
  report_.finishBefore = storedFinish();  // until the language played is known (end())
  cpuStart_ = cpuNow();
  wallStart_ = wallNow();
  virtualStart_ = engine_.timePrecise();
  // Clock and mark are set before the first frame, so the stall time is measured from here.
  lastProgressAt_ = virtualStart_;
  lastProgressMark_ = progressMark();
  playTask_ = play();
  // The task is not run yet; the first resume in frame() starts it.
  resumeAt_ = playTask_.handle();
}

void Bot::end() {
  const int language = game::SharedState::currentLanguage();
  // An invalid language has no noted start value, so 0 is reported and the array is not indexed.
  report_.finishBefore = game::SharedState::validLanguage(language)
                             ? finishBeforeByLanguage_[static_cast<std::size_t>(language)]
                             : 0;
  report_.finishAfter = storedFinish();
  report_.virtualSeconds = engine_.timePrecise() - virtualStart_;
  report_.cpuSeconds = cpuNow() - cpuStart_;
  report_.wallSeconds = wallNow() - wallStart_;
}

bool Bot::frame() {
  if (!started_) begin();
  // With the play over, further calls return false here and end() does not run a second time.
  if (!resumeAt_) return false;
  // The handle is cleared before resuming. If it is still empty afterwards, the play asked for no
  // further frame and has ended; otherwise it waits for the next call.
  std::exchange(resumeAt_, nullptr).resume();
  if (resumeAt_) return true;
  // The play has ended (a stall ends it too); anything else that went wrong goes on up.
  end();
  // Comes after end(), so the report is complete even when an exception goes on to the caller.
  playTask_.rethrowIfFailed();
  return false;
}

BotReport Bot::run() {
  while (frame()) engine_.step();
  return report_;
}

}  // namespace app
