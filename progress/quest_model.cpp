/*
 * Keeps the goals and counters of the quests in the preferences, where -1 stands for no goal.
 * Level and tree progress is worked out from the finished levels; the other ladders count what
 * feed() adds. init() and initWeekend() set up goals, inspect() raises onClaimable for goals that
 * are met, and claim() pays and moves the goal on. Whether the weekend runs is a flag in the game
 * state set by initWeekend(), so weekend queries depend on that call. Several queries also write:
 * weekendGoal() may create the goal, and reward() updates the grade.
 */
#include "progress/quest_model.h"

#include <algorithm>

#include "config/strategy_values.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/log.h"
#include "engine/date.h"
#include "platform/prefs.h"
#include "progress/word_tree.h"

namespace game {

namespace {

plat::Prefs& prefs() { return plat::Prefs::shared(); }

template <std::size_t N>
int indexOf(const std::array<int, N>& table, int g) {
  const auto it = std::find(table.begin(), table.end(), g);
  return it == table.end() ? -1 : static_cast<int>(it - table.begin());
}

// Returns the first match in table order, so a table must ascend for this to be the nearest goal.
// -1 when nothing is above g.
template <std::size_t N>
int firstAbove(const std::array<int, N>& table, int g) {
  for (int v : table)
    if (v > g) return v;
  return -1;
}

bool isWeekend(const eng::DateTime& d) {
  const int w = eng::date::weekday(d);
  return w == 0 || w == 6;
}

// The quests init() sets up; the weekend is left out because initWeekend() handles it.
constexpr Quest kLadders[] = {Quest::Level, Quest::Tree, Quest::Coin, Quest::Frog, Quest::LetterFrequency,
                              Quest::DailyChallenge};

}  // namespace

bool QuestModel::offered() {
  return SharedState::state().language == 0 && StrategyValues::current().questActive();
}

int QuestModel::finishedLevels() { return std::max(0, prefs().GetInt(keys::kFinishedLevels[0])); }

int QuestModel::leafTotal() { return WordTree::leavesFor(finishedLevels()); }

const char* QuestModel::goalKey(Quest q) {
  switch (q) {
    case Quest::Level: return keys::kQuestLevelGoal;
    case Quest::Tree: return keys::kQuestLeafGoal;
    case Quest::Coin: return keys::kQuestCoinGoal;
    case Quest::Frog: return keys::kQuestFrogGoal;
    case Quest::LetterFrequency: return keys::kQuestLetterGoal;
    case Quest::DailyChallenge: return keys::kQuestDailyGoal;
    case Quest::Weekend: break;
  }
  return keys::kWeekendGoal;
}

// Null for quests without a counter of their own, so callers must handle Level, Tree and Weekend
// before they use the key.
const char* QuestModel::counterKey(Quest q) {
  switch (q) {
    case Quest::Coin: return keys::kQuestCoinsSpent;
    case Quest::Frog: return keys::kQuestFrogsCaught;
    case Quest::LetterFrequency: return keys::kQuestLettersUsed;
    case Quest::DailyChallenge: return keys::kQuestDailyCleared;
    default: break;
  }
  return nullptr;
}

// --- the goal rules ---

int QuestModel::nextGoal(Quest q, int g, int progress) {
  // Steps from goal g to the next one; -1 means the ladder is finished. Level and Tree started at
  // 0 begin above the player's present progress, so old levels are not paid one goal after
  // another; the counted quests begin at their first step.
  g = std::max(0, g);
  switch (q) {
    case Quest::Weekend: return -1;
    case Quest::Level:
      if (g == 0) g = std::max(0, progress);
      return g >= 2600 ? -1 : firstAbove(kLevelGoals, g);
    case Quest::Tree:
      if (g == 0) g = std::max(0, progress);
      return g > 21999 ? -1 : firstAbove(kLeafGoals, g);
    case Quest::Coin:
      if (g < 1000) return 1000;
      if (g < 2000) return 2000;
      if (g < 5000) return 5000;
      // Integer division rounds down to the step before adding one: 5000 gives 10000, then 20000.
      // The upper limit keeps the sum within an int.
      return g >= 2140000000 ? -1 : g / 10000 * 10000 + 10000;
    case Quest::Frog:
      // The goals run 5, 10, 20, 40, 60, 100, 150 and on by 50.
      if (g < 10) return g / 5 * 5 + 5;
      if (g < 60) return g / 20 * 20 + 20;
      return g >= 2140000000 ? -1 : g / 50 * 50 + 50;
    case Quest::LetterFrequency:
      // The goals run 5, 10, 20, 50, 80, 120, 160, 200, 250 and on by 50.
      if (g < 10) return g / 5 * 5 + 5;
      if (g < 20) return 20;
      if (g < 50) return 50;
      if (g < 200) return g / 40 * 40 + 40;
      return g >= 2140000000 ? -1 : g / 50 * 50 + 50;
    case Quest::DailyChallenge: return g >= 2140000000 ? -1 : g / 5 * 5 + 5;
  }
  return -1;
}

// Coins for reaching goal g. It expects values that nextGoal() produces: Level and Tree look g up
// exactly and give -1 for a number outside their table.
int QuestModel::rewardFor(Quest q, int g) {
  switch (q) {
    case Quest::Weekend: return kWeekendCoins;
    case Quest::Level: {
      const int i = indexOf(kLevelGoals, g);
      return i < 0 ? -1 : kLevelCoins[static_cast<std::size_t>(i)];
    }
    case Quest::Tree: {
      const int i = indexOf(kLeafGoals, g);
      // The first ten goals pay 10, 20 and so on up to 100; later ones stay at 100.
      return i < 0 ? -1 : i < 10 ? 10 * (i + 1) : 100;
    }
    case Quest::Coin:
      if (g <= 1000) return 10;
      if (g <= 5000) return 20;
      if (g <= 10000) return 50;
      return 100;
    case Quest::Frog:
      if (g < 20) return 10;
      // Goals 20, 40 and 60 pay 20, 25 and 30; from 100 the next line goes on with 35, 40 and 45,
      // until 250 reaches 50.
      if (g < 100) return g / 20 * 5 + 15;
      if (g < 250) return g / 50 * 5 + 25;
      return 50;
    case Quest::LetterFrequency:
      if (g < 20) return g / 5 * 5 + 15;
      if (g == 20) return 30;
      if (g < 250) return 50;
      return 100;
    case Quest::DailyChallenge: return std::min(g + 15, 50);
  }
  return -1;
}

// The grade is the goal's place on its ladder, counted from 0. The formulas have to join where the
// steps change: letter goals 160, 200 and 250 give 6, 7 and 8. The first coin goal keeps the
// previous grade.
int QuestModel::gradeFor(Quest q, int g, int previous) {
  switch (q) {
    case Quest::Weekend: return std::max(0, prefs().GetInt(keys::kWeekendClaims));
    case Quest::Level: return std::max(0, indexOf(kLevelGoals, g));
    case Quest::Tree: return std::max(0, indexOf(kLeafGoals, g));
    case Quest::Coin:
      if (g <= 1000) return previous;
      if (g <= 2000) return 1;
      if (g <= 5000) return 2;
      if (g <= 10000) return 3;
      return g / 10000 + 2;
    case Quest::Frog:
      if (g < 20) return std::max(0, g / 5 - 1);
      if (g < 100) return g / 20 + 1;
      return g / 50 + 3;
    case Quest::LetterFrequency:
      if (g < 20) return std::max(0, g / 5 - 1);
      if (g == 20) return 2;
      if (g < 250) return g / 40 + 2;
      return g / 50 + 3;
    case Quest::DailyChallenge: return std::max(0, g / 5 - 1);
  }
  return 0;
}

int QuestModel::weekendGoalFor(int finished, int maxLevels) {
  // No goal once 30 or fewer levels are left: with 2000 levels, 1969 finished still gets one and
  // 1970 does not.
  if (finished >= maxLevels - 30) return -1;
  if (finished < 150) return 50;
  if (finished < 500) return 40;
  return 30;
}

// --- queries ---

int QuestModel::goal(Quest q) {
  if (q == Quest::Weekend) return weekendGoal();
  const char* key = goalKey(q);
  // A finished ladder has -1 stored under its key, so a missing key and a finished ladder read the
  // same here.
  return prefs().HasKey(key) ? prefs().GetInt(key) : -1;
}

int QuestModel::progress(Quest q) {
  switch (q) {
    case Quest::Weekend: return weekendProgress();
    case Quest::Level: return finishedLevels();
    case Quest::Tree: return leafTotal();
    default: return std::max(0, prefs().GetInt(counterKey(q)));
  }
}

int QuestModel::reward(Quest q) {
  const int g = goal(q);
  // The only place that writes a grade, so grade() returns what the last reward() call for that
  // quest left.
  auto& grade = state().grades[static_cast<std::size_t>(q)];
  grade = gradeFor(q, g, grade);
  return rewardFor(q, g);
}

int QuestModel::grade(Quest q) { return state().grades[static_cast<std::size_t>(q)]; }

bool QuestModel::claimable(Quest q) {
  if (q == Quest::Weekend && !weekendRunning()) return false;
  const int g = goal(q);
  // Goals of 0 and -1 can't be claimed, whatever the progress is.
  return g > 0 && progress(q) >= g;
}

int QuestModel::weekendGoal() {
  if (!state().weekendRunning) return -1;
  if (prefs().HasKey(keys::kWeekendGoal)) return prefs().GetInt(keys::kWeekendGoal);
  const int f = finishedLevels();
  // Stored along with the goal, because weekend progress is the levels finished since then. A
  // player at 480 levels gets the goal 40 and reaches it at 520.
  prefs().SetInt(keys::kWeekendBaseline, f);
  int maxLevels = prefs().GetInt(keys::kMaxEnglishLevels);
  if (maxLevels <= 0) maxLevels = SharedState::state().maxEnglishLevel;
  const int g = weekendGoalFor(f, maxLevels);
  // No goal is stored in this case, so the next call works it out again.
  if (g < 0) return -1;
  prefs().SetInt(keys::kWeekendGoal, g);
  return g;
}

int QuestModel::weekendProgress() {
  const int p = std::max(0, finishedLevels() - prefs().GetInt(keys::kWeekendBaseline));
  const int g = weekendGoal();
  if (g > 0 && p >= g) state().onClaimable.raise();
  // Remembered so that refreshAfterRestore() can carry the weekend's progress over.
  state().weekendProgressForRestore = p;
  return p;
}

int QuestModel::news() { return prefs().GetInt(keys::kQuestNews); }
void QuestModel::setNews(int value) { prefs().SetInt(keys::kQuestNews, value); }

// --- set-up and checks ---

void QuestModel::init() {
  // The level goal's key marks the whole set-up as done; clear() removes it, so the next init()
  // runs through again.
  if (prefs().HasKey(keys::kQuestLevelGoal)) return;
  // Only ladders without a stored goal start afresh: quests switched off and on again keep
  // the unclaimed goals of the ladders whose keys survived.
  for (Quest q : kLadders) {
    const char* key = goalKey(q);
    if (prefs().HasKey(key)) continue;
    prefs().SetInt(key, nextGoal(q, 0, progress(q)));
  }
  setNews(1);
}

void QuestModel::clear() {
  // The counted quests keep their goals and counters; only Level, Tree and Weekend start afresh.
  prefs().DeleteKey(keys::kQuestLevelGoal);
  prefs().DeleteKey(keys::kQuestLeafGoal);
  prefs().DeleteKey(keys::kWeekendGoal);
}

void QuestModel::initWeekend() {
  auto& s = state();
  // Worked out anew on each call: every early return below leaves the weekend off unless the flag
  // was set first.
  s.weekendRunning = false;
  const eng::DateTime today = eng::date::today();
  std::optional<eng::DateTime> start;
  if (prefs().HasKey(keys::kWeekendStart)) {
    start = eng::date::parseShortDate(prefs().GetString(keys::kWeekendStart));
    if (!start) eng::log::warn("quest", "the weekend quest's date cannot be read; a new weekend starts when it comes");
  }
  if (start && today < start->date()) {
    // Claimed (its date moved on), or the clock was turned back: nothing until that day.
    setNews(0);
    return;
  }
  if (isWeekend(today)) {
    s.weekendRunning = true;
    // Still the same weekend: started on Saturday, Sunday is one day later and keeps its goal,
    // while the next Saturday is seven days later and starts a new one.
    if (start && isWeekend(*start) && eng::date::daysBetween(*start, today) <= 2) return;
    setNews(1);
    prefs().SetString(keys::kWeekendStart, eng::date::toShortDate(today));
    // The old goal has to go first, or weekendGoal() would return it and leave the old baseline.
    // It also needs weekendRunning to be set already.
    prefs().DeleteKey(keys::kWeekendGoal);
    weekendGoal();
    return;
  }
  if (start) setNews(0);
}

void QuestModel::inspectLevelAndLeaves() {
  if (SharedState::state().language != 0) return;
  for (Quest q : {Quest::Level, Quest::Tree}) {
    const int g = goal(q);
    if (g > 0 && progress(q) >= g) {
      // One event is enough, since it doesn't say which quest is ready.
      state().onClaimable.raise();
      return;
    }
  }
}

void QuestModel::inspect() {
  // Called for what it does besides: it raises onClaimable when the weekend goal is met and
  // updates the remembered progress.
  weekendProgress();
  inspectLevelAndLeaves();
  for (Quest q : {Quest::Coin, Quest::Frog, Quest::LetterFrequency, Quest::DailyChallenge}) {
    if (claimable(q)) {
      state().onClaimable.raise();
      return;
    }
  }
}

void QuestModel::refreshAfterRestore() {
  prefs().DeleteKey(keys::kQuestLevelGoal);
  prefs().DeleteKey(keys::kQuestLeafGoal);
  prefs().DeleteKey(keys::kWeekendGoal);
  const int carried = state().weekendProgressForRestore;
  weekendGoal();
  if (SharedState::state().language == 0) {
    prefs().SetInt(keys::kQuestLevelGoal, nextGoal(Quest::Level, 0, finishedLevels()));
    prefs().SetInt(keys::kQuestLeafGoal, nextGoal(Quest::Tree, 0, leafTotal()));
  }
  // Must follow weekendGoal(), which sets the baseline to all finished levels. With 300 finished
  // and 12 carried over, the baseline becomes 288 and the progress is 12 again.
  if (state().weekendRunning) prefs().SetInt(keys::kWeekendBaseline, finishedLevels() - carried);
}

// --- claiming ---

int QuestModel::claim(Quest q, const std::function<void(int coins)>& pay) {
  if (!claimable(q)) return -1;
  // Read before the goal moves or the weekend claims go up, as both decide the reward and grade. A
  // reward of -1 becomes 0, and the claim still goes through.
  const int coins = std::max(0, reward(q));
  if (q == Quest::Weekend) {
    // The weekend quest ends: hidden until two days after its first day.
    const auto start = eng::date::parseShortDate(prefs().GetString(keys::kWeekendStart));
    const eng::DateTime from = start ? start->date() : eng::date::today();
    // A weekend begun on Saturday moves to Monday, so on Sunday initWeekend() finds a date still
    // to come and stays off.
    prefs().SetString(keys::kWeekendStart, eng::date::toShortDate(eng::date::addDays(from, 2)));
    state().weekendRunning = false;
    prefs().SetInt(keys::kWeekendClaims, prefs().GetInt(keys::kWeekendClaims) + 1);
  } else {
    const int g = goal(q);
    // With a goal above 0, nextGoal() steps from that goal and not from the progress, so a player
    // far ahead can claim the next goal right away.
    prefs().SetInt(goalKey(q), nextGoal(q, g, progress(q)));
  }
  if (coins > 0 && pay) pay(coins);
  // The payout and the moved goal reach the store in one commit.
  prefs().flush();
  return coins;
}

int QuestModel::goalAfterClaim(Quest q) { return q == Quest::Weekend ? -1 : goal(q); }

// --- feeds ---

void QuestModel::feed(Quest q, int amount) {
  if (!offered() || amount < 0) return;
  const char* key = counterKey(q);
  // Added as long long, since two large ints could overflow; the stored value stops at 2147483647.
  const long long total = static_cast<long long>(std::max(0, prefs().GetInt(key))) + amount;
  const int value = static_cast<int>(std::min<long long>(total, 2147483647LL));
  const int g = goal(q);
  // Raised on every feed while a met goal is unclaimed, not only when the goal is first reached.
  if (g > 0 && value >= g) state().onClaimable.raise();
  prefs().SetInt(key, value);
}

void QuestModel::addCoinsSpent(int coins) { feed(Quest::Coin, coins); }
void QuestModel::addFrog() { feed(Quest::Frog, 1); }
void QuestModel::addLetterFrequency() { feed(Quest::LetterFrequency, 1); }
void QuestModel::addDailyChallenge() { feed(Quest::DailyChallenge, 1); }

// Takes the counter by name and feeds the matching quest; an unknown name changes nothing and is
// logged.
void QuestModel::add(const std::string& counter, int amount) {
  if (counter == "TotalCoinsCost") feed(Quest::Coin, amount);
  else if (counter == "FrogTotal") feed(Quest::Frog, amount);
  else if (counter == "TotalLetter") feed(Quest::LetterFrequency, amount);
  else if (counter == "DailyChallenge") feed(Quest::DailyChallenge, amount);
  else eng::log::warn("quest", "no quest counts '" + counter + "'");
}

}  // namespace game
