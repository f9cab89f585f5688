/*
 * Runs a tutorial popup over the board. startIfDue asks due whether this level qualifies, records
 * the wheel and button in the shared State and opens the template; start then launches a routine
 * that lifts both nodes once they rest. freeBuy makes the guided purchase and hands over to
 * afterPurchase, which shows the first key and finally sets closable_. Closing and disabling both
 * clear running, and the lifted nodes are either put back or, when the screen itself is ending,
 * forgotten.
 */
#include "economy/bought_keys_guide.h"

#include "assets/sound_player.h"
#include "board/board_hooks.h"
#include "board/key_view.h"
#include "board/puzzle_board.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/engine.h"
#include "engine/tween.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "ui/guide_hand.h"

namespace game {

namespace {
plat::Prefs& prefs() { return plat::Prefs::shared(); }
std::string localizedText(const std::string& key) {
  auto* e = eng::Engine::get();
  return e ? e->strings().GetStringByKey(key, "") : std::string{};
}
}  // namespace

// The stored number has three states: absent before the first call, a start level while the guide
// is pending, and -1 once it has been used. A first call at level 12 stores 16 and one at level 20
// stores 25; that first call returns false in either case. While toolsTestOn is false the stored
// level stays as it is, so the guide remains pending.
bool BoughtKeysGuide::due(int level, bool toolsTestOn) {
  auto& p = prefs();
  if (!p.HasKey(keys::kLetterFrequencyGuide)) {
    p.SetInt(keys::kLetterFrequencyGuide, level < kFirstLevel ? kFirstLevel : level + kLevelsLater);
    return false;
  }
  const int from = p.GetInt(keys::kLetterFrequencyGuide);
  // The test from >= 0 shuts out the used mark; without it level >= -1 would hold at each later
  // level and the guide would come back.
  if (toolsTestOn && from >= 0 && level >= from) {
    p.SetInt(keys::kLetterFrequencyGuide, -1);
    return true;
  }
  return false;
}

bool BoughtKeysGuide::startIfDue(eng::Node* wheel, eng::Node* buyButton) {
  auto& s = state();
  s.running = false;
  if (!wheel || !buyButton) return false;
  if (!due(SharedState::state().level, SharedState::state().hintToolsTestOn)) return false;
  // State is filled before the popup opens because liftWhenStill takes the wheel, the button and
  // the running flag from it. If no popup of that name came up, running is taken back, so the
  // board's button does not stay in its free mode.
  s.running = true;
  s.wheel = wheel->ref();
  s.buyButton = buyButton->ref();
  Popup::openTemplate(kTemplate, 0, false);
  if (!Popup::popupNamed(kTemplate)) s.running = false;
  return s.running;
}

void BoughtKeysGuide::lift(eng::Node* n) { lifted_.lift(n, node()); }

void BoughtKeysGuide::start() {
  if (auto t = text.lock()) t->setText(localizedText("KeyFrequencyYd0"));
  if (auto c = closeArea.lock()) c->setActive(false);
  if (auto h = hand.lock()) h->setActive(false);
  startRoutine(liftWhenStill());
}

eng::Routine BoughtKeysGuide::liftWhenStill() {
  // At a level's set-up the board's entrance slides the wheel and the button in (the button
  // a little later); both are lifted once they stand still.
  co_await eng::wait(kEntranceTime);
  // The wait is bounded by kMostFramesToWait, so nodes that never come to rest are lifted where
  // they are after that many frames.
  for (int frame = 0; frame < kMostFramesToWait; ++frame) {
    auto wheel = state().wheel.lock();
    auto button = state().buyButton.lock();
    if (!wheel || !button) break;
    const eng::Vec2 w0 = wheel->worldPosition(), b0 = button->worldPosition();
    co_await eng::nextFrame();
    // The locked pointers keep the node objects in memory across the frame, but the nodes may have
    // been destroyed meanwhile, so that is asked before their positions are read again.
    if (wheel->destroyed() || button->destroyed()) co_return;
    const eng::Vec2 w1 = wheel->worldPosition(), b1 = button->worldPosition();
    if (w0.x == w1.x && w0.y == w1.y && b0.x == b1.x && b0.y == b1.y) break;
  }
  // The guide can be closed or disabled during the waits above, which clears running; lifting
  // after that would leave nodes above the mask with nothing to return them.
  if (!state().running) co_return;
  auto& s = state();
  auto button = s.buyButton.lock();
  if (auto wheel = s.wheel.lock()) {
    for (auto& k : wheel->children()) eng::tween::killAll(k.get(), true);
    lift(wheel.get());
  }
  if (button) {
    lift(button.get());
    if (eng::Node* price = button->find("Text"); price && price->activeSelf()) {
      price->setActive(false);
      // Only a price that was visible is remembered, so putBack does not reveal one that was
      // already hidden.
      price_ = price->ref();
    }
    if (auto badge = freeBadge.lock()) {
      badge->setParent(button.get(), false);
      badge->position = {0, -70};
      badge->setActive(true);
    }
  }
  if (auto h = hand.lock()) {
    h->setActive(true);
    h->setAsLastSibling();
    if (button) h->setWorldPosition(button->worldPosition() + eng::Vec2{-40, 60});
    pulseHand(*h);
  }
}

void BoughtKeysGuide::freeBuy() {
  auto& s = state();
  if (!s.running) return;
  // Clearing running first makes the purchase a single one: a second press returns at the check
  // above.
  s.running = false;
  if (auto h = hand.lock()) {
    eng::tween::killAll(h.get());
    h->scale = {1, 1};
    h->setActive(false);
  }
  PuzzleBoard* board = PuzzleBoard::current();
  if (board) board->onLetterCountsBought();
  if (auto b = bubble.lock()) b->setActive(false);
  if (auto& fly = boardHooks().flyLetterCountMarkers) fly();
  startRoutine(afterPurchase());
}

eng::Routine BoughtKeysGuide::afterPurchase() {
  co_await eng::wait(0.5f);
  if (PuzzleBoard* board = PuzzleBoard::current()) board->afterLetterCountsBought();
  // The badge was made a child of the button when lifted, so it returns to the popup before
  // putBack moves the button home.
  if (auto badge = freeBadge.lock(); badge && node()) {
    badge->setParent(node(), false);
    badge->setActive(false);
  }
  co_await eng::wait(0.4f);
  putBack();
  PuzzleBoard* board = PuzzleBoard::current();
  std::string letter;
  int count = 0;
  if (board && !board->keys.empty()) {
    auto& key = board->keys.front();
    letter = key->letter;
    count = key->lettersLeft;
    if (auto view = key->view.lock(); view && view->parent()) {
      firstKeyPlace_.lift(view.get(), node(), LiftedNodes::At::Top);
      if (auto* look = view->getBehaviour<KeyView>()) look->showGlow(true);
      firstKey_ = view;
    }
  }
  if (auto b = bubble.lock()) b->setActive(true);
  if (auto t = text.lock()) t->setText(plat::text::formatv(localizedText("KeyFrequencyYd1"), {letter, std::to_string(count)}));
  if (auto c = closeArea.lock()) c->setActive(true);
  // Set last, so the back key does nothing until the explanation with the letter count is on
  // screen.
  closable_ = true;
}

// Called after the purchase and again on closing or disabling; price_ and firstKey_ are reset here
// so that a repeated call leaves those nodes alone.
void BoughtKeysGuide::putBack() {
  if (auto p = price_.lock()) p->setActive(true);
  price_.reset();
  lifted_.putBack();
  if (auto badge = freeBadge.lock(); badge && node()) {
    badge->setParent(node(), false);
    badge->setActive(false);
  }
  if (auto view = firstKey_.lock()) {
    if (auto* look = view->getBehaviour<KeyView>()) look->showGlow(false);
    firstKeyPlace_.putBack();
  }
  firstKey_.reset();
  if (auto h = hand.lock()) eng::tween::killAll(h.get());
}

void BoughtKeysGuide::onBackKey() {
  if (closable_) closeGuide();
}

void BoughtKeysGuide::closeGuide() {
  SoundPlayer::playEffect(0);
  state().running = false;
  putBack();
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

void BoughtKeysGuide::onPopupDisable() {
  state().running = false;
  if (lifted_.screenEnding() || (firstKey_.lock() && firstKeyPlace_.screenEnding())) {
    lifted_.forget();
    firstKeyPlace_.forget();
    firstKey_.reset();
    return;
  }
  putBack();
}

}  // namespace game
