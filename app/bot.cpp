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
#include "ui/popup.h"
#include "shell/start_screen.h"

namespace app {

namespace {

constexpr const char* kStartScene = "Start2";
constexpr const char* kBoardScene = "Game2";
// Frames the wheel keys must stand still before the bot swipes (the fly-in and shuffles).
constexpr int kStillFrames = 3;
// Grid-word swipes in a row the board may refuse before the bot calls it stuck.
constexpr int kMaxRefused = 4;

std::vector<std::string> splitWords(const std::string& list) {
  std::vector<std::string> out;
  for (auto& w : plat::text::split(list, ';'))
    if (!w.empty()) out.push_back(w);
  return out;
}

bool contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

double cpuNow() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double wallNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void mix(std::uint64_t& h, std::uint64_t v) { h = (h ^ v) * 0x100000001b3ull; }

// The wheel keys on screen: active key looks under "keypanl" that carry a key.
std::vector<game::KeyView*> wheelKeys(eng::Engine& e) {
  std::vector<game::KeyView*> out;
  eng::Node* wheel = e.findNode("keypanl");
  if (!wheel || !wheel->activeInHierarchy()) return out;
  for (auto& c : wheel->children()) {
    auto* k = c->getBehaviour<game::KeyView>();
    if (k && c->activeInHierarchy() && k->key()) out.push_back(k);
  }
  return out;
}

}  // namespace

Bot::Bot(eng::Engine& engine, BotConfig config) : engine_(engine), cfg_(config), rnd_(config.seed) {}

// ---------------------------------------------------------------------------------------------
// Hands

void Bot::afterFrame() {
  if (cfg_.trace) traceCommit();
  if (cfg_.shots) watchMoments();
  const std::uint64_t mark = progressMark();
  if (mark != lastMark_) {
    lastMark_ = mark;
    lastProgress_ = engine_.timePrecise();
  } else if (engine_.timePrecise() - lastProgress_ > cfg_.stallSeconds) {
    throw Stall{where()};
  }
}

BotTask Bot::tapAt(eng::Vec2 p) {
  engine_.input().pushTouch({0, eng::TouchPhase::Down, p});
  co_await step();
  engine_.input().pushTouch({0, eng::TouchPhase::Up, p});
  co_await step();
}

BotTask Bot::tapNode(eng::Node* n) {
  if (!n || !n->activeInHierarchy()) co_return;
  co_await tapAt(eng::HeadlessRunner::centreOf(*n));
}

BotTask Bot::drag(std::vector<eng::Vec2> points, bool shootMidway) {
  if (points.empty()) co_return;
  engine_.input().pushTouch({0, eng::TouchPhase::Down, points.front()});
  co_await step();
  for (std::size_t i = 1; i < points.size(); ++i) {
    engine_.input().pushTouch({0, eng::TouchPhase::Move, points[i]});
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
  if (!cfg_.shots || !shotsAsked_.insert(name).second) return;
  pendingShot_ = name;
}

BotTask Bot::shot(const char* name) {
  if (!cfg_.shots || shotsAsked_.count(name)) co_return;
  requestShot(name);
  // The window takes it after drawing the next frame; nothing is touched meanwhile.
  for (int i = 0; i < 30 && !pendingShot_.empty(); ++i) co_await step();
}

// Moments that come without the bot doing anything: the splash filling its bar, the
// level-complete popup with its leaves (and bonus coins) in flight.
void Bot::watchMoments() {
  if (engine_.scenes().currentName() == "Splash" && engine_.time() >= 0.2f) requestShot("splash");
  auto* f = game::LevelCompletePopup::Instance();
  if (f && f->packStepStart >= 0 && report_.levelsPlayed == 0) {
    auto& h = game::levelCompleteHooks();
    const int coins = h.bonusWordsFound && h.bonusCoins && h.bonusWordsFound() > 0 ? h.bonusCoins() : 0;
    const auto plan = game::LevelCompletePopup::planPackStep(f->suyadd, coins, game::LevelCompletePopup::pageFflag(), false);
    const double at = plan.coinsAt >= 0 ? plan.coinsAt + 0.2 : plan.leavesAt + 0.3;
    if (engine_.timePrecise() - f->packStepStart >= at) requestShot("complete");
  }
}

// ---------------------------------------------------------------------------------------------
// Eyes

std::uint64_t Bot::progressMark() const {
  std::uint64_t h = 0xcbf29ce484222325ull;
  mix(h, std::hash<std::string>{}(engine_.scenes().currentName()));
  mix(h, static_cast<std::uint64_t>(report_.levelsPlayed));
  mix(h, static_cast<std::uint64_t>(game::SharedState::guan + 1));
  mix(h, reinterpret_cast<std::uintptr_t>(game::Popup::nowPopup()));
  if (auto* b = game::PuzzleBoard::current()) {
    mix(h, reinterpret_cast<std::uintptr_t>(b));
    mix(h, b->foundWords.size());
    mix(h, b->completionStarted ? 1 : 2);
    mix(h, b->levelSolved ? 3 : 4);
    mix(h, static_cast<std::uint64_t>(b->revealsFinished));
  }
  if (auto* f = game::LevelCompletePopup::Instance()) mix(h, f->nextflag ? 5 : 6);
  if (auto* e = game::BonusWordPanel::current()) mix(h, e->foundBonusWords.size());
  if (auto* s = game::StartScreen::single()) mix(h, reinterpret_cast<std::uintptr_t>(s));
  return h;
}

int Bot::storedFinish() const { return plat::Prefs::shared().GetInt(game::SharedState::FINISHNUM()); }

std::string Bot::where() const {
  std::string s = "scene '" + engine_.scenes().currentName() + "'";
  s += ", FINISHNUM " + std::to_string(storedFinish());
  s += ", level index " + std::to_string(game::SharedState::guan);
  if (auto* b = game::PuzzleBoard::current()) {
    s += ", board: " + std::to_string(b->foundWords.size()) + "/" + std::to_string(b->levelWords.size()) + " words";
    if (b->levelSolved) s += ", solved";
    std::vector<std::string> left;
    for (auto& w : b->levelWords)
      if (!contains(b->foundWords, w)) left.push_back(w);
    if (!left.empty()) s += ", left: " + plat::text::join(left, ",");
    s += ", " + std::to_string(wheelKeys(engine_).size()) + " keys";
    for (auto* k : wheelKeys(engine_)) {
      auto c = eng::HeadlessRunner::centreOf(*k->node());
      s += " [" + k->key()->letter + " at " + std::to_string(static_cast<int>(c.x)) + "," +
           std::to_string(static_cast<int>(c.y)) + " scale " + plat::text::fromFloat(k->node()->scale.x) +
           (k->moving ? ", flying" : "") + "]";
    }
    if (game::SharedState::Epanlf) s += ", bonus panel flag";
    if (game::WheelKey::state().fingerDown) s += ", key pressed";
    if (game::WheelKey::state().letterCountsBought) s += ", buykey";
    s += ", spelled '" + b->spelledWord.text() + "'";
  }
  if (eng::Node* mask = game::SharedState::zhepanl(); mask && mask->activeInHierarchy()) s += ", mask shown";
  if (auto* p = game::Popup::nowPopup())
    s += ", top popup '" + (p->node() ? p->node()->name() : std::string("?")) + "'";
  if (auto* f = game::LevelCompletePopup::Instance()) s += f->nextflag ? ", Next usable" : ", Next not yet usable";
  s += "; waiting for " + std::string(waiting_);
  if (!lastAction_.empty()) s += "; last action: " + lastAction_;
  return s;
}

std::vector<eng::Vec2> Bot::keysFor(const std::string& word) const {
  return game::ScriptedSwipe::keyCentres(engine_, word);
}

std::vector<std::string> Bot::wheelLetters() const {
  std::vector<std::string> out;
  for (auto* k : wheelKeys(engine_)) out.push_back(k->key()->letter);
  return out;
}

bool Bot::levelSolved() const {
  auto* b = game::PuzzleBoard::current();
  return b && (b->levelSolved || (!b->levelWords.empty() && b->wordsLeft() <= 0));
}

bool Bot::boardReady() {
  auto* b = game::PuzzleBoard::current();
  if (engine_.scenes().currentName() != kBoardScene || !b || b->levelSolved || b->levelWords.empty() ||
      game::Popup::ishaveNowPopup() || game::WheelKey::state().fingerDown) {
    stableFrames_ = 0;
    return false;
  }
  // The keys must stand still (fly-in, shuffle) before a swipe aims at them.
  std::vector<eng::Vec2> now;
  for (auto* k : wheelKeys(engine_)) {
    // A key on its way (fly-in, shuffle, the last level's outro) takes no touch.
    const eng::Node* n = k->node();
    const bool settled = std::fabs(n->position.x - k->restPosition.x) < 0.5f && std::fabs(n->position.y - k->restPosition.y) < 0.5f &&
                         std::fabs(n->scale.x - k->baseScale()) < 0.01f;
    if (k->moving || !settled) {
      stableFrames_ = 0;
      lastKeys_.clear();
      return false;
    }
    now.push_back(eng::HeadlessRunner::centreOf(*k->node()));
    now.push_back(k->node()->scale);
  }
  const bool same = !now.empty() && now.size() == lastKeys_.size() &&
                    std::equal(now.begin(), now.end(), lastKeys_.begin(), [](eng::Vec2 a, eng::Vec2 c) {
                      return std::fabs(a.x - c.x) < 0.01f && std::fabs(a.y - c.y) < 0.01f;
                    });
  lastKeys_ = std::move(now);
  stableFrames_ = same ? stableFrames_ + 1 : 0;
  return stableFrames_ >= kStillFrames;
}

std::string Bot::wrongWord() {
  auto* b = game::PuzzleBoard::current();
  std::vector<std::string> letters = wheelLetters();
  if (letters.size() < 2 || !b) return {};
  const std::vector<std::string> bonus = levelBonusWords();
  for (int attempt = 0; attempt < 20; ++attempt) {
    // A random path over 2..4 distinct keys that spells no word of the level.
    std::vector<std::string> pool = letters;
    const int len = rnd_.range(2, static_cast<int>(std::min<std::size_t>(4, pool.size())) + 1);
    std::string w;
    for (int i = 0; i < len; ++i) {
      const int j = rnd_.range(0, static_cast<int>(pool.size()));
      w += pool[j];
      pool.erase(pool.begin() + j);
    }
    if (!contains(b->levelWords, w) && !contains(bonus, w)) return w;
  }
  return {};
}

std::vector<std::string> Bot::levelBonusWords() {
  if (!game::LevelData::moreW) return {};
  return splitWords(*game::LevelData::moreW);
}

std::string Bot::bonusWord() {
  auto* b = game::PuzzleBoard::current();
  if (!b) return {};
  std::vector<std::string> left;
  const auto* panel = game::BonusWordPanel::current();
  for (auto& w : levelBonusWords())
    if (!contains(b->levelWords, w) && !(panel && contains(panel->foundBonusWords, w)) && !keysFor(w).empty()) left.push_back(w);
  if (left.empty()) return {};
  return left[static_cast<std::size_t>(rnd_.range(0, static_cast<int>(left.size())))];
}

eng::Node* Bot::activeNextButton() const {
  auto* f = game::LevelCompletePopup::Instance();
  if (!f || !f->nextflag || !f->node()) return nullptr;
  eng::Node* popup = f->node();
  for (const char* path : {"nextbtn", "nextbtnAndRewardbtn/next", "weakNext/next"}) {
    eng::Node* n = popup->findPath(path);
    if (n && n->activeInHierarchy()) return n;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Flow

template <class Pred>
BotTask Bot::waitFor(Pred pred, const char* what) {
  waiting_ = what;
  while (!pred()) co_await step();
}

BotTask Bot::closeStrayPopup() {
  auto* p = game::Popup::nowPopup();
  if (!p || p == game::LevelCompletePopup::Instance() || !p->node()) co_return;
  eng::Node* n = p->node();
  // Let the popup finish appearing before touching it.
  for (int i = 0; i < 30 && p == game::Popup::nowPopup(); ++i) co_await step();
  if (p != game::Popup::nowPopup()) co_return;
  lastAction_ = "close popup '" + n->name() + "'";
  if (n->name() == game::AllLevelsNotice::kTemplate) {
    co_await tapNode(n->find("guanbtn"));
  } else {
    co_await pressBack();
  }
  ++report_.popupsClosed;
}

BotTask Bot::toBoard() {
  waiting_ = "the start screen's Play button";
  for (;;) {
    const std::string& scene = engine_.scenes().currentName();
    if (scene == kBoardScene) break;
    if (scene == kStartScene) {
      if (game::Popup::ishaveNowPopup()) {
        co_await closeStrayPopup();
      } else {
        auto* s = game::StartScreen::single();
        eng::Node* play = s ? s->playBtn.lock().get() : nullptr;
        if (play && play->activeInHierarchy() && play->scale.x > 0.999f) break;
      }
    }
    co_await step();
  }
  if (engine_.scenes().currentName() == kStartScene) {
    auto* s = game::StartScreen::single();
    if (plat::Prefs::shared().GetInt(game::SharedState::FINISHNUM()) >= game::SharedState::Guannum() &&
        plat::Prefs::shared().GetInt(game::SharedState::NOWL()) >= game::SharedState::Guannum()) {
      report_.languageFinished = true;
      co_return;
    }
    co_await shot("start");
    lastAction_ = "tap Play";
    co_await tapNode(s->playBtn.lock().get());
  }
  co_await waitFor([&] { return boardReady(); }, "the board");
  if (cfg_.shots) {
    // For the pictures the board's entrance (side buttons sliding in) is let finish first.
    const double until = engine_.timePrecise() + 1.0;
    co_await waitFor([&] { return engine_.timePrecise() >= until; }, "the board's entrance");
  }
}

BotTask Bot::move() {
  auto* b = game::PuzzleBoard::current();
  std::vector<std::string> left;
  for (auto& w : b->levelWords)
    if (!contains(b->foundWords, w)) left.push_back(w);
  if (left.empty()) co_return;

  const float roll = rnd_.value01();
  if (roll < cfg_.hintChance) {
    if (eng::Node* hint = engine_.findNode("hintbtn"); hint && hint->activeInHierarchy()) {
      lastAction_ = "tap the hint button";
      co_await tapNode(hint);
      ++report_.hints;
      co_return;
    }
  }
  if (roll < cfg_.hintChance + cfg_.wrongChance) {
    if (std::string w = wrongWord(); !w.empty()) {
      lastAction_ = "wrong swipe '" + w + "'";
      co_await drag(keysFor(w));
      ++report_.wrongSwipes;
      co_return;
    }
  }
  // With pictures asked for, the first level gets a bonus word, so coins fly in its popup.
  const bool coinsForPicture = cfg_.shots && report_.levelsPlayed == 0 && report_.bonusSwipes == 0;
  if (coinsForPicture || roll < cfg_.hintChance + cfg_.wrongChance + cfg_.bonusChance) {
    if (std::string w = bonusWord(); !w.empty()) {
      lastAction_ = "bonus swipe '" + w + "'";
      co_await drag(keysFor(w));
      ++report_.bonusSwipes;
      co_return;
    }
  }
  const std::string w = left[static_cast<std::size_t>(rnd_.range(0, static_cast<int>(left.size())))];
  const std::vector<eng::Vec2> pts = keysFor(w);
  if (pts.empty()) throw Stall{"the wheel cannot spell the grid word '" + w + "'; " + where()};
  lastAction_ = "swipe '" + w + "'";
  const std::size_t found = b->foundWords.size();
  // The first level's board is pictured in the middle of its second grid word.
  co_await drag(pts, report_.levelsPlayed == 0 && found == 1 && pts.size() >= 3);
  ++report_.gridSwipes;
  co_await step();
  // The board may also have completed the word by hints meanwhile; only a refusal counts.
  if (game::PuzzleBoard::current() == b && b->foundWords.size() == found && !contains(b->foundWords, w)) {
    if (eng::Node* hit = engine_.hitTest(pts.front()))
      lastAction_ += " (the first touch lands on '" + hit->name() + "' under '" +
                     (hit->parent() ? hit->parent()->name() : std::string()) + "')";
    if (++failedGrid_ >= kMaxRefused) throw Stall{"the board refused the grid word '" + w + "' " +
                                                  std::to_string(failedGrid_) + " times; " + where()};
  } else {
    failedGrid_ = 0;
  }
}

BotTask Bot::playLevel() {
  const double began = engine_.timePrecise();
  const BotReport before = report_;
  const int guan = game::SharedState::guan;
  const std::size_t words = game::PuzzleBoard::current() ? game::PuzzleBoard::current()->levelWords.size() : 0;
  waiting_ = "the level to be solved";
  while (!levelSolved()) {
    if (game::Popup::ishaveNowPopup() && !game::LevelCompletePopup::Instance()) {
      co_await closeStrayPopup();
      continue;
    }
    if (boardReady()) co_await move();
    else co_await step();
  }
  co_await finishLevel();
  if (cfg_.logLevels) {
    eng::log::info(plat::text::format("bot: level {0} (index {1}): {2} words, {3} wrong, {4} bonus, {5} hints, {6} s",
                                      report_.levelsPlayed, guan, static_cast<int>(words),
                                      report_.wrongSwipes - before.wrongSwipes,
                                      report_.bonusSwipes - before.bonusSwipes, report_.hints - before.hints,
                                      engine_.timePrecise() - began));
  }
}

BotTask Bot::finishLevel() {
  co_await waitFor([&] { return activeNextButton() != nullptr; }, "the level-complete popup's Next");
  auto* popup = game::LevelCompletePopup::Instance();
  if (game::LevelCompletePopup::pageFflag()) ++report_.packsFinished;
  lastAction_ = "tap Next";
  co_await tapNode(activeNextButton());
  ++report_.levelsPlayed;
  if (cfg_.reportEvery > 0 && report_.levelsPlayed % cfg_.reportEvery == 0) {
    std::printf("bot: levels played=%d\n", report_.levelsPlayed);
    std::fflush(stdout);
  }
  // Either the popup closes and the next level opens on the board, or, after the last level
  // of the language, the start screen shows the all-levels notice.
  co_await waitFor(
      [&] {
        if (engine_.scenes().currentName() == kStartScene) return true;
        return game::LevelCompletePopup::Instance() != popup && boardReady();
      },
      "the next level");
  if (engine_.scenes().currentName() == kStartScene) {
    co_await waitFor(
        [&] {
          auto* p = game::Popup::nowPopup();
          return p && p->node() && p->node()->name() == game::AllLevelsNotice::kTemplate;
        },
        "the all-levels notice");
    co_await closeStrayPopup();
    co_await waitFor([&] { return !game::Popup::ishaveNowPopup(); }, "the all-levels notice to close");
    report_.languageFinished = true;
  } else if (report_.levelsPlayed == 1) {
    co_await shot("level2");
  }
}

// The frame's store commit has run (end of frame): report what it newly holds.
void Bot::traceCommit() {
  auto& p = plat::Prefs::shared();
  const int finish = p.GetInt(game::SharedState::FINISHNUM());
  auto* b = game::PuzzleBoard::current();
  const std::size_t words = b ? b->foundWords.size() : 0;
  if (finish == tracedFinish_ && words <= tracedWords_) {
    tracedWords_ = words;
    return;
  }
  std::string list;
  if (b && !b->levelSolved)
    for (const auto& w : b->foundWords) list += (list.empty() ? "" : ";") + w;
  std::printf("committed finishnum=%d nowl=%d words=%s\n", finish, p.GetInt(game::SharedState::NOWL()), list.c_str());
  std::fflush(stdout);
  tracedFinish_ = finish;
  tracedWords_ = words;
}

BotTask Bot::play() {
  try {
    while (report_.levelsPlayed < cfg_.levels && !report_.languageFinished) {
      if (!boardReady() && !levelSolved()) co_await toBoard();
      if (report_.languageFinished) break;
      co_await playLevel();
    }
  } catch (const Stall& s) {
    report_.stalled = true;
    report_.stuck = s.what;
  }
}

void Bot::begin() {
  started_ = true;
  report_ = {};
  report_.finishBefore = storedFinish();
  cpu0_ = cpuNow();
  wall0_ = wallNow();
  t0_ = engine_.timePrecise();
  lastProgress_ = t0_;
  lastMark_ = progressMark();
  root_ = play();
  resumeAt_ = root_.handle();
}

void Bot::end() {
  report_.finishAfter = storedFinish();
  report_.virtualSeconds = engine_.timePrecise() - t0_;
  report_.cpuSeconds = cpuNow() - cpu0_;
  report_.wallSeconds = wallNow() - wall0_;
}

bool Bot::frame() {
  if (!started_) begin();
  if (!resumeAt_) return false;
  std::exchange(resumeAt_, nullptr).resume();
  if (resumeAt_) return true;
  // The play has ended (a stall ends it too); anything else that went wrong goes on up.
  end();
  root_.rethrowIfFailed();
  return false;
}

BotReport Bot::run() {
  while (frame()) engine_.step();
  return report_;
}

}  // namespace app
