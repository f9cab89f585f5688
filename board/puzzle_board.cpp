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

int fingers() {
  auto* e = eng::Engine::get();
  return e ? e->input().touchCount() : 0;
}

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

void PuzzleBoard::awake() { wakeinit(); }

void PuzzleBoard::onEnable() {
  afterInter_ = eng::Subscription<>(SharedState::OnNeedOpenFinishAfterInter, [this] { startSuccesstor(); });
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
  if (in.backPressed() && in.touchCount() == 0 && !covered) {
    bool popupTookIt = h.routeBackToPopup && h.routeBackToPopup();
    if (!popupTookIt && !sucflag) Pausebtn();
  }
  if (in.fingerDownThisFrame() && !covered) WheelKey::state().fingerDown = true;
  if (in.fingerUpThisFrame()) {
    WheelKey::state().fingerDown = false;
    eng::Node* mask = SharedState::zhepanl();
    bool maskShown = mask && mask->activeInHierarchy();
    if (!maskShown || (h.swipeTutorialRunning && h.swipeTutorialRunning())) {
      panduan();
    } else {
      clearSelection();
      xText.empty();
      xText.hide();
    }
  }
}

void PuzzleBoard::onPause(bool paused) {
  if (!paused) panduan();  // a swipe cut off by the pause is judged on return
}

// --- judging ---

void PuzzleBoard::clearSelection() {
  for (auto& k : keylist) k->selected = false;
}

bool PuzzleBoard::isFound(const std::string& w) const {
  return std::find(vstrF.begin(), vstrF.end(), w) != vstrF.end();
}

GridCell* PuzzleBoard::cellAt(int row, int col) const {
  if (row < 0 || row >= static_cast<int>(valuearr.size())) return nullptr;
  const auto& cells = valuearr[row];
  if (col < 0 || col >= static_cast<int>(cells.size())) return nullptr;
  return cells[col].get();
}

void PuzzleBoard::markSolved() {
  sucflag = true;
  SharedState::zhepanlset(true);
  if (eng::Node* mask = SharedState::zhepanl()) mask->color = eng::Color{0, 0, 0, 0.0001f};
}

void PuzzleBoard::shakeCells(int n) {
  for (auto& cell : valuearr[n]) {
    eng::Node* node = cell->node();
    if (!node) continue;
    eng::tween::killAll(node);
    node->position = cell->layoutPosition;
    const float x = cell->layoutPosition.x;
    auto seq = eng::tween::sequence(node);
    seq.append(eng::tween::moveX(node, x - 10, 0.1f));
    seq.append(eng::tween::moveX(node, x + 10, 0.1f));
    seq.loops(2, eng::LoopType::Yoyo);
    eng::NodeRef ref = node->ref();
    seq.onComplete([ref, x] {
      if (auto n = ref.lock()) n->position.x = x;
    });
  }
}

void PuzzleBoard::panduan() {
  auto& h = boardHooks();
  clearSelection();
  auto& prefs = plat::Prefs::shared();
  const BonusWordLists bonus = h.bonusWords ? h.bonusWords() : BonusWordLists{};
  const WordJudgeInput input{
      .levelWords = vstr,
      .wordLengths = wordLength,
      .foundWords = vstrF,
      .bonusWords = bonus.words,
      .foundBonusWords = bonus.found,
      .hintTutorialDue = !prefs.HasKey("hintyd") && prefs.GetInt(SharedState::FINISHNUM()) > 1,
      .swipeTutorialRunning = h.swipeTutorialRunning && h.swipeTutorialRunning(),
  };
  const std::string spelled = xText.text();
  applyJudgement(judgeWord(input, spelled), spelled);
}

void PuzzleBoard::applyJudgement(const WordJudgement& verdict, const std::string& s) {
  auto& h = boardHooks();
  switch (verdict.verdict) {
    case WordVerdict::Nothing:
      return;
    case WordVerdict::TooShort:
      xText.empty();
      xText.hide();
      return;
    case WordVerdict::GridWordAgain:
      sound(8);
      if (!verdict.rows.empty()) shakeCells(verdict.rows.front());
      break;
    case WordVerdict::GridWord:
      for (int n : verdict.rows) {
        vstrF.push_back(s);
        zhengque(n);
        valueArrf();
        if (vstrF.size() == vstr.size()) {
          markSolved();
          jiluJINdu();
        } else if (h.dictionaryTutorialWantsTarget && h.dictionaryTutorialWantsTarget()) {
          h.dictionaryTutorialTarget(n);
        }
      }
      break;
    case WordVerdict::NewBonusWord: {
      if (h.recordBonusWord) h.recordBonusWord(s);
      sound(9);
      xText.sendToBonus();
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

  if (verdict.rejected() && !verdict.hintTutorial) {
    xText.shake();
    return;
  }
  if (verdict.rejected() && h.openHintTutorial) h.openHintTutorial();
  xText.hide();
  xText.empty();
}

void PuzzleBoard::zhengque(int n) {
  if (n < 0 || n >= static_cast<int>(valuearr.size())) return;
  auto& h = boardHooks();
  sound(5);
  if (h.praiseWord) h.praiseWord(n);
  std::vector<eng::Vec2> positions;
  for (auto& cell : valuearr[n]) {
    positions.push_back(cell->screenPosition());
    cell->Vtype = GridCell::kFlying;
  }
  xText.sendToCells(positions, 0.8f * Vsize / 100.f);
  startRoutine(setValue(n, false));
  jiluJINdu();
}

eng::Routine PuzzleBoard::setValue(int n, bool isHint) {
  if (n < 0 || n >= static_cast<int>(valuearr.size()) || n >= static_cast<int>(vstr.size())) co_return;
  const std::uint64_t serial = levelSerial_;
  setbeforSetValue(n);
  // Copies: the board may be cleared for the next level while this reveal still runs.
  const std::vector<Cell> cells = valuearr[n];
  const std::u32string letters = plat::text::toU32(vstr[n]);
  co_await eng::wait(isHint ? 0.5f : 0.3f);

  const std::size_t count = std::min(cells.size(), letters.size());
  for (std::size_t i = 0; i < count; ++i) {
    eng::Node* img = letterImage(*cells[i]);
    if (img) img->scale = img->scale * 0.8f;
    cells[i]->setValue(plat::text::toUtf8(letters[i]), GridCell::kSolved);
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
  if (n == spWnum && serial == levelSerial_) {
    const int reward = speNum(specialWord) * (h.specialWordCoins ? h.specialWordCoins() : 0);
    if (h.grantCoins) h.grantCoins(reward, cells.empty() ? nullptr : cells.front()->node());
    plat::Prefs::shared().SetInt(SharedState::SPELEVEL(), SharedState::guan);
    co_await eng::wait(reward >= 10 ? 1.5f : 0.5f + 0.1f * static_cast<float>(reward));
  }

  SharedState::isComboing = true;
  co_await eng::wait(1.f);
  if (auto& fn = boardHooks().openDictionaryTutorialIfDue) fn();
  co_await eng::wait(0.2f);

  if (serial != levelSerial_) co_return;  // the level was cleared meanwhile
  vfnum += 1;
  if (vfnum == static_cast<int>(vstr.size())) {
    if (ownsBonusWords()) plat::Prefs::shared().DeleteKey(SharedState::EWKEY());
    BeforSuccess();
  }
}

bool PuzzleBoard::ownsBonusWords() const {
  return SharedState::isDayGame || SharedState::guan >= plat::Prefs::shared().GetInt(SharedState::FINISHNUM());
}

int PuzzleBoard::speNum(const std::string& str) {
  const std::u32string s = plat::text::toU32(str);
  int n = 0;
  for (char32_t c : s)
    if (plat::text::toLower(c) == c) ++n;
  return n == 0 ? static_cast<int>(s.size()) : n;
}

bool PuzzleBoard::testcanf(const std::string& str) const {
  std::u32string pool = plat::text::toU32(testkey);
  for (char32_t c : plat::text::toU32(str)) {
    auto at = pool.find(c);
    if (at == std::u32string::npos) return false;
    pool.erase(at, 1);
  }
  return true;
}

// --- hints, shuffle, pause ---

void PuzzleBoard::hintbtn() {
  auto& h = boardHooks();
  auto& prefs = plat::Prefs::shared();
  sound(0);
  const int price = h.hintPrice ? h.hintPrice() : 0;
  if (fingers() > 1) return;
  const bool popup = h.popupOpen && h.popupOpen();
  const int coins = h.coins ? h.coins() : 0;
  if (coins < price && !popup && prefs.GetInt("luckhint4_4") <= 0) {
    if (h.openShop) h.openShop();
    return;
  }
  sound(0);
  sound(10);
  prefs.SetInt("hintyd", 1);

  // Column by column: first letters of every word (shortest words first), then second ...
  const int columns = static_cast<int>(keylist.size());
  const int rows = static_cast<int>(vstr.size());
  int tc = -1, tr = -1;
  for (int c = hintPosition.x; c < columns && tc < 0; ++c) {
    for (int r = hintPosition.y; r < rows; ++r) {
      GridCell* cell = cellAt(r, c);
      if (!cell) continue;  // a word shorter than c + 1
      if (cell->Vtype == GridCell::kEmpty) {
        tc = c;
        tr = r;
        break;
      }
      hintPosition.y = 0;
    }
  }
  if (tc < 0) return;  // every letter is open: nothing happens, nothing is paid
  hintPosition = GridPoint(tc, tr);

  if (popup) {
    if (h.closeTopPopup) h.closeTopPopup();  // the hint is then free
  } else {
    hintreport(tc, tr, wordLength.size() > static_cast<std::size_t>(tr) ? wordLength[tr] : 0);
    int luck = prefs.GetInt("luckhint4_4");
    if (luck > 0) {
      prefs.SetInt("luckhint4_4", luck - 1);
      if (h.refreshHintLabel) h.refreshHintLabel();
    } else if (h.spendCoins) {
      h.spendCoins(price);
    }
  }
  if (h.revealLetter) h.revealLetter(*this, tr, tc);
  else revealHintLetter(tr, tc);
}

void PuzzleBoard::revealHintLetter(int row, int col) {
  GridCell* cell = cellAt(row, col);
  if (!cell) return;
  if (cell->Vtype == GridCell::kEmpty) {
    std::u32string w = plat::text::toU32(vstr[row]);
    if (col < static_cast<int>(w.size())) cell->setValue(plat::text::toUtf8(w[col]), GridCell::kHinted);
  }
  for (int n = 0; n < static_cast<int>(vstr.size()); ++n) {
    if (isFound(vstr[n])) continue;
    bool allOpen = !valuearr[n].empty();
    for (auto& c : valuearr[n]) allOpen = allOpen && c->Vtype != GridCell::kEmpty;
    if (allOpen) acceptByHints(n);
  }
  jiluJINdu();
}

void PuzzleBoard::acceptByHints(int n) {
  vstrF.push_back(vstr[n]);
  for (auto& c : valuearr[n]) c->Vtype = GridCell::kFlying;
  startRoutine(setValue(n, true));
  if (vstrF.size() == vstr.size()) markSolved();
}

void PuzzleBoard::shuffle() {
  if (fingers() > 1) return;
  sound(0);
  sound(6);
  std::vector<WheelKey*> keys;
  for (auto& k : keylist) keys.push_back(k.get());
  if (auto& fn = boardHooks().shuffleWheel) fn(keys);
}

void PuzzleBoard::Pausebtn() {
  for (auto& k : keylist)
    if (k->selected) return;  // a swipe holds keys
  sound(0);
  auto& h = boardHooks();
  if (SharedState::isDayGame) {
    if (h.openDailyPause) h.openDailyPause();
  } else if (h.openPause) {
    h.openPause();
  }
}

// --- letter counts ---

void PuzzleBoard::initkeySyNum() {
  keysynum.clear();
  for (auto& w : vstr) {
    if (isFound(w)) continue;
    for (char32_t c : plat::text::toU32(w)) keysynum[plat::text::toUtf8(c)] += 1;
  }
  for (auto& k : keylist) {
    auto it = keysynum.find(k->letter);
    if (it != keysynum.end()) k->NuminG = it->second;
  }
  keysynum.clear();
}

void PuzzleBoard::GxKeySyforWord(const std::string& word) {
  for (char32_t c : plat::text::toU32(word)) {
    const std::string l = plat::text::toUtf8(c);
    for (auto& k : keylist)
      if (k->letter == l) k->NuminG -= 1;
  }
}

void PuzzleBoard::setbeforSetValue(int n) {
  if (n >= 0 && n < static_cast<int>(vstr.size())) GxKeySyforWord(vstr[n]);
}

void PuzzleBoard::buykeybtn() {
  auto& h = boardHooks();
  auto& prefs = plat::Prefs::shared();
  sound(0);
  int price = h.letterFrequencyPrice ? h.letterFrequencyPrice() : 0;
  if (prefs.HasKey("letterfrequency5_2") && prefs.GetInt("letterfrequency5_2") > 0)
    price = prefs.GetInt("letterfrequency5_2");
  if ((h.coins ? h.coins() : 0) < price) {
    if (h.openShop) h.openShop();
    buykeyEnabled = true;
    return;
  }
  sound(10);
  if (h.spendCoins) h.spendCoins(price);
  if (h.questAdd) h.questAdd("TotalLetter", 1);
  if (h.flyBuyKeyMarkers) h.flyBuyKeyMarkers();
  startRoutine(afterDelay(0.5f, [this] { afterbuyKey(); }));
  buykeySuccess();
}

// --- saving and restoring ---

std::string PuzzleBoard::progressString() const {
  std::string s = plat::text::join(vstrF, ",") + ";";
  for (int w = 0; w < static_cast<int>(vstr.size()); ++w) {
    if (!isFound(vstr[w])) {
      std::u32string word = plat::text::toU32(vstr[w]);
      for (int i = 0; i < static_cast<int>(word.size()); ++i) {
        GridCell* cell = cellAt(w, i);
        if (!cell || cell->Vtype == GridCell::kEmpty) word[i] = U'0';
      }
      s += plat::text::toUtf8(word);
    }
    s += ",";
  }
  return s;
}

void PuzzleBoard::finishw(const std::string& str) {
  if (str.empty()) return;
  auto parts = plat::text::split(str, ';');
  std::vector<std::string> found = parts.empty() ? std::vector<std::string>{} : plat::text::split(parts[0], ',');
  std::vector<std::string> items = parts.size() > 1 ? plat::text::split(parts[1], ',') : std::vector<std::string>{};
  for (int w = 0; w < static_cast<int>(vstr.size()); ++w) {
    if (std::find(found.begin(), found.end(), vstr[w]) != found.end()) {
      std::u32string word = plat::text::toU32(vstr[w]);
      for (int i = 0; i < static_cast<int>(word.size()); ++i)
        if (GridCell* cell = cellAt(w, i)) cell->setValue(plat::text::toUtf8(word[i]), GridCell::kSolved);
      if (!isFound(vstr[w])) vstrF.push_back(vstr[w]);
    } else if (w < static_cast<int>(items.size())) {
      initSetvalue(w, items[w]);
    }
  }
  // Only words of this board count; a string saved for another level cannot end this one.
  vfnum = 0;
  for (auto& w : vstr) vfnum += isFound(w) ? 1 : 0;
}

void PuzzleBoard::initSetvalue(int n, const std::string& item) {
  if (n < 0 || n >= static_cast<int>(vstr.size())) return;
  std::u32string word = plat::text::toU32(vstr[n]);
  std::u32string it = plat::text::toU32(item);
  const std::size_t count = std::min(word.size(), it.size());
  for (std::size_t j = 0; j < count; ++j) {
    if (it[j] != word[j]) continue;
    GridCell* cell = cellAt(n, static_cast<int>(j));
    if (cell && cell->Vtype == GridCell::kEmpty) cell->setValue(plat::text::toUtf8(word[j]), GridCell::kHinted);
  }
}

// --- level end ---

void PuzzleBoard::startSuccesstor() {
  if (loadfinish) return;
  loadfinish = true;
  ADfinish();
}

eng::Routine PuzzleBoard::jianc() {
  co_await eng::wait(2.f);
  gaevent("补救检测函数");
  auto& h = boardHooks();
  if (h.interstitialLoaded && h.interstitialLoaded() && !loadfinish) {
    gaevent("广告补救");
    loadfinish = true;
    ADfinish();
  }
}

void PuzzleBoard::sucClear() {
  auto& h = boardHooks();
  if (h.resetCombo) h.resetCombo();
  sucflag = true;
  if (h.bonusPanelClear) h.bonusPanelClear();
  vstrFLevelDic.clear();
  vstrF.clear();
  keylist.clear();
  valuearr.clear();
  wordLength.clear();
  vstr.clear();
  vfnum = 0;
  spWnum = -1;
  specialWord.clear();
  ++levelSerial_;
  initGame();
}

std::vector<std::string> PuzzleBoard::getvstrFLevelDic() const {
  std::vector<std::string> out = vstrFLevelDic;
  auto& h = boardHooks();
  const std::string w = h.dictionaryCurrentBuyword ? h.dictionaryCurrentBuyword() : std::string{};
  if (w.empty()) return out;
  auto it = std::find(out.begin(), out.end(), w);
  if (it != out.end() && it != out.begin()) std::iter_swap(out.begin(), it);
  return out;
}

}  // namespace game
