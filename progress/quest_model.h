// The quests: long-running goals that pay coins, offered in the English data set to players
// whose strategy group has them. Seven kinds: the weekend quest (levels finished during one
// weekend) and six ladders (reach a level, collect leaves, spend coins, catch frogs, use the
// letter-frequency tool, clear daily puzzles). Each ladder has a stored current goal; once the
// progress reaches it the quest can be claimed, which pays the goal's coins and moves the
// ladder to its next goal. A claim writes the payout and the moved goal (or, for the weekend,
// the moved date) and commits them in one store transaction, and pays only while the goal is
// reached and not yet moved, so a second tap, a restart during the payout or a clock turned
// back never pays twice. The model keeps its run-time flags in the game state (QuestState).
#pragma once
#include <array>
#include <functional>
#include <string>

#include "core/game_state.h"
#include "engine/date.h"
#include "engine/event.h"

namespace game {

enum class Quest : int { Weekend = 0, Level = 1, Tree = 2, Coin = 3, Frog = 4, LetterFrequency = 5, DailyChallenge = 6 };
inline constexpr int kQuestKinds = 7;

// Run-time flags of the quests (a part of the game state).
struct QuestState {
  eng::Event<> onClaimable;   // some quest has reached its goal
  eng::Event<> onRefresh;     // the quest panel closed: buttons read the model again
  bool weekendRunning = false;
  int weekendProgressForRestore = 0;  // the weekend progress last computed
  std::array<int, kQuestKinds> grades{};  // grade of the goal whose reward was computed last
};

class QuestModel {
 public:
  QuestModel() = delete;

  static constexpr std::array<int, 12> kLevelGoals{30, 80, 150, 250, 400, 600, 800, 1000, 1400, 1800, 2000, 2600};
  static constexpr std::array<int, 12> kLevelCoins{10, 20, 30, 50, 80, 100, 100, 100, 200, 200, 200, 200};
  static constexpr std::array<int, 15> kLeafGoals{150,  350,   650,   1400,  3000,  4000,  6000, 8000,
                                                  10000, 12000, 14000, 16000, 18000, 20000, 22000};
  static constexpr int kWeekendCoins = 100;

  static QuestState& state() { return gameState<QuestState>(); }

  // Quests are offered: English, the strategy group has them, the A/B switch is on.
  static bool offered();

  // --- the goal rules (pure) ---
  // The next goal of a ladder from goal g (0 = not set up; `progress` is used then for the
  // level and leaf ladders); -1 when the ladder is finished.
  static int nextGoal(Quest q, int g, int progress);
  // The coins goal g pays; -1 for a level or leaf goal that is not in its table.
  static int rewardFor(Quest q, int g);
  // The grade ("LV.") of goal g; `previous` is kept where the rule leaves the grade unchanged.
  static int gradeFor(Quest q, int g, int previous);
  // The weekend goal for f finished English levels of `maxLevels`; -1 near the end.
  static int weekendGoalFor(int finished, int maxLevels);

  // --- queries ---
  static int goal(Quest q);       // the current goal, -1 = none (the row is hidden)
  static int progress(Quest q);   // the progress (the weekend: weekendProgress())
  static int reward(Quest q);     // the current goal's coins (and sets its grade)
  static int grade(Quest q);
  static bool claimable(Quest q); // goal reached and > 0
  static int weekendGoal();       // -1 while no weekend quest runs
  static int weekendProgress();
  static bool weekendRunning() { return state().weekendRunning; }
  static int news();              // "newquest_4_9"
  static void setNews(int value);

  // --- set-up and checks ---
  static void init();             // first goals of the ladders whose goal is not stored
  static void clear();            // quests switched off
  static void initWeekend();      // the weekend window by the game clock
  static void inspect();          // raises onClaimable when anything can be claimed
  static void inspectLevelAndLeaves();
  // After the player's progress was restored from an account.
  static void refreshAfterRestore();

  // Claims quest q: moves it on and pays its coins (through `pay`, which must write the coins
  // to the store), committed together. Returns the coins paid (0 for a goal that pays
  // nothing), or -1 when it was not claimable (nothing changed).
  static int claim(Quest q, const std::function<void(int coins)>& pay);
  // The goal after the claim that just happened (-1: the row collapses).
  static int goalAfterClaim(Quest q);

  // --- progress feeds (English with quests offered only) ---
  static void addCoinsSpent(int coins);
  static void addFrog();
  static void addLetterFrequency();
  static void addDailyChallenge();
  // A feed by counter name ("TotalCoinsCost", "FrogTotal", "TotalLetter", "DailyChallenge").
  static void add(const std::string& counter, int amount);

  // English levels finished and English leaves.
  static int finishedLevels();
  static int leafTotal();

 private:
  static const char* goalKey(Quest q);
  static const char* counterKey(Quest q);
  static void feed(Quest q, int amount);
};

}  // namespace game
