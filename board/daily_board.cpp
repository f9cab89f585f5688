/*
 * Runs one daily puzzle from choosing it to handing over its star. Set-up takes the puzzle from
 * the stars earned so far, fills the model, restores saved words and starts the reveal. Play then
 * returns through the overrides: an accepted word may open others, and the last revealed word
 * starts the outro, which leads to finishLevel. solvedReported_ ties the steps together: it is
 * cleared at set-up, set at the finish, and decides whether saveProgress writes the progress or
 * deletes it.
 */
#include "board/daily_board.h"

#include <algorithm>

#include "assets/image_store.h"
#include "board/board_hooks.h"
#include "board/bonus_word_entry.h"
#include "board/bonus_word_panel.h"
#include "board/crossword_cells.h"
#include "core/game_helpers.h"
#include "core/level_data.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace {
plat::Prefs& prefs() { return plat::Prefs::shared(); }
}  // namespace

float DailyBoard::waveDelay(int side) {
  // A square grid of side n has 2n - 1 diagonals, so small grids share out a fixed time: side 5
  // gives 0.8 / 9 * 0.5 + 0.01, about 0.054 s per diagonal. Larger grids use a flat 0.025 s, and a
  // side below 1 counts as 1, which keeps the divisor positive.
  if (side > 5) return 0.025f;
  if (side < 1) side = 1;
  return 0.8f / static_cast<float>(2 * side - 1) * 0.5f + 0.01f;
}

std::vector<std::vector<int>> DailyBoard::diagonals(const std::vector<std::pair<int, int>>& points) {
  int last = -1;
  for (auto [c, r] : points) last = std::max(last, c + r);
  // With no points, last stays -1 and there are no waves. Points (0,0), (1,0), (0,1) give {0}, {1,
  // 2}: the entries are indices into points, not coordinates.
  std::vector<std::vector<int>> waves(static_cast<std::size_t>(last + 1));
  for (std::size_t i = 0; i < points.size(); ++i) {
    const auto [c, r] = points[i];
    if (c < 0 || r < 0) continue;
    waves[static_cast<std::size_t>(c + r)].push_back(static_cast<int>(i));
  }
  return waves;
}

void DailyBoard::onAwake() {
  // The check comes before makeCurrent, so on a main-level game this board switches itself off
  // without becoming the current one.
  if (!SharedState::state().dailyBoard) {
    setEnabled(false);
    return;
  }
  makeCurrent();
  if (!prefs().HasKey(keys::kDailyHelpShown))
    if (auto& fn = dailyBoardHooks().openHelp) fn();
}

void DailyBoard::start() {
  ImageStore::loadKeyImages();
  if (auto b = letterCountsButton.lock()) b->setActive(false);
  setUpLevel();
}

void DailyBoard::setUpLevel() {
  PuzzleBoard::setUpLevel();
  solvedReported_ = false;
  auto& h = dailyBoardHooks();
  stars = h.todayStars ? h.todayStars() : 0;
  if (stars >= kPuzzlesPerDay) {
    // Today is complete: there is no fourth puzzle.
    eng::log::info("daily", "today's three daily puzzles are solved; back to the calendar");
    levelSolved = true;
    if (h.leaveToCalendar) h.leaveToCalendar();
    return;
  }
  prefs().SetInt(keys::kDailyDateLevel, stars);
  puzzle = h.puzzleIndex ? h.puzzleIndex(stars) : stars * 100;
  if (auto t = title.lock()) t->setText(plat::text::format("Daily {0}/3", stars + 1), t->text ? t->text->fontSize : 64);

  LevelData::loadDailyChallenges();
  const CrosswordLevel* level = LevelData::dailyLevel(puzzle);
  const GameHelpers::CrossLayout layout = level ? GameHelpers::instance().layoutCrossword(*level) : GameHelpers::CrossLayout{};
  if (!level || !CrosswordCells::apply(*this, layout)) {
    eng::log::warn("daily", "daily puzzle " + std::to_string(puzzle + 1) + " cannot be played; the board stays empty");
    if (auto& show = boardHooks().showNotice) show("This puzzle cannot be played.");
    return;
  }
  gridPoints.clear();
  for (std::size_t w = 0; w < wordCells.size(); ++w)
    for (std::size_t j = 0; j < wordCells[w].size() && j < layout.keys[w].size(); ++j) {
      // A key counts along rows of columnLength cells: with columnLength 8, key 19 is column 3,
      // row 2.
      const int key = layout.keys[w][j];
      gridPoints[wordCells[w][j].get()] = {key % layout.columnLength, key / layout.columnLength};
    }

  // The wheel: one key per letter of the puzzle.
  levelLetters = level->words;
  keys.clear();
  // Going through UTF-32 keeps a letter of several bytes on one key, and a repeated letter gets a
  // key for each occurrence.
  for (char32_t c : plat::text::toU32(level->words)) {
    auto k = std::make_shared<WheelKey>();
    k->letter = plat::text::toUtf8(c);
    keys.push_back(k);
  }
  WheelKey::state().keyCount = static_cast<int>(keys.size());

  auto& bh = boardHooks();
  if (bh.resetHintIdle) bh.resetHintIdle();
  levelSolved = false;
  LevelData::readDailyBonusWords(level->words);
  if (bh.bonusPanelInit) bh.bonusPanelInit();
  // Zeroed before the restore because the count is compared with the number of words further down,
  // to tell whether the saved progress already completes the puzzle.
  revealsFinished = 0;
  hintSearchStart = GridPoint(0, 0);
  if (prefs().HasKey(keys::kDailyFoundWords)) restoreProgress(prefs().GetString(keys::kDailyFoundWords));
  countLettersLeft();
  startRoutine(reveal());
  if (revealsFinished == static_cast<int>(levelWords.size()) && !levelWords.empty()) {
    // Everything was restored: the puzzle ends like one whose last word was just found.
    prefs().DeleteKey(SharedState::bonusWordsKey());
    markSolved();
    startRoutine(outro());
  }
}

eng::Routine DailyBoard::reveal() {
  // The look of every cell is attached by the board view in the first frames.
  std::vector<Cell> cells;
  // Crossing words hold the same cell object, so duplicates are dropped here; otherwise a shared
  // cell would be animated twice.
  for (auto& word : wordCells)
    for (auto& c : word)
      if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
  // Waits at most ten frames for the nodes. A cell still without one is passed over by the null
  // checks below instead of holding up the reveal.
  for (int frame = 0; frame < 10; ++frame) {
    co_await eng::nextFrame();
    bool all = !cells.empty();
    for (auto& c : cells) all = all && c->node();
    if (all) break;
  }
  std::vector<std::pair<int, int>> points;
  int columns = 0, rows = 0;
  for (auto& c : cells) {
    auto it = gridPoints.find(c.get());
    // The (-1, -1) marker adds nothing to the column and row counts, and diagonals() leaves it out
    // of the waves.
    points.push_back(it == gridPoints.end() ? std::pair{-1, -1} : it->second);
    columns = std::max(columns, points.back().first + 1);
    rows = std::max(rows, points.back().second + 1);
    if (eng::Node* n = c->node()) n->scale = {0, 0};
  }
  const float delay = waveDelay(std::max(columns, rows));
  for (const auto& wave : diagonals(points)) {
    for (int i : wave)
      if (eng::Node* n = cells[static_cast<std::size_t>(i)]->node()) eng::tween::scaleTo(n, 1.f, 0.2f);
    co_await eng::wait(delay);
  }
  for (auto& c : cells)  // cells without a grid point show at once
    if (eng::Node* n = c->node(); n && n->scale.x == 0) n->scale = {1, 1};
}

void DailyBoard::onWordAccepted() {
  // Words whose every cell is open now (through crossing words and hints) count as found.
  for (int n = 0; n < static_cast<int>(levelWords.size()); ++n) {
    if (isFound(levelWords[n])) continue;
    // A word without cells starts as not open, so it can't be counted as found by an empty loop.
    bool open = !wordCells[n].empty();
    for (auto& c : wordCells[n]) open = open && c->state != GridCell::kEmpty;
    if (!open) continue;
    foundWords.push_back(levelWords[n]);
    // A crossing cell set to kFlying here still passes the test against kEmpty, so a later word
    // through it can count as open in the same pass.
    for (auto& c : wordCells[n]) c->state = GridCell::kFlying;
    startRoutine(revealWord(n, true));
  }
}

void DailyBoard::saveProgress() {
  // Without cells there is no progress to describe, and writing now would replace the stored
  // string with an empty board's.
  if (wordCells.empty()) return;
  // Kept until the star is handed over: a run that ends after the last word and before that
  // finds the puzzle complete again and ends it.
  if (solvedReported_) prefs().DeleteKey(keys::kDailyFoundWords);
  else prefs().SetString(keys::kDailyFoundWords, progressString());
}

// Only the running number of hints is stored; the position and length are ignored.
void DailyBoard::reportHint(int, int, int) { prefs().SetInt(keys::kDailyHint, prefs().GetInt(keys::kDailyHint) + 1); }

void DailyBoard::onAllWordsRevealed() { startRoutine(outro()); }

eng::Routine DailyBoard::outro() {
  co_await eng::nextFrame();
  for (auto& k : keys) {
    auto n = k->view.lock();
    if (!n) continue;
    auto seq = eng::tween::sequence(n.get());
    seq.append(eng::tween::scaleTo(n.get(), 1.05f, 0.2f));
    seq.append(eng::tween::scaleTo(n.get(), 0.01f, 0.1f));
  }
  // The keys shrink together in 0.2 + 0.1 s, so this wait outlasts the animation by about half a
  // second before the level is finished.
  co_await eng::wait(0.8f);
  finishLevel(false);
}

void DailyBoard::finishLevel(bool skipped) {
  if (completionStarted || solvedReported_) return;  // one star per puzzle
  // Set before the hooks run, so a saveProgress call from then on deletes the stored words instead
  // of writing them back.
  solvedReported_ = true;
  const int bonus = BonusWordPanel::state().wordsFound > 0 ? BonusWordEntry::state().listed : 0;
  prefs().DeleteKey(keys::kDailyFoundWords);
  // stars is the count before this puzzle, so the day's first puzzle reports 1.
  if (auto& fn = dailyBoardHooks().puzzleSolved) fn(stars + 1, bonus);
  auto& h = boardHooks();
  // When the interstitial hook runs, going on to the completion is left to it; a skipped puzzle or
  // an unset hook goes there directly.
  if (!skipped && h.afterLevelInterstitial) h.afterLevelInterstitial();
  else startLevelComplete();
}

void DailyBoard::showLevelComplete() {
  if (auto& fn = dailyBoardHooks().openFinish) fn();
}

}  // namespace game
