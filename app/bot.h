// The soak and performance driver: plays main levels like a player, only through the engine's
// input. From wherever the game is (splash, start screen or board) it waits for the start
// screen, taps Play, and on the board swipes across the wheel keys: the level's grid words,
// now and then a wrong word, a bonus word or a tap on the hint button. When the level-complete
// popup's Next is usable it taps it, and after the last level of the language it closes the
// all-levels notice on the start screen. The level's words are read from the board only to
// choose what to swipe; the board judges every swipe itself. The play is a coroutine that
// waits for engine frames, so it runs two ways: run() steps the engine itself on virtual time
// as fast as the CPU allows, or whoever steps the engine (the window loop) calls frame() once
// before each step. When nothing moves for a while the bot stops and says where it is stuck.
#pragma once
#include <array>
#include <coroutine>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/bot_task.h"
#include "core/stored_keys.h"
#include "engine/math.h"
#include "engine/random.h"

namespace eng {
class Engine;
class Node;
}  // namespace eng

namespace app {

struct BotConfig {
  int levels = 1;             // levels to finish
  std::uint64_t seed = 1;     // the bot's own choices (the game's generator is not touched)
  float stallSeconds = 60;    // virtual seconds without progress before giving up
  float wrongChance = 0.12f;  // per swipe: a word that is not in the level
  float bonusChance = 0.12f;  // per swipe: one of the level's bonus words, while some are left
  float hintChance = 0.06f;   // per move: tap the hint button
  bool logLevels = false;     // one line per level played
  // Stdout, flushed: "committed finishnum=F nowl=L words=a;b" after each frame whose store
  // commit holds a newly accepted word or a finished level (the crash-safety test reads it).
  bool trace = false;
  int reportEvery = 0;        // stdout "bot: levels played=N" every N levels (0 = never)
  // Ask for pictures at named moments (takeShot()): "splash", "start", "board" (mid-swipe on
  // the first level), "complete" (the level-complete popup with leaves and coins in flight),
  // "level2" (the second level's board). For a window that draws and saves what it is asked.
  bool shots = false;
};

struct BotReport {
  int levelsPlayed = 0;
  int gridSwipes = 0, wrongSwipes = 0, bonusSwipes = 0, hints = 0;
  int packsFinished = 0;      // level-complete popups that finished a pack
  int popupsClosed = 0;       // other popups closed with the back key
  // The stored FINISHNUM of the language played, before the first frame and after the last.
  int finishBefore = 0, finishAfter = 0;
  double virtualSeconds = 0;
  double cpuSeconds = 0;
  double wallSeconds = 0;
  bool languageFinished = false;  // every level of the language was played (notice closed)
  bool stalled = false;
  std::string stuck;              // where, when stalled
};

class Bot {
 public:
  Bot(eng::Engine& engine, BotConfig config);

  // Plays until `levels` levels were finished, the language ran out or the game stalled,
  // stepping the engine itself.
  BotReport run();

  // Driven from outside: call before every engine step. The bot looks at the state the last
  // step left, pushes its touches for the coming one and returns true; false once it is done
  // (report() then holds the result).
  bool frame();
  bool done() const { return started_ && !resumeAt_; }
  const BotReport& report() const { return report_; }

  // The moment a picture is wanted for (see BotConfig::shots), once; empty when none.
  std::string takeShot();

 private:
  struct Stall {
    std::string what;
  };
  // Parks the play until the next engine step has run, then does the per-frame bookkeeping.
  struct Frame {
    Bot* bot;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) noexcept { bot->resumeAt_ = waiting; }
    void await_resume() { bot->afterFrame(); }
  };

  // --- hands (through the engine's input) ---
  Frame step() { return Frame{this}; }
  void afterFrame();
  BotTask tapAt(eng::Vec2 p);
  BotTask tapNode(eng::Node* n);
  BotTask drag(std::vector<eng::Vec2> points, bool shootMidway = false);
  BotTask pressBack();

  // --- flow ---
  void begin();
  void end();
  BotTask play();
  // Steps until pred() holds; a Stall when nothing moved for stallSeconds meanwhile.
  template <class Pred>
  BotTask waitFor(Pred pred, const char* what);
  BotTask toBoard();
  BotTask playLevel();
  // One move on the board.
  BotTask move();
  BotTask finishLevel();
  BotTask closeStrayPopup();
  void traceCommit();
  // A picture of this moment (when asked for pictures): waits until it has been taken.
  BotTask shot(const char* name);
  void requestShot(const char* name);
  void watchMoments();

  // --- eyes ---
  bool boardReady();
  // The board screen is up with a popup other than the level-complete one over it.
  bool onBoardWithStrayPopup() const;
  bool levelSolved() const;
  std::vector<eng::Vec2> keysFor(const std::string& word) const;
  std::vector<std::string> wheelLetters() const;
  std::string wrongWord();
  std::string bonusWord();
  static std::vector<std::string> levelBonusWords();
  eng::Node* activeNextButton() const;
  std::string where() const;
  std::uint64_t progressMark() const;
  int storedFinish() const;

  eng::Engine& engine_;
  BotConfig config_;
  eng::Random random_;
  BotReport report_;
  const char* waitingFor_ = "";  // for the stall report
  std::string lastAction_;
  double lastProgressAt_ = 0;             // virtual time of the last change of progressMark()
  std::uint64_t lastProgressMark_ = 0;
  std::vector<eng::Vec2> lastKeyPlaces_;  // wheel key centres and scales of the last frame
  int stillFrames_ = 0;                   // frames the wheel keys have stood still
  int refusedGridSwipes_ = 0;             // grid-word swipes refused in a row
  std::size_t tracedWordCount_ = 0;       // what the trace last reported
  int tracedFinish_ = -1;
  double cpuStart_ = 0, wallStart_ = 0, virtualStart_ = 0;
  // Every language's stored FINISHNUM at the first frame: which language is played is only
  // known once the splash has read the stored one.
  std::array<int, game::keys::kLanguageCount> finishBeforeByLanguage_{};
  bool started_ = false;
  BotTask playTask_;
  std::coroutine_handle<> resumeAt_;  // the play, waiting for the next frame
  std::set<std::string> shotsAsked_;
  std::string pendingShot_;
};

}  // namespace app
