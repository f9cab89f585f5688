/*
 * Carries one main level from choosing its number to recording it as finished. onAwake() settles
 * the level number, and setUpLevel() then loads the words, makes the keys, restores saved progress
 * and offers at most one start prompt from its chain. SharedState holds the level being played,
 * while the stored keys hold the last opened level, the finished-level count (the frontier) and
 * the found words. Comparing these decides whether a level is a replay, whose words are not saved,
 * or the frontier, whose completion moves the count on. Other features are reached through hooks
 * that may be unset, so they are tested before being called.
 */
#include "board/main_level_board.h"

#include "core/core_hooks.h"

#include <algorithm>

#include "assets/image_store.h"
#include "board/board_hooks.h"
#include "board/main_level_hooks.h"
#include "core/stored_state.h"
#include "core/level_line.h"
#include "core/pack_catalog.h"
#include "core/level_data.h"
#include "core/saturating.h"
#include "core/shared_state.h"
#include "core/stored_limits.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace {

plat::Prefs& prefs() { return plat::Prefs::shared(); }

eng::Routine afterSeconds(float s, MainLevelBoard* board) {
  co_await eng::wait(s);
  board->onAllWordsRevealed();
}

}  // namespace

void MainLevelBoard::onAwake() {
  if (auto& fn = boardHooks().resetCombo) fn();
  if (SharedState::state().dailyBoard) {
    setEnabled(false);
    return;
  }
  makeCurrent();
  // A level of -1 means none was chosen, so the stored one is used, clamped to the list. With 300
  // levels a stored 500 becomes 299; with no levels the first clamp gives -1 and the second brings
  // it to 0.
  if (SharedState::state().level == -1) {
    int n = prefs().GetInt(SharedState::currentLevelKey());
    const int total = SharedState::levelCount();
    if (n >= total) n = total - 1;
    if (n < 0) n = 0;  // no levels, or a broken stored level
    SharedState::state().level = n;
    PackCatalog::setCurrentPack(SharedState::state().level);
  }
  // The skip count belongs to the last opened level, so it is dropped when a different one opens.
  // This has to run before restoreSavedProgress() stores the new level, after which the two
  // numbers would be equal.
  if (SharedState::state().level != prefs().GetInt(SharedState::currentLevelKey())) prefs().DeleteKey(keys::kSkipLevelCount);
}

void MainLevelBoard::start() {
  // The letter images of the current language, before the first keys and cells show.
  ImageStore::loadKeyImages();
  startRoutine(preloadPopups());
  setUpLevel();
}

eng::Routine MainLevelBoard::preloadPopups() {
  co_await eng::wait(0.2f);
  auto& m = mainLevelHooks();
  if (!m.preloadPopup) co_return;
  m.preloadPopup("Help");
  if (SharedState::state().language == 0 && prefs().GetInt(keys::kWordTest51) == 0) m.preloadPopup("DictionaryPanl");
  if (m.ratingType && m.ratingType() != -1) m.preloadPopup("Rate");
  if (prefs().GetInt(keys::kHighSales) == 0) {
    m.preloadPopup("FreePanl");
    m.preloadPopup("LevelSpecial");
  }
}

// The order matters: the words and their cells must exist before the keys and the restore, and the
// restore must run before revealsFinished is compared with the word count. When loading fails,
// emptyLevel is set and none of the later steps run.
void MainLevelBoard::setUpLevel() {
  PuzzleBoard::setUpLevel();
  if (!loadLevelWords()) {
    emptyLevel = true;
    return;
  }
  emptyLevel = false;
  makeKeys(260);
  prepareLevel();
  countLettersLeft();
  if (auto& fn = mainLevelHooks().hintEffectSize) fn(cellSize);
  // With 8 words and 8 finished reveals there is nothing left to swipe, so the tools and the
  // tutorial below are skipped and the ending is started from here after one second.
  if (revealsFinished == static_cast<int>(levelWords.size())) {
    // Everything was restored: finish the level like one whose last word was just found.
    if (ownsBonusWords()) prefs().DeleteKey(SharedState::bonusWordsKey());
    markSolved();
    saveProgress();
    startRoutine(afterSeconds(1.f, this));
    return;
  }
  auto& m = mainLevelHooks();
  if (SharedState::state().level == 31 && m.dailyChallengeTutorial) m.dailyChallengeTutorial();
  arrangeHintTools();
  if (prefs().GetInt(SharedState::finishedLevelsKey()) <= 0 && !prefs().HasKey(keys::kSwipeGuide) && m.openSwipeTutorial)
    m.openSwipeTutorial();
}

// Returns false only when no playable level is left from the wanted one on. It may change the
// shared level, so callers must read that again afterwards.
bool MainLevelBoard::passBrokenLevels() {
  const int wanted = SharedState::state().level;
  const int levels = static_cast<int>(LevelData::state().levelLines.size());
  if (wanted < 0 || wanted >= levels) {
    // No line at all (the list is missing or shorter than the stored level): readLevel
    // refuses it with its own log line, and the player is told.
    if (auto& show = boardHooks().showNotice) show(kNoPlayableLevelMessage);
    return true;
  }
  const int playable = LevelData::nextPlayableLevel(wanted);
  if (playable == wanted) return true;
  if (playable < 0 || playable >= SharedState::levelCount()) {
    // Nothing left to play: the board stays empty, the stored progress as it was.
    eng::log::warn("board", "no playable " + SharedState::languageName() + " level from level " +
                                std::to_string(wanted + 1) + " on; the board stays empty");
    if (auto& show = boardHooks().showNotice) show(kNoPlayableLevelMessage);
    return false;
  }
  eng::log::warn("board", SharedState::languageName() + " level " + std::to_string(wanted + 1) + " cannot be played; level " +
                              std::to_string(playable + 1) + " opens instead");
  // The shared level is replaced here, so the title, the restore and the finish all work with the
  // substitute's number.
  SharedState::state().level = playable;
  PackCatalog::setCurrentPack(playable);
  // A frontier on a broken level moves past it, so that finishing the next one counts.
  const int finished = prefs().GetInt(SharedState::finishedLevelsKey());
  // With a frontier of 7, a broken level 7 and a playable level 9, the frontier becomes 9, which
  // finishLevel() then matches. A frontier of 3 or of 12 stays as it is.
  if (finished >= wanted && finished < playable) prefs().SetInt(SharedState::finishedLevelsKey(), playable);
  return true;
}

// The containers are emptied first, so a refused level leaves no words or cells of the previous
// one behind. passBrokenLevels() must come before readLevel(), because it may pick another level
// number.
bool MainLevelBoard::loadLevelWords() {
  levelWords.clear();
  wordLengths.clear();
  wordCells.clear();
  if (!passBrokenLevels()) return false;
  if (!LevelData::readLevel(SharedState::state().level)) return false;
  LevelLine line = LevelLine::parse(LevelData::state().currentLine);
  if (line.words.empty()) {
    eng::log::warn("board", "level " + std::to_string(SharedState::state().level + 1) + " has no words; nothing to play");
    return false;
  }
  levelWords = line.words;
  if (auto t = title.lock()) {
    std::string level;
    if (auto* e = eng::Engine::get()) level = e->strings().GetStringByKey("Level", "");
    // Levels are counted from 0 but shown from 1, so level 0 reads "1", after the translated word
    // when there is one.
    t->setText(level.empty() ? std::to_string(SharedState::state().level + 1) : level + " " + std::to_string(SharedState::state().level + 1),
               t->text ? t->text->fontSize : 64);
  }
  auto& m = mainLevelHooks();
  const int letters = static_cast<int>(plat::text::length(line.letters));
  if (m.statisticsWordLength) m.statisticsWordLength(letters);
  if (m.skipInit) m.skipInit(letters, static_cast<int>(line.words.size()));
  // Lengths come from plat::text::length rather than size(), since a letter may take several UTF-8
  // bytes. Every word gets its own fresh cells here, and wordLengths and wordCells keep the same
  // index as levelWords.
  for (auto& w : levelWords) {
    const int len = static_cast<int>(plat::text::length(w));
    wordLengths.push_back(len);
    std::vector<Cell> cells;
    for (int i = 0; i < len; ++i) cells.push_back(std::make_shared<GridCell>());
    wordCells.push_back(std::move(cells));
  }
  return true;
}

void MainLevelBoard::readLetters() {
  LevelLine line = LevelLine::parse(LevelData::state().currentLine);
  levelLetters = line.letters;
  wheelLetters = line.wheelLetters;
}

// Makes one key per entry of the wheel letters, so a letter listed twice gets two keys. The
// letters come from the line that readLevel() left in LevelData, which is why loadLevelWords() has
// to succeed first.
void MainLevelBoard::makeKeys(float) {
  readLetters();
  keys.clear();
  WheelKey::state().keyCount = static_cast<int>(wheelLetters.size());
  for (auto& l : wheelLetters) {
    auto k = std::make_shared<WheelKey>();
    k->letter = l;
    keys.push_back(k);
  }
}

// The special word is looked up before the restore, and only when no frog takes the level. The
// prompts and the reminder come after the restore, because the reminder is chosen from the cells'
// restored states.
void MainLevelBoard::prepareLevel() {
  auto& h = boardHooks();
  setUpQuests();
  if (h.resetHintIdle) h.resetHintIdle();
  levelSolved = false;
  if (h.bonusPanelInit) h.bonusPanelInit();
  specialWordRow = -1;
  specialWord.clear();
  if (!frogOnLevel()) {
    findSpecialWord();
    if (auto& fn = mainLevelHooks().frogNotPlay) fn();
  }
  restoreSavedProgress();
  openStartPrompt();
  chooseReminder();
  hintSearchStart = GridPoint(0, 0);
}

bool MainLevelBoard::frogOnLevel() {
  // The strategy names the frog's levels, but only a frog that can be put on the board takes
  // the level's special word away: without one the level keeps its special word and reward.
  const auto& active = boardHooks().frogActive;
  return active && mainLevelHooks().frogCreate && active();
}

// Quests run only for language 0. The weekend panel is destroyed when no weekend quest is running,
// so one from an earlier level does not stay.
void MainLevelBoard::setUpQuests() {
  if (SharedState::state().language != 0) return;
  auto& m = mainLevelHooks();
  if (m.questReceiveForLevel) m.questReceiveForLevel();
  if (m.weekendQuestRunning && m.weekendQuestRunning()) {
    if (m.weekendPanel) m.weekendPanel(canvas.lock().get());
  } else if (m.weekendPanelDestroy) {
    m.weekendPanelDestroy();
  }
}

// Each hook returns true when it has taken the player's attention, and the chain stops there: if
// openRate says true, the daily challenge, level special and later offers are not even asked. An
// unset hook counts as false.
void MainLevelBoard::openStartPrompt() {
  auto& m = mainLevelHooks();
  auto& h = boardHooks();
  auto ask = [](const std::function<bool()>& fn) { return fn ? fn() : false; };
  bool frogTutorial = false;
  if (frogOnLevel()) {
    eng::Node* first = wordCells.empty() || wordCells[0].empty() ? nullptr : wordCells[0][0]->node();
    if (m.frogCreate) m.frogCreate(first, cellSize);
    if (!prefs().HasKey(keys::kFrogGuide)) frogTutorial = ask(m.openFrogTutorial);
  }
  // This hook runs even when the frog tutorial has opened, and is told so through its argument; it
  // may be more than a prompt, so it stays outside the short-circuit chain.
  const bool mulTutorial = h.hintToolInit ? h.hintToolInit(frogTutorial) : false;
  if (frogTutorial || mulTutorial || ask(m.mulTutorialRunning)) return;
  if (ask(m.letterFrequencyGuide)) return;
  if (ask(m.openRate) || ask(m.dailyChallengeCheck) || ask(m.levelSpecial) || ask(m.normalTwenty)) return;
  ask(m.luckTime);
}

// A word is judged by its first cell alone, and a hinted letter does not count as found. With
// first cells in states 2, 3 and 1, the third word is returned; when all are found the result is
// empty.
std::string MainLevelBoard::reminderWord() const {
  for (std::size_t n = 0; n < wordCells.size() && n < levelWords.size(); ++n) {
    if (wordCells[n].empty()) continue;
    const int t = wordCells[n].front()->state;
    if (t != GridCell::kSolved && t != GridCell::kFlying) return levelWords[n];
  }
  return {};
}

void MainLevelBoard::chooseReminder() {
  if (auto& fn = mainLevelHooks().reminderWord) fn(reminderWord());
  if (auto& fn = boardHooks().chooseReminderWord) fn();
}

// While a popup is open the request is ignored, unless that popup is "Dicyd", which is closed
// first and passes no empty cells. Otherwise the indices of the unfilled letters go along: states
// 2, 0, 0 give 1 and 2.
void MainLevelBoard::openMeaning(int n) {
  if (!isValidIndex(n, static_cast<int>(levelWords.size())) || !isValidIndex(n, static_cast<int>(wordCells.size()))) return;
  auto& m = mainLevelHooks();
  auto& h = boardHooks();
  if (h.popupOpen && h.popupOpen()) {
    if (m.topPopupName && m.topPopupName() == "Dicyd") {
      if (m.closeDictionaryTutorial) m.closeDictionaryTutorial();
      if (m.openMeaningPurchase) m.openMeaningPurchase(levelWords[n], {});
    }
    return;
  }
  std::vector<int> empty;
  for (int i = 0; i < static_cast<int>(wordCells[n].size()); ++i)
    if (wordCells[n][i]->state == GridCell::kEmpty) empty.push_back(i);
  if (m.openMeaningPurchase) m.openMeaningPurchase(levelWords[n], empty);
}

// finishLevel() has to run before the level number goes up, since it compares that number with the
// frontier. It may set newLevelFinished, so the flag is cleared last and a skipped level is not
// reported as newly finished.
void MainLevelBoard::skipLevel() {
  if (auto& fn = mainLevelHooks().frogNotPlay) fn();
  finishLevel(true);
  SharedState::state().level = saturating::add(SharedState::state().level, 1);
  clearLevel();
  prefs().SetInt(SharedState::currentLevelKey(), SharedState::state().level);
  boardHooks().newLevelFinished = false;
}

// A level qualifies only when it lies above the stored special level and not below the frontier.
// With 4 stored and a frontier of 6, level 6 can have a special word, while level 5 cannot. If no
// word matches, the row stays at -1 from prepareLevel().
void MainLevelBoard::findSpecialWord() {
  const int level = SharedState::state().level;
  if (!(prefs().GetInt(SharedState::specialLevelKey()) < level)) return;
  if (level < prefs().GetInt(SharedState::finishedLevelsKey())) return;
  if (!LevelData::state().specialWord || LevelData::state().specialWord->empty()) return;
  for (int n = 0; n < static_cast<int>(levelWords.size()); ++n) {
    if (plat::text::equalsIgnoreCase(levelWords[n], *LevelData::state().specialWord)) {
      specialWordRow = n;
      specialWord = *LevelData::state().specialWord;
      return;
    }
  }
}

void MainLevelBoard::restoreSavedProgress() {
  foundWords.clear();
  revealsFinished = 0;
  const int level = SharedState::state().level;
  const int frontier = prefs().GetInt(SharedState::finishedLevelsKey());
  // Read before the key is overwritten at the end of this method, because the old value tells
  // whose progress is stored.
  const int lastOpened = prefs().GetInt(SharedState::currentLevelKey());
  replaying = level < frontier;
  if (replaying) {
    // The saved words (if any) are the frontier level's: they stay for it.
  } else if (lastOpened == level || lastOpened < frontier) {
    // Its own progress, or the frontier's kept through the replays opened since.
    const std::string& key = SharedState::foundWordsKey();
    const std::string saved = prefs().HasKey(key) ? prefs().GetString(key) : std::string{};
    if (saved.size() > limits::kMaxSavedProgressBytes) {
      // Absurd for one level: the level starts fresh, and its next found word saves anew.
      eng::log::warn("board", "saved progress of " + SharedState::languageName() + " level " + std::to_string(level + 1) +
                                  " refused: " + std::to_string(saved.size()) + " bytes, the cap is " +
                                  std::to_string(limits::kMaxSavedProgressBytes) + "; the level starts fresh");
      prefs().DeleteKey(key);
    } else {
      restoreProgress(saved);
    }
  } else {
    // The saved progress belongs to another level.
    prefs().DeleteKey(SharedState::foundWordsKey());
  }
  prefs().SetInt(SharedState::currentLevelKey(), level);
}

// A solved level stores its successor as the current level, also after a replay, so solving 5
// stores 6. Found words are written or deleted only outside replays, which keeps the frontier's
// saved words intact.
void MainLevelBoard::saveProgress() {
  if (wordCells.empty()) return;  // nothing is written before the cells exist
  if (levelSolved) {
    prefs().SetInt(SharedState::currentLevelKey(), saturating::add(SharedState::state().level, 1));
    if (!replaying) prefs().DeleteKey(SharedState::foundWordsKey());
  } else if (!replaying) {
    prefs().SetString(SharedState::foundWordsKey(), progressString());
  }
}

void MainLevelBoard::beforeReveal(int n) {
  auto& h = boardHooks();
  if (h.closeSwipeTutorial && h.swipeTutorialRunning && h.swipeTutorialRunning()) h.closeSwipeTutorial();
  chooseReminder();
  PuzzleBoard::beforeReveal(n);
  if (h.refreshHintFrame) h.refreshHintFrame();
  if (h.frogWordFinished) h.frogWordFinished();
}

void MainLevelBoard::countLettersLeft() {
  // Both tests are needed: a missing key that reads as 0 would otherwise pass for a purchase on
  // level 0. A purchase stored for another level is deleted in the other branch.
  if (prefs().GetInt(keys::kLetterFrequencyLevel) == SharedState::state().level && prefs().HasKey(keys::kLetterFrequencyLevel)) {
    PuzzleBoard::countLettersLeft();
    setLetterCountsBought(true, false);
  } else {
    prefs().DeleteKey(keys::kLetterFrequencyLevel);
    PuzzleBoard::countLettersLeft();
    setLetterCountsBought(false, false);
  }
}

void MainLevelBoard::setLetterCountsBought(bool bought, bool) {
  WheelKey::state().letterCountsBought = bought;
  for (auto& k : keys) k->badgeShown = bought;
  const int level = SharedState::state().level;
  // The tool is offered from level 16 on, so 15 is always disabled, and never below the stored
  // guide level. A missing test key leaves it available; only a stored 0 turns it off.
  const bool disabled = bought || level < prefs().GetInt(keys::kLetterFrequencyGuide) || level < 16 ||
                        !SharedState::state().hintToolsTestOn ||
                        (prefs().HasKey(keys::kLetterFrequencyTest) && prefs().GetInt(keys::kLetterFrequencyTest) == 0);
  letterCountsEnabled = !disabled;
  drawLetterCountsButton(disabled);
}

void MainLevelBoard::drawLetterCountsButton(bool disabled) {
  if (auto& fn = boardHooks().drawLetterCountsButton) fn(disabled);
}

// The offer is closed before anything else, on both paths. During its tutorial the purchase goes
// to the tutorial's hook, and the board's normal purchase is not run.
void MainLevelBoard::buyLetterCounts() {
  letterCountsEnabled = false;
  auto& h = boardHooks();
  if (h.letterFrequencyTutorialRunning && h.letterFrequencyTutorialRunning()) {
    playSound(0);
    playSound(10);
    if (h.letterFrequencyTutorialBuy) h.letterFrequencyTutorialBuy();
    return;
  }
  PuzzleBoard::buyLetterCounts();
}

void MainLevelBoard::showLevelComplete() {
  if (auto& fn = boardHooks().openLevelComplete) fn();
}

// Storing the level number lets countLettersLeft() show the counts again when the same level is
// reopened.
void MainLevelBoard::onLetterCountsBought() { prefs().SetInt(keys::kLetterFrequencyLevel, SharedState::state().level); }
void MainLevelBoard::afterLetterCountsBought() { setLetterCountsBought(true, true); }

// Only a level equal to the frontier counts as newly finished: with a frontier of 5, finishing 5
// stores 6, while replaying 3 leaves it alone. The frontier is read and advanced here, so a second
// call for the same level takes the other branch. A skip does all of this too, but without the
// interstitial.
void MainLevelBoard::finishLevel(bool skipped) {
  auto& h = boardHooks();
  // The dictionary's copy is taken in reverse order, so the last entry of foundWords comes first.
  foundWordsForDictionary.assign(foundWords.rbegin(), foundWords.rend());
  if (h.frogReport) h.frogReport();
  if (!replaying) prefs().DeleteKey(SharedState::foundWordsKey());
  prefs().DeleteKey(keys::kSkipLevelCount);
  h.packFinished = false;
  const int level = SharedState::state().level;
  if (level == prefs().GetInt(SharedState::finishedLevelsKey())) {
    h.newLevelFinished = true;
    prefs().SetInt(SharedState::finishedLevelsKey(), saturating::add(level, 1));
    StoredState::countCompletedLevel();
    if (h.statisticsLevelComplete) h.statisticsLevelComplete(level);
  } else {
    h.newLevelFinished = false;
  }
  if (PackCatalog::endsPack(level)) {
    h.packFinished = true;
    SharedState::state().pack = saturating::add(SharedState::state().pack, 1);
  }
  if (!skipped && h.afterLevelInterstitial) h.afterLevelInterstitial();
}

}  // namespace game
