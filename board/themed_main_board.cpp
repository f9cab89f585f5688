#include "board/themed_main_board.h"

#include "board/board_hooks.h"
#include "board/board_view.h"
#include "board/key_view.h"
#include "core/shared_state.h"
#include "engine/tween.h"
#include "platform/prefs.h"

namespace game {

namespace {

plat::Prefs& prefs() { return plat::Prefs::shared(); }

void show(const eng::NodeRef& ref, bool on) {
  if (auto n = ref.lock()) n->setActive(on);
}

}  // namespace

BoardView* ThemedMainBoard::view() const {
  auto n = boardView.lock();
  return n ? n->getBehaviour<BoardView>() : nullptr;
}

void ThemedMainBoard::start() {
  MainLevelBoard::start();
  slideIn();
}

void ThemedMainBoard::slideIn() {
  for (int i = 0; i < kSlideCount; ++i) {
    auto n = animObj[static_cast<std::size_t>(i)].lock();
    if (!n) continue;
    const float x = kSlideX[static_cast<std::size_t>(i)];
    // Elements on the left come from the left, those on the right from the right; the middle
    // ones alternate.
    float from = x > 0 ? -kSlideFrom : (x < 0 ? kSlideFrom : (i % 2 == 0 ? -kSlideFrom : kSlideFrom));
    n->position.x = x + from;
    eng::tween::moveX(n.get(), x, kSlideTime).delay(kSlideDelay[static_cast<std::size_t>(i)]).ease(eng::Ease::OutQuad);
  }
}

void ThemedMainBoard::initGame() {
  // On the very first level, before the swipe tutorial has run, the keys stand in place.
  if (BoardView* v = view()) v->flyKeys = SharedState::guan != 0 || prefs().HasKey("huaciyd");
  outroDone_ = false;
  MainLevelBoard::initGame();
}

void ThemedMainBoard::arrangeHintTools() {
  show(buykeyobj, true);
  show(shangckeyobj, false);
  const int guan = SharedState::guan;
  if (prefs().HasKey("letterfrequency5_2") && prefs().GetInt("letterfrequency5_2") == 0 &&
      prefs().HasKey("letterhintsprice5_2") && prefs().GetInt("letterhintsprice5_2") != 0) {
    show(buykeyobj, false);
    show(mulhint_noLF, true);
    if (guan < 30) {
      show(hintbuyTextobj, false);
    } else if (auto tool = mulhint_noLF.lock()) {
      if (eng::Node* cover = tool->find("zheim")) cover->setActive(false);
    }
  }
  if (!SharedState::isUseLfAndLH52Vs43) {
    show(buykeyobj, false);
    show(mulhint_noLF, false);
    show(shangckeyobj, true);
  }
}

void ThemedMainBoard::buykeyDraw(bool disabled) {
  if (auto b = buykeyobj.lock())
    if (b->button) b->button->interactable = !disabled;
  auto cover = zheimobj.lock();
  if (cover) cover->setActive(disabled);
  if (SharedState::guan < 16) {
    show(keybuyTextobj, false);
    return;
  }
  if (prefs().HasKey("letterfrequency5_2") && prefs().GetInt("letterfrequency5_2") == 0) return;
  if (cover) {
    cover->setImage(buykeySpr).raycastTarget = false;
    cover->color = eng::Color{1, 1, 1, 0.35f};
  }
  const int stored = prefs().GetInt("letterfrequency5_2");
  auto& h = boardHooks();
  const int price = stored != 0 ? stored : (h.letterFrequencyPrice ? h.letterFrequencyPrice() : 0);
  if (auto t = LetterFrequencyCoinText.lock()) t->setText(std::to_string(price));
  show(keybuyTextobj, true);
}

void ThemedMainBoard::BeforSuccess() {
  KthemesArray.clear();
  if (BoardView* v = view()) KthemesArray = v->keyLooks();
  startRoutine(outro());
}

eng::Routine ThemedMainBoard::outro() {
  std::vector<eng::NodeRef> keys;
  for (KeyView* k : KthemesArray)
    if (k && k->node()) keys.push_back(k->node()->ref());
  co_await eng::nextFrame();
  for (auto& ref : keys) {
    auto n = ref.lock();
    if (!n) continue;
    if (!n->particles) n->particles.emplace().sprite = "Sprites/sparkle";
    n->particles->burst(10, 260, 0.6f, 18, eng::Color{1.f, 0.824f, 0.247f, 1}, 11);
    n->particles->burst(6, 160, 0.5f, 12, eng::Color{1, 1, 1, 1}, 5);
    auto seq = eng::tween::sequence(n.get());
    seq.append(eng::tween::scaleTo(n.get(), 1.05f, 0.2f));
    seq.append(eng::tween::scaleTo(n.get(), 0.01f, 0.1f));
  }
  co_await eng::wait(0.2f + 0.1f + 0.5f);
  outroDone_ = true;
  success(false);
}

}  // namespace game
