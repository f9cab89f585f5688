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
#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace {

plat::Prefs& prefs() { return plat::Prefs::shared(); }

eng::Routine afterSeconds(float s, MainLevelBoard* board) {
  co_await eng::wait(s);
  board->BeforSuccess();
}

}  // namespace

void MainLevelBoard::wakeinit() {
  if (auto& fn = boardHooks().resetCombo) fn();
  if (SharedState::isDayGame) {
    setEnabled(false);
    return;
  }
  makeCurrent();
  if (SharedState::guan == -1) {
    int n = prefs().GetInt(SharedState::NOWL());
    const int total = SharedState::Guannum();
    if (n >= total) n = total - 1;
    if (n < 0) n = 0;  // no levels, or a broken stored level
    SharedState::guan = n;
    PackCatalog::packNow(SharedState::guan);
  }
  if (SharedState::guan != prefs().GetInt(SharedState::NOWL())) prefs().DeleteKey("skiplevelnum4_4");
}

void MainLevelBoard::start() {
  // The letter images of the current language, before the first keys and cells show.
  ImageStore::initKeySprites();
  startRoutine(preloadPopups());
  initGame();
}

eng::Routine MainLevelBoard::preloadPopups() {
  co_await eng::wait(0.2f);
  auto& m = mainLevelHooks();
  if (!m.preloadPopup) co_return;
  m.preloadPopup("Help");
  if (SharedState::languenow == 0 && prefs().GetInt("wordtest5_1") == 0) m.preloadPopup("DictionaryPanl");
  if (m.ratingType && m.ratingType() != -1) m.preloadPopup("Rate");
  if (prefs().GetInt("hsales") == 0) {
    m.preloadPopup("FreePanl");
    m.preloadPopup("LevelSpecial");
  }
}

void MainLevelBoard::initGame() {
  PuzzleBoard::initGame();
  if (!initguanword()) {
    emptyLevel = true;
    return;
  }
  emptyLevel = false;
  keyReady(260);
  GameReady();
  initkeySyNum();
  if (auto& fn = mainLevelHooks().hintEffectSize) fn(Vsize);
  if (vfnum == static_cast<int>(vstr.size())) {
    // Everything was restored: finish the level like one whose last word was just found.
    if (ownsBonusWords()) prefs().DeleteKey(SharedState::EWKEY());
    markSolved();
    jiluJINdu();
    startRoutine(afterSeconds(1.f, this));
    return;
  }
  auto& m = mainLevelHooks();
  if (SharedState::guan == 31 && m.dailyChallengeTutorial) m.dailyChallengeTutorial();
  arrangeHintTools();
  if (prefs().GetInt(SharedState::FINISHNUM()) <= 0 && !prefs().HasKey("huaciyd") && m.openSwipeTutorial)
    m.openSwipeTutorial();
}

bool MainLevelBoard::initguanword() {
  vstr.clear();
  wordLength.clear();
  valuearr.clear();
  if (!LevelData::readGuan(SharedState::guan)) return false;
  LevelLine line = LevelLine::parse(LevelData::puzzleW);
  if (line.words.empty()) {
    eng::log::warn("board", "level " + std::to_string(SharedState::guan + 1) + " has no words; nothing to play");
    return false;
  }
  vstr = line.words;
  if (auto t = title.lock()) {
    std::string level;
    if (auto* e = eng::Engine::get()) level = e->strings().GetStringByKey("Level", "");
    t->setText(level.empty() ? std::to_string(SharedState::guan + 1) : level + " " + std::to_string(SharedState::guan + 1),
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
    for (int i = 0; i < len; ++i) cells.push_back(std::make_shared<GridCell>());
    valuearr.push_back(std::move(cells));
  }
  return true;
}

void MainLevelBoard::pandkey() {
  LevelLine line = LevelLine::parse(LevelData::puzzleW);
  testkey = line.letters;
  keylist4_6 = line.wheelLetters;
}

void MainLevelBoard::keyReady(float) {
  pandkey();
  keylist.clear();
  WheelKey::state().keyCount = static_cast<int>(keylist4_6.size());
  for (auto& l : keylist4_6) {
    auto k = std::make_shared<WheelKey>();
    k->letter = l;
    keylist.push_back(k);
  }
}

void MainLevelBoard::GameReady() {
  auto& h = boardHooks();
  initQuest();
  if (h.resetHintIdle) h.resetHintIdle();
  sucflag = false;
  if (h.bonusPanelInit) h.bonusPanelInit();
  spWnum = -1;
  specialWord.clear();
  if (!(h.frogActive && h.frogActive())) {
    initSpecal();
    if (auto& fn = mainLevelHooks().frogNotPlay) fn();
  }
  initvf();
  initGtj();
  chooseReminder();
  hintPosition = GridPoint(0, 0);
}

void MainLevelBoard::initQuest() {
  if (SharedState::languenow != 0) return;
  auto& m = mainLevelHooks();
  if (m.questReceiveForLevel) m.questReceiveForLevel();
  if (m.weekendQuestRunning && m.weekendQuestRunning()) {
    if (m.weekendPanel) m.weekendPanel(canvas.lock().get());
  } else if (m.weekendPanelDestroy) {
    m.weekendPanelDestroy();
  }
}

void MainLevelBoard::initGtj() {
  auto& m = mainLevelHooks();
  auto& h = boardHooks();
  auto ask = [](const std::function<bool()>& fn) { return fn ? fn() : false; };
  bool frogTutorial = false;
  if (ask(h.frogActive)) {
    eng::Node* first = valuearr.empty() || valuearr[0].empty() ? nullptr : valuearr[0][0]->node();
    if (m.frogCreate) m.frogCreate(first, Vsize);
    if (!prefs().HasKey("4_3frogyd")) frogTutorial = ask(m.openFrogTutorial);
  }
  const bool mulTutorial = h.hintToolInit ? h.hintToolInit(frogTutorial) : false;
  if (frogTutorial || mulTutorial || ask(m.mulTutorialRunning)) return;
  if (ask(m.letterFrequencyGuide)) return;
  if (ask(m.openRate) || ask(m.dailyChallengeCheck) || ask(m.levelSpecial) || ask(m.normalTwenty)) return;
  ask(m.luckTime);
}

std::string MainLevelBoard::GenxingTuisWord() const {
  for (std::size_t n = 0; n < valuearr.size() && n < vstr.size(); ++n) {
    if (valuearr[n].empty()) continue;
    const int t = valuearr[n].front()->Vtype;
    if (t != GridCell::kSolved && t != GridCell::kFlying) return vstr[n];
  }
  return {};
}

void MainLevelBoard::chooseReminder() {
  if (auto& fn = mainLevelHooks().reminderWord) fn(GenxingTuisWord());
  if (auto& fn = boardHooks().chooseReminderWord) fn();
}

void MainLevelBoard::CiJieshi(int n) {
  if (!isValidIndex(n, static_cast<int>(vstr.size())) || !isValidIndex(n, static_cast<int>(valuearr.size()))) return;
  auto& m = mainLevelHooks();
  auto& h = boardHooks();
  if (h.popupOpen && h.popupOpen()) {
    if (m.topPopupName && m.topPopupName() == "Dicyd") {
      if (m.closeDictionaryTutorial) m.closeDictionaryTutorial();
      if (m.openMeaningPurchase) m.openMeaningPurchase(vstr[n], {});
    }
    return;
  }
  std::vector<int> empty;
  for (int i = 0; i < static_cast<int>(valuearr[n].size()); ++i)
    if (valuearr[n][i]->Vtype == GridCell::kEmpty) empty.push_back(i);
  if (m.openMeaningPurchase) m.openMeaningPurchase(vstr[n], empty);
}

void MainLevelBoard::skiplevel() {
  if (auto& fn = mainLevelHooks().frogNotPlay) fn();
  success(true);
  SharedState::guan += 1;
  sucClear();
  prefs().SetInt(SharedState::NOWL(), SharedState::guan);
  boardHooks().levelCflag = false;
}

void MainLevelBoard::initSpecal() {
  const int guan = SharedState::guan;
  if (!(prefs().GetInt(SharedState::SPELEVEL()) < guan)) return;
  if (guan < prefs().GetInt(SharedState::FINISHNUM())) return;
  if (!LevelData::sW || LevelData::sW->empty()) return;
  for (int n = 0; n < static_cast<int>(vstr.size()); ++n) {
    if (plat::text::equalsIgnoreCase(vstr[n], *LevelData::sW)) {
      spWnum = n;
      specialWord = *LevelData::sW;
      return;
    }
  }
}

void MainLevelBoard::initvf() {
  vstrF.clear();
  vfnum = 0;
  const int guan = SharedState::guan;
  if (prefs().GetInt(SharedState::NOWL()) == guan) {
    if (prefs().HasKey(SharedState::FINISHWORD())) finishw(prefs().GetString(SharedState::FINISHWORD()));
  } else {
    // The saved progress belongs to another level.
    prefs().DeleteKey(SharedState::FINISHWORD());
  }
  prefs().SetInt(SharedState::NOWL(), guan);
}

void MainLevelBoard::jiluJINdu() {
  if (valuearr.empty()) return;  // nothing is written before the cells exist
  if (sucflag) {
    prefs().SetInt(SharedState::NOWL(), SharedState::guan + 1);
    prefs().DeleteKey(SharedState::FINISHWORD());
  } else {
    prefs().SetString(SharedState::FINISHWORD(), progressString());
  }
}

void MainLevelBoard::setbeforSetValue(int n) {
  auto& h = boardHooks();
  if (h.closeSwipeTutorial && h.swipeTutorialRunning && h.swipeTutorialRunning()) h.closeSwipeTutorial();
  chooseReminder();
  PuzzleBoard::setbeforSetValue(n);
  if (h.refreshHintFrame) h.refreshHintFrame();
  if (h.frogWordFinished) h.frogWordFinished();
}

void MainLevelBoard::initkeySyNum() {
  if (prefs().GetInt("buykeynumlevel4_6") == SharedState::guan && prefs().HasKey("buykeynumlevel4_6")) {
    PuzzleBoard::initkeySyNum();
    keybuySet(true, false);
  } else {
    prefs().DeleteKey("buykeynumlevel4_6");
    PuzzleBoard::initkeySyNum();
    keybuySet(false, false);
  }
}

void MainLevelBoard::keybuySet(bool flag, bool) {
  WheelKey::state().letterCountsBought = flag;
  for (auto& k : keylist) k->badgeShown = flag;
  const int guan = SharedState::guan;
  const bool disabled = flag || guan < prefs().GetInt("buykeyyd4_6") || guan < 16 ||
                        !SharedState::isUseLfAndLH52Vs43 ||
                        (prefs().HasKey("letterfrequency5_2") && prefs().GetInt("letterfrequency5_2") == 0);
  buykeyEnabled = !disabled;
  buykeyDraw(disabled);
}

void MainLevelBoard::buykeyDraw(bool disabled) {
  if (auto& fn = boardHooks().drawBuyKeyButton) fn(disabled);
}

void MainLevelBoard::buykeybtn() {
  buykeyEnabled = false;
  auto& h = boardHooks();
  if (h.letterFrequencyTutorialRunning && h.letterFrequencyTutorialRunning()) {
    playSound(0);
    playSound(10);
    if (h.letterFrequencyTutorialBuy) h.letterFrequencyTutorialBuy();
    return;
  }
  PuzzleBoard::buykeybtn();
}

void MainLevelBoard::ADfinish() {
  if (auto& fn = boardHooks().openLevelComplete) fn();
}

void MainLevelBoard::buykeySuccess() { prefs().SetInt("buykeynumlevel4_6", SharedState::guan); }
void MainLevelBoard::afterbuyKey() { keybuySet(true, true); }

void MainLevelBoard::success(bool skip) {
  auto& h = boardHooks();
  vstrFLevelDic.assign(vstrF.rbegin(), vstrF.rend());
  if (h.frogReport) h.frogReport();
  prefs().DeleteKey(SharedState::FINISHWORD());
  prefs().DeleteKey("skiplevelnum4_4");
  h.pageFflag = false;
  const int guan = SharedState::guan;
  if (guan == prefs().GetInt(SharedState::FINISHNUM())) {
    h.levelCflag = true;
    prefs().SetInt(SharedState::FINISHNUM(), guan + 1);
    StoredState::setCompleteLevelCount(StoredState::CompleteLevelCount() + 1);
    if (h.statisticsLevelComplete) h.statisticsLevelComplete(guan);
  } else {
    h.levelCflag = false;
  }
  if (PackCatalog::packFinish(guan)) {
    h.pageFflag = true;
    SharedState::Pack += 1;
  }
  if (!skip && h.afterLevelInterstitial) h.afterLevelInterstitial();
}

}  // namespace game
