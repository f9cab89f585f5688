#include "board/game_ctro_p.h"

#include "core/core_hooks.h"

#include <algorithm>

#include "board/board_hooks.h"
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
  if (ShareClass::guan == -1) {
    int n = prefs().GetInt(ShareClass::NOWL());
    const int total = ShareClass::Guannum();
    if (n >= total) n = total - 1;
    if (n < 0) n = 0;  // no levels, or a broken stored level
    ShareClass::guan = n;
    ReadChapter::packNow(ShareClass::guan);
  }
  if (ShareClass::guan != prefs().GetInt(ShareClass::NOWL())) prefs().DeleteKey("skiplevelnum4_4");
}

void gameCtroP::start() { initGame(); }

void gameCtroP::initGame() {
  GameScene::initGame();
  if (!initguanword()) {
    emptyLevel = true;
    return;
  }
  emptyLevel = false;
  keyReady(260);
  GameReady();
  initkeySyNum();
  if (vfnum == static_cast<int>(vstr.size())) {
    // Everything was restored: finish the level like one whose last word was just found.
    if (ownsBonusWords()) prefs().DeleteKey(ShareClass::EWKEY());
    markSolved();
    jiluJINdu();
    startRoutine(afterSeconds(1.f, this));
  }
}

bool gameCtroP::initguanword() {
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
  for (auto& w : vstr) {
    const int len = static_cast<int>(plat::text::length(w));
    wordLength.push_back(len);
    std::vector<Cell> cells;
    for (int i = 0; i < len; ++i) cells.push_back(std::make_shared<ValueParent>());
    valuearr.push_back(std::move(cells));
  }
  return true;
}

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

void gameCtroP::GameReady() {
  auto& h = boardHooks();
  if (h.resetHintIdle) h.resetHintIdle();
  sucflag = false;
  if (h.bonusPanelInit) h.bonusPanelInit();
  spWnum = -1;
  specialWord.clear();
  if (!(h.frogActive && h.frogActive())) initSpecal();
  initvf();
  if (h.chooseReminderWord) h.chooseReminderWord();
  hintPosition = point(0, 0);
}

void gameCtroP::initSpecal() {
  const int guan = ShareClass::guan;
  if (!(prefs().GetInt(ShareClass::SPELEVEL()) < guan)) return;
  if (guan < prefs().GetInt(ShareClass::FINISHNUM())) return;
  if (!ReadPuzzle::sW || ReadPuzzle::sW->empty()) return;
  for (int n = 0; n < static_cast<int>(vstr.size()); ++n) {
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
    prefs().SetInt(ShareClass::NOWL(), ShareClass::guan + 1);
    prefs().DeleteKey(ShareClass::FINISHWORD());
  } else {
    prefs().SetString(ShareClass::FINISHWORD(), progressString());
  }
}

void gameCtroP::setbeforSetValue(int n) {
  auto& h = boardHooks();
  if (h.closeSwipeTutorial && h.swipeTutorialRunning && h.swipeTutorialRunning()) h.closeSwipeTutorial();
  if (h.chooseReminderWord) h.chooseReminderWord();
  GameScene::setbeforSetValue(n);
  if (h.refreshHintFrame) h.refreshHintFrame();
  if (h.frogWordFinished) h.frogWordFinished();
}

void gameCtroP::initkeySyNum() {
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
  const bool disabled = flag || guan < prefs().GetInt("buykeyyd4_6") || guan < 16 ||
                        !ShareClass::isUseLfAndLH52Vs43 ||
                        (prefs().HasKey("letterfrequency5_2") && prefs().GetInt("letterfrequency5_2") == 0);
  buykeyEnabled = !disabled;
  if (auto& fn = boardHooks().drawBuyKeyButton) fn(disabled);
}

void gameCtroP::buykeybtn() {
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

void gameCtroP::buykeySuccess() { prefs().SetInt("buykeynumlevel4_6", ShareClass::guan); }
void gameCtroP::afterbuyKey() { keybuySet(true, true); }

void gameCtroP::success(bool skip) {
  auto& h = boardHooks();
  vstrFLevelDic.assign(vstrF.rbegin(), vstrF.rend());
  if (h.frogReport) h.frogReport();
  prefs().DeleteKey(ShareClass::FINISHWORD());
  prefs().DeleteKey("skiplevelnum4_4");
  h.pageFflag = false;
  const int guan = ShareClass::guan;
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
  if (!skip && h.afterLevelInterstitial) h.afterLevelInterstitial();
}

}  // namespace game
