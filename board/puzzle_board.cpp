/*
 * Runs a word-puzzle level from the lifted finger to the last reveal. update passes a release to
 * releaseSelection, judgeSpelledWord gathers the board state for judgeWord, and applyJudgement
 * turns the verdict into found words, sounds and hook calls. A swiped word and one completed by
 * hints both go through revealWord, a coroutine that counts itself in revealsFinished; when that
 * reaches the number of level words, onAllWordsRevealed takes over. foundWords therefore runs
 * ahead of revealsFinished while letters are still appearing. Services outside the board are
 * reached through boardHooks, whose entries may be unset.
 */
#include "board/puzzle_board.h"

#include <algorithm>
#include <functional>

#include "board/board_hooks.h"
#include "core/core_hooks.h"
#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/tween.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace {

void sound(int n) { playSound(n); }

// Without an engine this reports no fingers, so the multi-touch checks in useHint and shuffle let
// the call through.
int fingers() {
  auto* e = eng::Engine::get();
  return e ? e->input().touchCount() : 0;
}

// `fn` is taken by value so that it lives in the coroutine frame; a reference to a lambda passed
// as a temporary would dangle after the wait.
eng::Routine afterDelay(float seconds, std::function<void()> fn) {
  co_await eng::wait(seconds);
  fn();
}

// The cell's letter image, when the cell has a look.
eng::Node* letterImage(const GridCell& cell) {
  eng::Node* n = cell.node();
  return n ? n->find("letter") : nullptr;
}

}  // namespace

// --- engine steps ---

void PuzzleBoard::awake() { onAwake(); }

void PuzzleBoard::onEnable() {
  // The callback captures `this`, so the subscription is held only while the board is enabled and
  // is dropped in onDisable and again in onDestroy.
  afterInter_ = eng::Subscription<>(SharedState::state().onInterstitialClosed, [this] { startLevelComplete(); });
}

void PuzzleBoard::onDisable() { afterInter_.reset(); }

void PuzzleBoard::onDestroy() {
  afterInter_.reset();
  releaseCurrent();
}

void PuzzleBoard::update(float) {
  auto* e = eng::Engine::get();
  if (!e) return;
  auto& in = e->input();
  auto& h = boardHooks();
  bool covered = h.adCoversScreen && h.adCoversScreen();
  // The back key counts only with no finger down and no ad on top. A popup gets it first, and a
  // solved level no longer opens the pause.
  if (in.backPressed() && in.touchCount() == 0 && !covered) {
    bool popupTookIt = h.routeBackToPopup && h.routeBackToPopup();
    if (!popupTookIt && !levelSolved) pause();
  }
  if (in.fingerDownThisFrame() && !covered) WheelKey::state().fingerDown = true;
  // Unlike the press, the release is handled even under an ad; otherwise fingerDown could stay set
  // after the finger has left.
  if (in.fingerUpThisFrame()) {
    WheelKey::state().fingerDown = false;
    releaseSelection();
  }
}

void PuzzleBoard::releaseSelection() {
  auto& h = boardHooks();
  eng::Node* mask = SharedState::dimmingMask();
  bool maskShown = mask && mask->activeInHierarchy();
  // The swipe tutorial is the exception because its swipes must be judged although the mask is up.
  if (!maskShown || (h.swipeTutorialRunning && h.swipeTutorialRunning())) {
    judgeSpelledWord();
  } else {
    clearSelection();
    spelledWord.empty();
    spelledWord.hide();
  }
}

void PuzzleBoard::onPause(bool paused) {
  if (!paused) judgeSpelledWord();  // a swipe cut off by the pause is judged on return
}

// --- judging ---

void PuzzleBoard::clearSelection() {
  for (auto& k : keys) k->selected = false;
}

bool PuzzleBoard::isFound(const std::string& w) const {
  return std::find(foundWords.begin(), foundWords.end(), w) != foundWords.end();
}

// Rows have different lengths, so the column is checked against its own row. Callers rely on null
// for a position past the end of a word.
GridCell* PuzzleBoard::cellAt(int row, int col) const {
  if (row < 0 || row >= static_cast<int>(wordCells.size())) return nullptr;
  const auto& cells = wordCells[row];
  if (col < 0 || col >= static_cast<int>(cells.size())) return nullptr;
  return cells[col].get();
}

// Besides blocking touches, the shown mask makes releaseSelection drop later swipes instead of
// judging them.
void PuzzleBoard::markSolved() {
  levelSolved = true;
  SharedState::showDimmingMask(true);
  if (eng::Node* mask = SharedState::dimmingMask()) mask->color = eng::Color{0, 0, 0, 0.0001f};
}

void PuzzleBoard::shakeCells(int n) {
  for (auto& cell : wordCells[n]) {
    eng::Node* node = cell->node();
    if (!node) continue;
    // A repeat during a running shake would leave two tweens on the same x, so the old ones are
    // killed and the cell starts again from its layout place.
    eng::tween::killAll(node);
    node->position = cell->layoutPosition;
    const float x = cell->layoutPosition.x;
    auto seq = eng::tween::sequence(node);
    seq.append(eng::tween::moveX(node, x - 10, 0.1f));
    seq.append(eng::tween::moveX(node, x + 10, 0.1f));
    seq.loops(2, eng::LoopType::Yoyo);
    eng::NodeRef ref = node->ref();
    // The cell is put back on its exact layout x at the end, whatever offset the last tween step
    // left.
    seq.onComplete([ref, x] {
      if (auto n = ref.lock()) n->position.x = x;
    });
  }
}

void PuzzleBoard::judgeSpelledWord() {
  auto& h = boardHooks();
  clearSelection();
  auto& prefs = plat::Prefs::shared();
  const BonusWordLists bonus = h.bonusWords ? h.bonusWords() : BonusWordLists{};
  const WordJudgeInput input{
      .levelWords = levelWords,
      .wordLengths = wordLengths,
      .foundWords = foundWords,
      .bonusWords = bonus.words,
      .foundBonusWords = bonus.found,
      .hintTutorialDue = !prefs.HasKey(keys::kHintGuide) && prefs.GetInt(SharedState::finishedLevelsKey()) > 1,
      .swipeTutorialRunning = h.swipeTutorialRunning && h.swipeTutorialRunning(),
  };
  const std::string spelled = spelledWord.text();
  applyJudgement(judgeWord(input, spelled), spelled);
}

// Nothing and TooShort return early, so they count neither as a good nor as a wrong attempt. The
// other verdicts reach the shared ending below, which reports the attempt and then either shakes
// or hides the spelled word.
void PuzzleBoard::applyJudgement(const WordJudgement& verdict, const std::string& s) {
  auto& h = boardHooks();
  switch (verdict.verdict) {
    case WordVerdict::Nothing:
      return;
    case WordVerdict::TooShort:
      spelledWord.empty();
      spelledWord.hide();
      return;
    case WordVerdict::GridWordAgain:
      sound(8);
      if (!verdict.rows.empty()) shakeCells(verdict.rows.front());
      break;
    case WordVerdict::GridWord:
      for (int n : verdict.rows) {
        // The word is recorded before acceptWord, because that saves progress and progressString
        // treats a word as found only once it is in this list. The list gets one entry per
        // matching row, which keeps its size comparable with levelWords.
        foundWords.push_back(s);
        acceptWord(n);
        onWordAccepted();
        // The level counts as solved as soon as the last word is found, while its letters are
        // still being revealed. Progress is saved again after the mark.
        if (foundWords.size() == levelWords.size()) {
          markSolved();
          saveProgress();
        } else if (h.dictionaryTutorialWantsTarget && h.dictionaryTutorialWantsTarget()) {
          h.dictionaryTutorialTarget(n);
        }
      }
      break;
    case WordVerdict::NewBonusWord: {
      if (h.recordBonusWord) h.recordBonusWord(s);
      sound(9);
      spelledWord.sendToBonus();
      // The praise waits longer for longer words: four letters give 0.3 + 0.4 = 0.7 s. The hook is
      // looked up when the delay ends, not when it starts.
      const float letters = static_cast<float>(plat::text::length(s));
      startRoutine(afterDelay(0.3f + 0.1f * letters, [] {
        if (auto& fn = boardHooks().praiseBonus) fn();
      }));
      break;
    }
    case WordVerdict::BonusWordAgain:
      sound(8);
      if (h.showMessage) h.showMessage("Duplicate Bonus  Word!");
      break;
    case WordVerdict::NotAWord:
      break;
    case WordVerdict::WrongLength:
      if (verdict.lengthMessage && h.showMessage) h.showMessage("Wrong Word Length!");
      break;
  }

  if (verdict.accepted()) {
    if (h.goodAttempt) h.goodAttempt();
  } else if (h.wrongAttempt) {
    h.wrongAttempt();
  }

  // A plain rejection leaves the word on display to shake. When the hint tutorial is due, the word
  // is hidden instead and the tutorial opens.
  if (verdict.rejected() && !verdict.hintTutorial) {
    spelledWord.shake();
    return;
  }
  if (verdict.rejected() && h.openHintTutorial) h.openHintTutorial();
  spelledWord.hide();
  spelledWord.empty();
}

void PuzzleBoard::acceptWord(int n) {
  if (n < 0 || n >= static_cast<int>(wordCells.size())) return;
  auto& h = boardHooks();
  sound(5);
  if (h.praiseWord) h.praiseWord(n);
  std::vector<eng::Vec2> positions;
  // kFlying is set at once, before any letter is shown, so that the hint search, which looks for
  // kEmpty, skips these cells while the reveal is pending.
  for (auto& cell : wordCells[n]) {
    positions.push_back(cell->screenPosition());
    cell->state = GridCell::kFlying;
  }
  // The scale follows the cell size: cells of 100 give 0.8, cells of 50 give 0.4.
  spelledWord.sendToCells(positions, 0.8f * cellSize / 100.f);
  startRoutine(revealWord(n, false));
  saveProgress();
}

// Runs across several waits, during which clearLevel may empty the board. The special-word reward
// and the final count therefore compare the serial taken here with the current one.
eng::Routine PuzzleBoard::revealWord(int n, bool byHints) {
  if (n < 0 || n >= static_cast<int>(wordCells.size()) || n >= static_cast<int>(levelWords.size())) co_return;
  const std::uint64_t serial = levelSerial_;
  beforeReveal(n);
  // Copies: the board may be cleared for the next level while this reveal still runs.
  const std::vector<Cell> cells = wordCells[n];
  const std::u32string letters = plat::text::toU32(levelWords[n]);
  co_await eng::wait(byHints ? 0.5f : 0.3f);

  // The shorter of the two lengths bounds the loop, so a word whose cells and letters differ in
  // number stays in range.
  const std::size_t count = std::min(cells.size(), letters.size());
  for (std::size_t i = 0; i < count; ++i) {
    eng::Node* img = letterImage(*cells[i]);
    // The letter starts smaller, then swells to 1.1, dips to 0.74 and settles at 0.92, with the
    // particle burst at the peak.
    if (img) img->scale = img->scale * 0.8f;
    cells[i]->setLetter(plat::text::toUtf8(letters[i]), GridCell::kSolved);
    co_await eng::wait(0.02f);
    if (img) {
      auto seq = eng::tween::sequence(img);
      seq.append(eng::tween::scaleTo(img, 1.1f, 0.3f));
      eng::NodeRef ref = img->ref();
      seq.appendCallback([ref] {
        if (auto node = ref.lock())
          if (node->particles) node->particles->burst(8, 200, 0.5f, 12, eng::Color{1, 1, 1, 1}, 7);
      });
      seq.append(eng::tween::scaleTo(img, 0.74f, 0.15f));
      seq.append(eng::tween::scaleTo(img, 0.92f, 0.15f));
    }
  }
  sound(4);

  auto& h = boardHooks();
  // The serial check matters because after clearLevel the same row number may belong to a special
  // word of the next level.
  if (n == specialWordRow && serial == levelSerial_) {
    const int reward = starCount(specialWord) * (h.specialWordCoins ? h.specialWordCoins() : 0);
    if (h.grantCoins) h.grantCoins(reward, cells.empty() ? nullptr : cells.front()->node());
    plat::Prefs::shared().SetInt(SharedState::specialLevelKey(), SharedState::state().level);
    // Leaves time for the coins: a reward of 5 waits 1 s, and from 10 on the wait is fixed at 1.5
    // s.
    co_await eng::wait(reward >= 10 ? 1.5f : 0.5f + 0.1f * static_cast<float>(reward));
  }

  SharedState::state().comboRunning = true;
  co_await eng::wait(1.f);
  if (auto& fn = boardHooks().openDictionaryTutorialIfDue) fn();
  co_await eng::wait(0.2f);

  if (serial != levelSerial_) co_return;  // the level was cleared meanwhile
  revealsFinished += 1;
  // Counts finished reveals, not found words, so the level ends only after the last word's letters
  // have been shown, even when several reveals overlap.
  if (revealsFinished == static_cast<int>(levelWords.size())) {
    if (ownsBonusWords()) plat::Prefs::shared().DeleteKey(SharedState::bonusWordsKey());
    onAllWordsRevealed();
  }
}

// Replaying a level below the finished-levels value leaves the saved bonus words alone, as they
// belong to the player's furthest level. The daily board always clears them.
bool PuzzleBoard::ownsBonusWords() const {
  return SharedState::state().dailyBoard || SharedState::state().level >= plat::Prefs::shared().GetInt(SharedState::finishedLevelsKey());
}

int PuzzleBoard::starCount(const std::string& word) {
  const std::u32string s = plat::text::toU32(word);
  int n = 0;
  // A character counts when lowering it changes nothing: "ABcd" gives 2, while "ABCD" gives 0 and
  // falls back to its length, 4.
  for (char32_t c : s)
    if (plat::text::toLower(c) == c) ++n;
  return n == 0 ? static_cast<int>(s.size()) : n;
}

bool PuzzleBoard::canSpell(const std::string& word) const {
  std::u32string pool = plat::text::toU32(levelLetters);
  for (char32_t c : plat::text::toU32(word)) {
    auto at = pool.find(c);
    if (at == std::u32string::npos) return false;
    // Each matched letter is taken out of the pool, so "noon" needs two n and two o among the
    // level letters. The comparison is case-sensitive.
    pool.erase(at, 1);
  }
  return true;
}

// --- hints, shuffle, pause ---

void PuzzleBoard::useHint() {
  auto& h = boardHooks();
  auto& prefs = plat::Prefs::shared();
  sound(0);
  const int price = h.hintPrice ? h.hintPrice() : 0;
  if (fingers() > 1) return;
  const bool popup = h.popupOpen && h.popupOpen();
  const int coins = h.coins ? h.coins() : 0;
  // The shop opens only if nothing can pay for the hint: too few coins, no free hint left and no
  // open popup, since a hint from a popup costs nothing.
  if (coins < price && !popup && prefs.GetInt(keys::kLuckyHint) <= 0) {
    if (h.openShop) h.openShop();
    return;
  }
  sound(0);
  sound(10);
  prefs.SetInt(keys::kHintGuide, 1);

  // Column by column: first letters of every word (shortest words first), then second ...
  const int columns = static_cast<int>(keys.size());
  const int rows = static_cast<int>(levelWords.size());
  int hintColumn = -1, hintRow = -1;
  // The search resumes where the last hint was given rather than at the first cell. The number of
  // wheel keys bounds the columns, and cellAt returns null where a word is shorter.
  for (int c = hintSearchStart.x; c < columns && hintColumn < 0; ++c) {
    for (int r = hintSearchStart.y; r < rows; ++r) {
      GridCell* cell = cellAt(r, c);
      if (!cell) continue;  // a word shorter than c + 1
      if (cell->state == GridCell::kEmpty) {
        hintColumn = c;
        hintRow = r;
        break;
      }
      // The saved row applies only to the column the search resumes in; once a filled cell is
      // passed, the following columns start at row 0.
      hintSearchStart.y = 0;
    }
  }
  if (hintColumn < 0) return;  // every letter is open: nothing happens, nothing is paid
  hintSearchStart = GridPoint(hintColumn, hintRow);

  if (popup) {
    if (h.closeTopPopup) h.closeTopPopup();  // the hint is then free
  } else {
    reportHint(hintColumn, hintRow, wordLengths.size() > static_cast<std::size_t>(hintRow) ? wordLengths[hintRow] : 0);
    // Free hints are used up before coins, so coins are spent only when none is left.
    int freeHints = prefs.GetInt(keys::kLuckyHint);
    if (freeHints > 0) {
      prefs.SetInt(keys::kLuckyHint, freeHints - 1);
      if (h.refreshHintLabel) h.refreshHintLabel();
    } else if (h.spendCoins) {
      h.spendCoins(price);
    }
  }
  // Whoever sets this hook takes over the opening of the letter; revealHintLetter is the direct
  // way without it.
  if (h.revealLetter) h.revealLetter(*this, hintRow, hintColumn);
  else revealHintLetter(hintRow, hintColumn);
}

void PuzzleBoard::revealHintLetter(int row, int col) {
  GridCell* cell = cellAt(row, col);
  if (!cell) return;
  // A cell that is already open or flying keeps its letter and state; the completion check below
  // runs all the same.
  if (cell->state == GridCell::kEmpty) {
    std::u32string w = plat::text::toU32(levelWords[row]);
    if (col < static_cast<int>(w.size())) cell->setLetter(plat::text::toUtf8(w[col]), GridCell::kHinted);
  }
  // All unfound words are checked, not just `row`. A word without cells never counts as open, so
  // it cannot be accepted by accident.
  for (int n = 0; n < static_cast<int>(levelWords.size()); ++n) {
    if (isFound(levelWords[n])) continue;
    bool allOpen = !wordCells[n].empty();
    for (auto& c : wordCells[n]) allOpen = allOpen && c->state != GridCell::kEmpty;
    if (allOpen) acceptByHints(n);
  }
  saveProgress();
}

// Unlike acceptWord this gives no praise, flies no letters and does not save; revealHintLetter
// saves once after its loop.
void PuzzleBoard::acceptByHints(int n) {
  foundWords.push_back(levelWords[n]);
  for (auto& c : wordCells[n]) c->state = GridCell::kFlying;
  startRoutine(revealWord(n, true));
  if (foundWords.size() == levelWords.size()) markSolved();
}

void PuzzleBoard::shuffle() {
  if (fingers() > 1) return;
  sound(0);
  sound(6);
  std::vector<WheelKey*> wheelKeys;
  // The hook receives plain pointers; `keys` keeps the ownership.
  for (auto& k : keys) wheelKeys.push_back(k.get());
  if (auto& fn = boardHooks().shuffleWheel) fn(wheelKeys);
}

void PuzzleBoard::pause() {
  for (auto& k : keys)
    if (k->selected) return;  // a swipe holds keys
  sound(0);
  auto& h = boardHooks();
  if (SharedState::state().dailyBoard) {
    if (h.openDailyPause) h.openDailyPause();
  } else if (h.openPause) {
    h.openPause();
  }
}

// --- letter counts ---

void PuzzleBoard::countLettersLeft() {
  std::map<std::string, int> letterCounts;
  for (auto& w : levelWords) {
    if (isFound(w)) continue;
    for (char32_t c : plat::text::toU32(w)) letterCounts[plat::text::toUtf8(c)] += 1;
  }
  for (auto& k : keys) {
    auto it = letterCounts.find(k->letter);
    if (it != letterCounts.end()) k->lettersLeft = it->second;
  }
}

// A letter that occurs twice in the word is taken off twice, on every key that carries it, in step
// with how countLettersLeft counts.
void PuzzleBoard::countDownLetters(const std::string& word) {
  for (char32_t c : plat::text::toU32(word)) {
    const std::string l = plat::text::toUtf8(c);
    for (auto& k : keys)
      if (k->letter == l) k->lettersLeft -= 1;
  }
}

void PuzzleBoard::beforeReveal(int n) {
  if (n >= 0 && n < static_cast<int>(levelWords.size())) countDownLetters(levelWords[n]);
}

void PuzzleBoard::buyLetterCounts() {
  auto& h = boardHooks();
  auto& prefs = plat::Prefs::shared();
  sound(0);
  int price = h.letterFrequencyPrice ? h.letterFrequencyPrice() : 0;
  // A positive test value replaces the regular price; zero or a missing key leaves it as it is.
  if (prefs.HasKey(keys::kLetterFrequencyTest) && prefs.GetInt(keys::kLetterFrequencyTest) > 0)
    price = prefs.GetInt(keys::kLetterFrequencyTest);
  if ((h.coins ? h.coins() : 0) < price) {
    if (h.openShop) h.openShop();
    letterCountsEnabled = true;
    return;
  }
  sound(10);
  if (h.spendCoins) h.spendCoins(price);
  if (h.questAdd) h.questAdd("TotalLetter", 1);
  if (h.flyLetterCountMarkers) h.flyLetterCountMarkers();
  // The marker flight is started first and afterLetterCountsBought follows half a second later,
  // whereas onLetterCountsBought runs right away.
  startRoutine(afterDelay(0.5f, [this] { afterLetterCountsBought(); }));
  onLetterCountsBought();
}

// --- saving and restoring ---

std::string PuzzleBoard::progressString() const {
  std::string s = plat::text::join(foundWords, ",") + ";";
  for (int w = 0; w < static_cast<int>(levelWords.size()); ++w) {
    if (!isFound(levelWords[w])) {
      std::u32string word = plat::text::toU32(levelWords[w]);
      for (int i = 0; i < static_cast<int>(word.size()); ++i) {
        GridCell* cell = cellAt(w, i);
        if (!cell || cell->state == GridCell::kEmpty) word[i] = U'0';
      }
      s += plat::text::toUtf8(word);
    }
    s += ",";
  }
  return s;
}

// Found words are matched by spelling, hinted letters by position in the board order. Missing
// parts become empty lists, so a string without ";" restores only found words.
void PuzzleBoard::restoreProgress(const std::string& saved) {
  if (saved.empty()) return;
  auto parts = plat::text::split(saved, ';');
  std::vector<std::string> found = parts.empty() ? std::vector<std::string>{} : plat::text::split(parts[0], ',');
  std::vector<std::string> items = parts.size() > 1 ? plat::text::split(parts[1], ',') : std::vector<std::string>{};
  for (int w = 0; w < static_cast<int>(levelWords.size()); ++w) {
    if (std::find(found.begin(), found.end(), levelWords[w]) != found.end()) {
      std::u32string word = plat::text::toU32(levelWords[w]);
      for (int i = 0; i < static_cast<int>(word.size()); ++i)
        if (GridCell* cell = cellAt(w, i)) cell->setLetter(plat::text::toUtf8(word[i]), GridCell::kSolved);
      if (!isFound(levelWords[w])) foundWords.push_back(levelWords[w]);
    } else if (w < static_cast<int>(items.size())) {
      restoreHintedLetters(w, items[w]);
    }
  }
  // Only words of this board count; a string saved for another level cannot end this one.
  revealsFinished = 0;
  // Restored words start no reveal, so they are counted here; otherwise revealsFinished could
  // never reach the number of level words.
  for (auto& w : levelWords) revealsFinished += isFound(w) ? 1 : 0;
}

void PuzzleBoard::restoreHintedLetters(int n, const std::string& item) {
  if (n < 0 || n >= static_cast<int>(levelWords.size())) return;
  std::u32string word = plat::text::toU32(levelWords[n]);
  std::u32string it = plat::text::toU32(item);
  const std::size_t count = std::min(word.size(), it.size());
  for (std::size_t j = 0; j < count; ++j) {
    // Only letters equal to the word's own are restored, which also skips the "0" of an empty
    // cell: "D00" for DOG opens just the D.
    if (it[j] != word[j]) continue;
    GridCell* cell = cellAt(n, static_cast<int>(j));
    if (cell && cell->state == GridCell::kEmpty) cell->setLetter(plat::text::toUtf8(word[j]), GridCell::kHinted);
  }
}

// --- level end ---

void PuzzleBoard::startLevelComplete() {
  // The flag is shared with completionSafetyNet, so whichever comes first opens the flow and the
  // other does nothing.
  if (completionStarted) return;
  completionStarted = true;
  showLevelComplete();
}

eng::Routine PuzzleBoard::completionSafetyNet() {
  co_await eng::wait(2.f);
  gaevent("补救检测函数");
  auto& h = boardHooks();
  // If the close event arrived during the two seconds, startLevelComplete has set the flag and
  // nothing is opened twice.
  if (h.interstitialLoaded && h.interstitialLoaded() && !completionStarted) {
    gaevent("广告补救");
    completionStarted = true;
    showLevelComplete();
  }
}

void PuzzleBoard::clearLevel() {
  auto& h = boardHooks();
  if (h.resetCombo) h.resetCombo();
  // Keeps the back key from opening the pause on a board that is being emptied.
  levelSolved = true;
  if (h.bonusPanelClear) h.bonusPanelClear();
  foundWordsForDictionary.clear();
  foundWords.clear();
  keys.clear();
  wordCells.clear();
  wordLengths.clear();
  levelWords.clear();
  revealsFinished = 0;
  specialWordRow = -1;
  specialWord.clear();
  // Raised before the next level is set up, so a reveal still waiting sees a different serial and
  // does not count towards the new level.
  ++levelSerial_;
  setUpLevel();
}

std::vector<std::string> PuzzleBoard::dictionaryWords() const {
  std::vector<std::string> out = foundWordsForDictionary;
  auto& h = boardHooks();
  const std::string w = h.dictionaryWordBeingBought ? h.dictionaryWordBeingBought() : std::string{};
  if (w.empty()) return out;
  auto it = std::find(out.begin(), out.end(), w);
  // The bought word trades places with the first: A, B, C with C being bought becomes C, B, A. An
  // unknown word leaves the order unchanged.
  if (it != out.end() && it != out.begin()) std::iter_swap(out.begin(), it);
  return out;
}

}  // namespace game
