/*
 * Adds the screen's motion and the drawing of the hint tools to MainLevelBoard. start() runs the
 * base start and then the entrance slide, while setUpLevel() settles whether the keys fly before
 * it calls the base set-up. Once the words are all revealed, the key looks are collected and a
 * routine plays the outro on them, then calls finishLevel(). Nodes are reached through refs that
 * may be empty, and an empty one is skipped.
 */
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
    auto n = slidingParts[static_cast<std::size_t>(i)].lock();
    if (!n) continue;
    // Index 2 rests at 105 and starts at 105 - 1080 = -975; index 3 rests at -100 and starts at
    // 980. Among those resting at 0, even indices start at -1080 and odd ones at 1080.
    const float x = kSlideX[static_cast<std::size_t>(i)];
    // Elements on the left come from the left, those on the right from the right; the middle
    // ones alternate.
    float from = x > 0 ? -kSlideFrom : (x < 0 ? kSlideFrom : (i % 2 == 0 ? -kSlideFrom : kSlideFrom));
    // The offset is applied before the tween is made, so the element waits out its delay away from
    // its place.
    n->position.x = x + from;
    eng::tween::moveX(n.get(), x, kSlideTime).delay(kSlideDelay[static_cast<std::size_t>(i)]).ease(eng::Ease::OutQuad);
  }
}

void ThemedMainBoard::setUpLevel() {
  // On the very first level, before the swipe tutorial has run, the keys stand in place.
  if (BoardView* v = view()) v->flyKeys = SharedState::state().level != 0 || prefs().HasKey(keys::kSwipeGuide);
  // Cleared for each level, so outroDone() does not report the previous one.
  outroDone_ = false;
  MainLevelBoard::setUpLevel();
}

// Sets the default arrangement first, then lets the stored test values and last the
// hintToolsTestOn switch override it, so the order of the blocks matters.
void ThemedMainBoard::arrangeHintTools() {
  show(letterCountsButton, true);
  show(shopButton, false);
  const int level = SharedState::state().level;
  // The tools are swapped only when a 0 is stored for the frequency test and a non-zero value for
  // the price test. HasKey tells a stored 0 from a missing value, which keeps the default.
  if (prefs().HasKey(keys::kLetterFrequencyTest) && prefs().GetInt(keys::kLetterFrequencyTest) == 0 &&
      prefs().HasKey(keys::kLetterHintsPriceTest) && prefs().GetInt(keys::kLetterHintsPriceTest) != 0) {
    show(letterCountsButton, false);
    show(multiHintButton, true);
    // Below level 30 the price group is hidden; from level 30 on it is left alone and the tool's
    // cover is hidden instead.
    if (level < 30) {
      show(multiHintPriceGroup, false);
    } else if (auto tool = multiHintButton.lock()) {
      if (eng::Node* cover = tool->find("zheim")) cover->setActive(false);
    }
  }
  if (!SharedState::state().hintToolsTestOn) {
    show(letterCountsButton, false);
    show(multiHintButton, false);
    show(shopButton, true);
  }
}

void ThemedMainBoard::drawLetterCountsButton(bool disabled) {
  if (auto b = letterCountsButton.lock())
    if (b->button) b->button->interactable = !disabled;
  auto cover = letterCountsCover.lock();
  if (cover) cover->setActive(disabled);
  if (SharedState::state().level < 16) {
    show(letterCountsPriceGroup, false);
    return;
  }
  // With a stored 0 the cover's picture and the price group stay as they are.
  if (prefs().HasKey(keys::kLetterFrequencyTest) && prefs().GetInt(keys::kLetterFrequencyTest) == 0) return;
  if (cover) {
    cover->setImage(letterCountsCoverSprite).raycastTarget = false;
    cover->color = eng::Color{1, 1, 1, 0.35f};
  }
  // A stored 0 has returned above, so a 0 here means no stored value; the price then comes from
  // the hook, or is 0 without one.
  const int stored = prefs().GetInt(keys::kLetterFrequencyTest);
  auto& h = boardHooks();
  const int price = stored != 0 ? stored : (h.letterFrequencyPrice ? h.letterFrequencyPrice() : 0);
  if (auto t = letterCountsPriceText.lock()) t->setText(std::to_string(price));
  show(letterCountsPriceGroup, true);
}

void ThemedMainBoard::onAllWordsRevealed() {
  // Cleared first, so without a board view the outro runs with no keys and still finishes the
  // level.
  outroKeys.clear();
  if (BoardView* v = view()) outroKeys = v->keyLooks();
  startRoutine(outro());
}

eng::Routine ThemedMainBoard::outro() {
  // The key pointers become refs before the first wait, because a node may go away while the
  // routine is suspended; each ref is locked again afterwards.
  std::vector<eng::NodeRef> keys;
  for (KeyView* k : outroKeys)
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
  // The first 0.3 s cover the grow and shrink steps, and 0.5 s more pass before the level
  // finishes.
  co_await eng::wait(0.2f + 0.1f + 0.5f);
  // Set before the call, so code run by finishLevel() already sees outroDone() as true.
  outroDone_ = true;
  finishLevel(false);
}

}  // namespace game
