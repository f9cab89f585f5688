/*
 * Runs a main level from picking its number to recording its completion. initGame reads the
 * puzzle, makes cells and keys, restores saved words, then offers tutorials and popups, or
 * finishes at once when the restore completed the level. ShareClass::guan is the 0-based level in
 * play, while the stored NOWL and FINISHNUM values say which level the saved words belong to and
 * how far the player has got. Most outside effects go through hooks that may be unset, so they are
 * tested before the call.
 */
#include "board/game_ctro_p.h"

#include "core/core_hooks.h"

#include <algorithm>

#include "assets/my_sprite.h"
#include "board/board_hooks.h"
#include "board/main_level_hooks.h"
#include "core/game_data.h"
#include "core/level_line.h"
#include "core/read_chapter.h"
#include "core/read_puzzle.h"
#include "core/share_class.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace {

plat::Prefs& prefs() { return plat::Prefs::shared(); }

// Keeps a plain pointer across the wait, so the board must outlive it; initGame starts this
// routine on that same board.
eng::Routine afterSeconds(float s, gameCtroP* board) {
  co_await eng::wait(s);
  board->BeforSuccess();
}

}  // namespace

void gameCtroP::wakeinit() {
  if (auto& fn = boardHooks().resetCombo) fn();
  if (ShareClass::isDayGame) {
    setEnabled(false);
    return;
  }
  single = this;
  // Only -1 takes the level from storage; a level already chosen is kept. With 200 levels a stored
  // 200 becomes 199, and with none the result -1 is raised to 0.
  if (ShareClass::guan == -1) {
    int n = prefs().GetInt(ShareClass::NOWL());
    const int total = ShareClass::Guannum();
    if (n >= total) n = total - 1;
    if (n < 0) n = 0;  // no levels, or a broken stored level
    ShareClass::guan = n;
    ReadChapter::packNow(ShareClass::guan);
  }
  // This stored value is kept only when the opened level is the stored one; opening another level
  // drops it.
  if (ShareClass::guan != prefs().GetInt(ShareClass::NOWL())) prefs().DeleteKey("skiplevelnum4_4");
}

void gameCtroP::start() {
  // The letter images of the current language, before the first keys and cells show.
  MySprite::initKeySprites();
  startRoutine(preloadPopups());
  initGame();
}

eng::Routine gameCtroP::preloadPopups() {
  // The wait lets start() go on to initGame before popup loading begins.
  co_await eng::wait(0.2f);
  auto& m = mainLevelHooks();
  if (!m.preloadPopup) co_return;
  m.preloadPopup("Help");
  if (ShareClass::languenow == 0 && prefs().GetInt("wordtest5_1") == 0) m.preloadPopup("DictionaryPanl");
  if (m.ratingType && m.ratingType() != -1) m.preloadPopup("Rate");
  if (prefs().GetInt("hsales") == 0) {
    m.preloadPopup("FreePanl");
    m.preloadPopup("LevelSpecial");
  }
}

void gameCtroP::initGame() {
  GameScene::initGame();
  // A level that can't be read stops here, before keys, progress or hooks are touched, and
  // emptyLevel records it.
  if (!initguanword()) {
    emptyLevel = true;
    return;
  }
  emptyLevel = false;
  // The keys must exist before initkeySyNum, which sets the badge on each, and GameReady must come
  // before the vfnum test because it restores the saved words.
  keyReady(260);
  GameReady();
  initkeySyNum();
  if (auto& fn = mainLevelHooks().hintEffectSize) fn(Vsize);
  if (vfnum == static_cast<int>(vstr.size())) {
    // Everything was restored: finish the level like one whose last word was just found.
    if (ownsBonusWords()) prefs().DeleteKey(ShareClass::EWKEY());
    // The solved state is marked before jiluJINdu, which looks at sucflag to store either the next
    // level number or the words found so far.
    markSolved();
    jiluJINdu();
    startRoutine(afterSeconds(1.f, this));
    return;
  }
  auto& m = mainLevelHooks();
  // The number is 0-based, so this is the level titled 32.
  if (ShareClass::guan == 31 && m.dailyChallengeTutorial) m.dailyChallengeTutorial();
  arrangeHintTools();
  if (prefs().GetInt(ShareClass::FINISHNUM()) <= 0 && !prefs().HasKey("huaciyd") && m.openSwipeTutorial)
    m.openSwipeTutorial();
}

bool gameCtroP::initguanword() {
  // Cleared before reading, so a failed read leaves no words or cells of the previous level
  // behind.
  vstr.clear();
  wordLength.clear();
  valuearr.clear();
  if (!ReadPuzzle::readGuan(ShareClass::guan)) return false;
  LevelLine line = LevelLine::parse(ReadPuzzle::puzzleW);
  if (line.words.empty()) {
    eng::log::warn("level " + std::to_string(ShareClass::guan + 1) + " has no words; nothing to play");
    return false;
  }
  vstr = line.words;
  // Level index 4 shows as "Level 5", or just "5" when the string table has no entry. The title
  // keeps its own font size if it has text, else takes 64.
  if (auto t = title.lock()) {
    std::string level;
    if (auto* e = eng::Engine::get()) level = e->strings().GetStringByKey("Level", "");
    t->setText(level.empty() ? std::to_string(ShareClass::guan + 1) : level + " " + std::to_string(ShareClass::guan + 1),
               t->text ? t->text->fontSize : 64);
  }
  auto& m = mainLevelHooks();
  const int letters = static_cast<int>(plat::text::length(line.letters));
  if (m.statisticsWordLength) m.statisticsWordLength(letters);
  if (m.skipInit) m.skipInit(letters, static_cast<int>(line.words.size()));
  for (auto& w : vstr) {
    const int len = static_cast<int>(plat::text::length(w));
    wordLength.push_back(len);
    std::vector<Cell> cells;
    // Each word gets cells of its own; unlike in the daily crossword, none are shared between
    // words.
    for (int i = 0; i < len; ++i) cells.push_back(std::make_shared<ValueParent>());
    valuearr.push_back(std::move(cells));
  }
  return true;
}

// Parses the puzzle text again, so initguanword must have read the level first.
void gameCtroP::pandkey() {
  LevelLine line = LevelLine::parse(ReadPuzzle::puzzleW);
  testkey = line.letters;
  keylist4_6 = line.wheelLetters;
}

void gameCtroP::keyReady(float) {
  pandkey();
  keylist.clear();
  KeyParent::keynum = static_cast<int>(keylist4_6.size());
  for (auto& l : keylist4_6) {
    auto k = std::make_shared<KeyParent>();
    k->letter = l;
    keylist.push_back(k);
  }
}

// The order matters: the special word is looked up before the restore in initvf, and the reminder
// is chosen after it, so that restored words aren't suggested again.
void gameCtroP::GameReady() {
  auto& h = boardHooks();
  initQuest();
  if (h.resetHintIdle) h.resetHintIdle();
  sucflag = false;
  if (h.bonusPanelInit) h.bonusPanelInit();
  spWnum = -1;
  specialWord.clear();
  // An active frog rules out the special word, which then keeps its reset values of -1 and an
  // empty string.
  if (!(h.frogActive && h.frogActive())) {
    initSpecal();
    if (auto& fn = mainLevelHooks().frogNotPlay) fn();
  }
  initvf();
  initGtj();
  chooseReminder();
  hintPosition = point(0, 0);
}

// Runs only for language 0. The weekend panel is removed both when no quest is running and when
// the running check is unset.
void gameCtroP::initQuest() {
  if (ShareClass::languenow != 0) return;
  auto& m = mainLevelHooks();
  if (m.questReceiveForLevel) m.questReceiveForLevel();
  if (m.weekendQuestRunning && m.weekendQuestRunning()) {
    if (m.weekendPanel) m.weekendPanel(canvas.lock().get());
  } else if (m.weekendPanelDestroy) {
    m.weekendPanelDestroy();
  }
}

// Shows at most one prompt from the chain below. Each ask returns true if its prompt took the
// turn, and || stops there: if openRate accepts, dailyChallengeCheck is never asked. An unset hook
// counts as declining.
void gameCtroP::initGtj() {
  auto& m = mainLevelHooks();
  auto& h = boardHooks();
  auto ask = [](const std::function<bool()>& fn) { return fn ? fn() : false; };
  bool frogTutorial = false;
  if (ask(h.frogActive)) {
    eng::Node* first = valuearr.empty() || valuearr[0].empty() ? nullptr : valuearr[0][0]->node();
    if (m.frogCreate) m.frogCreate(first, Vsize);
    if (!prefs().HasKey("4_3frogyd")) frogTutorial = ask(m.openFrogTutorial);
  }
  // Called even when the frog tutorial has opened, because the hint tools need setting up either
  // way; the flag tells them about it.
  const bool mulTutorial = h.hintToolInit ? h.hintToolInit(frogTutorial) : false;
  if (frogTutorial || mulTutorial || ask(m.mulTutorialRunning)) return;
  if (ask(m.letterFrequencyGuide)) return;
  if (ask(m.openRate) || ask(m.dailyChallengeCheck) || ask(m.levelSpecial) || ask(m.normalTwenty)) return;
  ask(m.luckTime);
}

// Judges a word by its first cell alone, so a word with only later letters opened is still
// offered. Returns an empty string once no word qualifies.
std::string gameCtroP::GenxingTuisWord() const {
  for (std::size_t n = 0; n < valuearr.size() && n < vstr.size(); ++n) {
    if (valuearr[n].empty()) continue;
    const int t = valuearr[n].front()->Vtype;
    if (t != ValueParent::kSolved && t != ValueParent::kFlying) return vstr[n];
  }
  return {};
}

void gameCtroP::chooseReminder() {
  if (auto& fn = mainLevelHooks().reminderWord) fn(GenxingTuisWord());
  if (auto& fn = boardHooks().chooseReminderWord) fn();
}

void gameCtroP::CiJieshi(int n) {
  if (!isValidIndex(n, static_cast<int>(vstr.size())) || !isValidIndex(n, static_cast<int>(valuearr.size()))) return;
  auto& m = mainLevelHooks();
  auto& h = boardHooks();
  // With a popup open, a tap on a word counts only while "Dicyd" is on top; the purchase then gets
  // an empty list instead of the positions of unopened cells.
  if (h.popupOpen && h.popupOpen()) {
    if (m.topPopupName && m.topPopupName() == "Dicyd") {
      if (m.closeDictionaryTutorial) m.closeDictionaryTutorial();
      if (m.openMeaningPurchase) m.openMeaningPurchase(vstr[n], {});
    }
    return;
  }
  // Holds the positions of the unopened cells: a five-letter word with letters 0 and 3 open gives
  // 1, 2, 4.
  std::vector<int> empty;
  for (int i = 0; i < static_cast<int>(valuearr[n].size()); ++i)
    if (valuearr[n][i]->Vtype == ValueParent::kEmpty) empty.push_back(i);
  if (m.openMeaningPurchase) m.openMeaningPurchase(vstr[n], empty);
}

void gameCtroP::skiplevel() {
  if (auto& fn = mainLevelHooks().frogNotPlay) fn();
  // Must run before guan is raised, since it records completion for the level being left. It may
  // set levelCflag, which is cleared again at the end.
  success(true);
  ShareClass::guan += 1;
  sucClear();
  prefs().SetInt(ShareClass::NOWL(), ShareClass::guan);
  boardHooks().levelCflag = false;
}

void gameCtroP::initSpecal() {
  const int guan = ShareClass::guan;
  // The special word appears only when the stored SPELEVEL is below this level and the level isn't
  // finished yet. With SPELEVEL 11 and FINISHNUM 12, level 12 qualifies and level 11 does not.
  if (!(prefs().GetInt(ShareClass::SPELEVEL()) < guan)) return;
  if (guan < prefs().GetInt(ShareClass::FINISHNUM())) return;
  if (!ReadPuzzle::sW || ReadPuzzle::sW->empty()) return;
  for (int n = 0; n < static_cast<int>(vstr.size()); ++n) {
    // Case is ignored in the match, but specialWord keeps the puzzle's own spelling; spWnum is the
    // index to use for the board's word.
    if (plat::text::equalsIgnoreCase(vstr[n], *ReadPuzzle::sW)) {
      spWnum = n;
      specialWord = *ReadPuzzle::sW;
      return;
    }
  }
}

void gameCtroP::initvf() {
  vstrF.clear();
  vfnum = 0;
  const int guan = ShareClass::guan;
  // Compared before NOWL is overwritten below; the other way round the levels would always match,
  // and another level's words would be restored here.
  if (prefs().GetInt(ShareClass::NOWL()) == guan) {
    if (prefs().HasKey(ShareClass::FINISHWORD())) finishw(prefs().GetString(ShareClass::FINISHWORD()));
  } else {
    // The saved progress belongs to another level.
    prefs().DeleteKey(ShareClass::FINISHWORD());
  }
  prefs().SetInt(ShareClass::NOWL(), guan);
}

void gameCtroP::jiluJINdu() {
  if (valuearr.empty()) return;  // nothing is written before the cells exist
  if (sucflag) {
    // A solved level 7 stores 8 and drops its words, so the next session opens the following level
    // with no old progress.
    prefs().SetInt(ShareClass::NOWL(), ShareClass::guan + 1);
    prefs().DeleteKey(ShareClass::FINISHWORD());
  } else {
    prefs().SetString(ShareClass::FINISHWORD(), progressString());
  }
}

void gameCtroP::setbeforSetValue(int n) {
  auto& h = boardHooks();
  if (h.closeSwipeTutorial && h.swipeTutorialRunning && h.swipeTutorialRunning()) h.closeSwipeTutorial();
  // The reminder is picked before the base step, while the hint frame and frog hooks are told
  // after it.
  chooseReminder();
  GameScene::setbeforSetValue(n);
  if (h.refreshHintFrame) h.refreshHintFrame();
  if (h.frogWordFinished) h.frogWordFinished();
}

void gameCtroP::initkeySyNum() {
  // The purchase holds for one level. HasKey is tested as well because a missing number could read
  // as 0 and pass for a purchase on level 0; on any other level the record is deleted.
  if (prefs().GetInt("buykeynumlevel4_6") == ShareClass::guan && prefs().HasKey("buykeynumlevel4_6")) {
    GameScene::initkeySyNum();
    keybuySet(true, false);
  } else {
    prefs().DeleteKey("buykeynumlevel4_6");
    GameScene::initkeySyNum();
    keybuySet(false, false);
  }
}

void gameCtroP::keybuySet(bool flag, bool) {
  KeyParent::buykey = flag;
  for (auto& k : keylist) k->badgeShown = flag;
  const int guan = ShareClass::guan;
  // The button needs level index 16 or more, so index 15 is still disabled, and it stays off once
  // the badges are bought. A stored "letterfrequency5_2" of 0 also turns it off, while a missing
  // one does not.
  const bool disabled = flag || guan < prefs().GetInt("buykeyyd4_6") || guan < 16 ||
                        !ShareClass::isUseLfAndLH52Vs43 ||
                        (prefs().HasKey("letterfrequency5_2") && prefs().GetInt("letterfrequency5_2") == 0);
  buykeyEnabled = !disabled;
  buykeyDraw(disabled);
}

void gameCtroP::buykeyDraw(bool disabled) {
  if (auto& fn = boardHooks().drawBuyKeyButton) fn(disabled);
}

void gameCtroP::buykeybtn() {
  // Switched off before either path, and it stays off until keybuySet works it out again. During
  // the tutorial the sounds and hook replace the base class's purchase.
  buykeyEnabled = false;
  auto& h = boardHooks();
  if (h.letterFrequencyTutorialRunning && h.letterFrequencyTutorialRunning()) {
    playSound(0);
    playSound(10);
    if (h.letterFrequencyTutorialBuy) h.letterFrequencyTutorialBuy();
    return;
  }
  GameScene::buykeybtn();
}

void gameCtroP::ADfinish() {
  if (auto& fn = boardHooks().openLevelComplete) fn();
}

// Remembers the level of the purchase, so that initkeySyNum shows the badges again when the same
// level is reopened.
void gameCtroP::buykeySuccess() { prefs().SetInt("buykeynumlevel4_6", ShareClass::guan); }
void gameCtroP::afterbuyKey() { keybuySet(true, true); }

void gameCtroP::success(bool skip) {
  auto& h = boardHooks();
  // Copies the found words newest first, before the saved progress is deleted.
  vstrFLevelDic.assign(vstrF.rbegin(), vstrF.rend());
  if (h.frogReport) h.frogReport();
  prefs().DeleteKey(ShareClass::FINISHWORD());
  prefs().DeleteKey("skiplevelnum4_4");
  h.pageFflag = false;
  const int guan = ShareClass::guan;
  // Only the first unfinished level moves progress on: with FINISHNUM 7, finishing level 7 stores
  // 8 and raises the completed count, while replaying level 5 changes neither and leaves
  // levelCflag false.
  if (guan == prefs().GetInt(ShareClass::FINISHNUM())) {
    h.levelCflag = true;
    prefs().SetInt(ShareClass::FINISHNUM(), guan + 1);
    GameData::setCompleteLevelCount(GameData::CompleteLevelCount() + 1);
    if (h.statisticsLevelComplete) h.statisticsLevelComplete(guan);
  } else {
    h.levelCflag = false;
  }
  if (ReadChapter::packFinish(guan)) {
    h.pageFflag = true;
    ShareClass::Pack += 1;
  }
  // A skipped level never shows the interstitial.
  if (!skip && h.afterLevelInterstitial) h.afterLevelInterstitial();
}

}  // namespace game
