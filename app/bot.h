// The soak and performance driver: plays main levels like a player, only through the engine's
// input. From wherever the game is (splash, start screen or board) it waits for the start
// screen, taps Play, and on the board swipes across the wheel keys: the level's grid words,
// now and then a wrong word, a bonus word or a tap on the hint button. When the level-complete
// popup's Next is usable it taps it, and after the last level of the language it closes the
// all-levels notice on the start screen. The level's words are read from the board only to
// choose what to swipe; the board judges every swipe itself. Time is virtual: the engine is
// stepped as fast as the CPU allows. When nothing moves for a while the bot stops and says
// where it is stuck.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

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
};

struct BotReport {
  int levelsPlayed = 0;
  int gridSwipes = 0, wrongSwipes = 0, bonusSwipes = 0, hints = 0;
  int packsFinished = 0;      // level-complete popups that finished a pack
  int popupsClosed = 0;       // other popups closed with the back key
  int finishBefore = 0, finishAfter = 0;  // the stored FINISHNUM of the language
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

  // Plays until `levels` levels were finished, the language ran out or the game stalled.
  BotReport run();

 private:
  struct Stall {
    std::string what;
  };

  // --- hands (through the engine's input) ---
  void step();
  void tapAt(eng::Vec2 p);
  bool tapNode(eng::Node* n);
  void drag(const std::vector<eng::Vec2>& points);
  void pressBack();

  // --- flow ---
  // Steps until pred() holds; a Stall when nothing moved for stallSeconds meanwhile.
  template <class Pred>
  void waitFor(Pred pred, const char* what);
  void toBoard();
  void playLevel();
  // One move on the board; false when the level is solved or the board is busy.
  void move();
  void finishLevel();
  bool closeStrayPopup();
  void traceCommit();

  // --- eyes ---
  bool boardReady();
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
  BotConfig cfg_;
  eng::Random rnd_;
  BotReport report_;
  const char* waiting_ = "";
  std::string lastAction_;
  double lastProgress_ = 0;
  std::uint64_t lastMark_ = 0;
  std::vector<eng::Vec2> lastKeys_;
  int stableFrames_ = 0;
  int failedGrid_ = 0;
  std::size_t tracedWords_ = 0;
  int tracedFinish_ = -1;
};

}  // namespace app
