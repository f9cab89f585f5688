/*
 * Keeps the coin total in the preferences and shows it on a badge. The stored number is the
 * authority; total and the text are copies, read again when the badge is enabled and when an
 * animation settles. An animated grant stores the new total first, and the flying coins then only
 * move the displayed number towards it. The static functions work through the current wallet and,
 * where there is none, go straight to the store. Running routines are kept in anims_ so that
 * finishAnimations can cut them short.
 */
#include "economy/coin_wallet.h"

#include <algorithm>
#include <cstdint>

#include "assets/sound_player.h"
#include "core/coin_ledger.h"
#include "core/saturating.h"
#include "core/shared_state.h"
#include "economy/fly_arc.h"
#include "economy/wallet_hooks.h"
#include "engine/tween.h"
#include "platform/prefs.h"

namespace game {

namespace {

eng::NodePtr defaultCoin() { return buildFlyingIcon("jibiArc", 80, "Sprites/coin"); }

eng::NodePtr defaultGlow() {
  auto n = buildFlyingIcon("jinbiyun", 140, "Sprites/sparkle");
  n->color = eng::Color::rgb(0xFFD23F);
  return n;
}

}  // namespace

int CoinWallet::stored() { return plat::Prefs::shared().GetInt(keys::kTotalCoins); }

void CoinWallet::store(int newTotal) {
  auto& p = plat::Prefs::shared();
  // The old total is read before it is overwritten, since the ledger's commit takes both numbers.
  const int before = p.GetInt(keys::kTotalCoins);
  p.SetInt(keys::kTotalCoins, newTotal);
  // Commits the coins with their ledger record, then logs the change.
  CoinLedger::commit(before, newTotal);
}

int CoinWallet::coins() const { return stored(); }

// Sets an absolute total without the sound or the hooks that addCoins triggers.
void CoinWallet::setCoins(int newTotal) {
  total = newTotal;
  store(newTotal);
  show(total);
}

// --- lifecycle ---

void CoinWallet::awake() {
  makeCurrent();
  eng::Node* n = node();
  // lowerBadge returns the badge to this place among its siblings after a lift.
  siblingIndexAtWake = n->siblingIndex();
  if (!n->group) n->group.emplace();
  // References set beforehand are kept; otherwise the children are found by the names createBadge
  // gives them.
  if (numberText.expired())
    if (eng::Node* t = n->find("num")) numberText = t->ref();
  if (coinIcon.expired())
    if (eng::Node* i = n->find("icon")) coinIcon = i->ref();
  if (!coinBuilder) coinBuilder = defaultCoin;
  if (!glowBuilder) glowBuilder = defaultGlow;
  // A total of -1 means not loaded yet; another value set before waking is kept.
  if (total == -1) total = stored();
  show(total);
}

void CoinWallet::onEnable() {
  makeCurrent();
  // Without a shop (a run without the store) the badge's shop button is not shown.
  if (eng::Node* shop = node()->find("shop")) shop->setActive(static_cast<bool>(walletHooks().openShop));
  // Another counter or a restore may have changed the store while this one was away.
  total = stored();
  show(total);
}

void CoinWallet::onDestroy() { releaseCurrent(); }

// --- immediate change ---

void CoinWallet::addCoins(int amount) {
  // A change of zero only brings the badge in line with the store, without a sound, a ledger entry
  // or hooks.
  if (amount == 0) {
    total = stored();
    show(total);
    return;
  }
  // Adds to the stored number rather than to total, which may be stale if the store was changed
  // elsewhere. The sum saturates instead of wrapping.
  total = saturating::add(stored(), amount);
  show(total);
  store(total);
  auto& h = walletHooks();
  // Without a threshold hook the limit is 0, so a balance of zero or more does not bring up the
  // offer.
  if (h.considerSpecialOffer && total < (h.specialOfferThreshold ? h.specialOfferThreshold() : 0)) h.considerSpecialOffer();
  if (amount > 0) {
    SoundPlayer::playEffect(kCoinSound);
  } else if (h.coinsSpent) {
    // The hook receives a positive number: -30 is reported as 30. The saturating subtraction also
    // covers the smallest int, whose plain negation would overflow.
    h.coinsSpent(saturating::sub(0, amount));
  }
}

// --- through the current wallet ---

int CoinWallet::balance() {
  if (CoinWallet* w = current()) return w->coins();
  return stored();
}

void CoinWallet::changeCoins(int amount) {
  if (CoinWallet* w = current()) {
    w->addCoins(amount);
    return;
  }
  store(saturating::add(stored(), amount));
  // Coins spent without a badge on screen still count for the quest of coins spent.
  if (amount < 0 && walletHooks().coinsSpent) walletHooks().coinsSpent(saturating::sub(0, amount));
}

// Without a badge there is nothing to animate, so the amount is booked at once and from and delay
// are ignored.
void CoinWallet::grantCoins(int amount, eng::Node* from, float delay) {
  if (CoinWallet* w = current()) w->grantAnimated(amount, from, delay, false);
  else changeCoins(amount);
}

void CoinWallet::finishCurrentAnimations() {
  if (CoinWallet* w = current()) w->finishAnimations();
}

// --- animated grant ---

int CoinWallet::coinCount(int amount) {
  if (amount <= 0) return 0;
  return std::min(amount, kMaxCoins);
}

// Gives the number the badge shows as each coin lands. With base 100 and amount 3, and 3 below
// kMaxCoins, the coins show 101, 102 and 103. The last coin shows the exact new total, so rounding
// on the way leaves no remainder.
std::vector<int> CoinWallet::landingNumbers(int base, int amount) {
  const int count = coinCount(amount);
  std::vector<int> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int k = 1; k <= count; ++k) {
    if (k == count) {
      out.push_back(saturating::add(base, amount));
    } else if (amount >= kMaxCoins) {
      // base + k * (amount / 10) as a real number, cut to an integer; exact in tenths.
      const std::int64_t tenths = static_cast<std::int64_t>(base) * 10 + static_cast<std::int64_t>(k) * amount;
      // For base 100, amount 25 and the third coin the tenths are 1000 + 75 = 1075, shown as 107.
      // The 64-bit sum keeps base * 10 from overflowing before the result is clamped.
      out.push_back(saturating::clampToInt(tenths / 10));
    } else {
      out.push_back(saturating::add(base, k));
    }
  }
  return out;
}

void CoinWallet::grantAnimated(int amount, eng::Node* from, float delay, bool keepBadgeLifted) {
  const int before = stored();
  const int after = saturating::add(before, amount);
  // Stored before anything moves, so an animation that is stopped or never starts costs the player
  // no coins.
  store(after);
  keepLifted = keepBadgeLifted;
  // A hidden badge is shown first, so that its animation can run at all.
  if (delay <= 0 || !node()->activeInHierarchy()) liftBadge();
  else track(startRoutine(liftAfter(delay)));
  total = after;
  auto& p = plat::Prefs::shared();
  p.SetInt(keys::kCoinsGiven, saturating::add(p.GetInt(keys::kCoinsGiven), amount));
  p.Save();
  // Under a hidden screen nothing can fly; the store already holds the new total.
  if (!node()->activeInHierarchy()) return;

  // Held as a reference that can expire, because the source node may be gone by the time a delayed
  // coin sets off.
  const eng::NodeRef origin = from ? from->ref() : eng::NodeRef{};
  const std::vector<int> shows = landingNumbers(before, amount);
  for (std::size_t i = 0; i < shows.size(); ++i) {
    // Coins are numbered from 1, so the first leaves one gap after the delay and the third after
    // three gaps.
    const float startAt = delay + kCoinGap * static_cast<float>(i + 1);
    track(startRoutine(flyCoin(origin, startAt, shows[i])));
  }

  // Timed from the launch of the last coin; with no coins at all it still runs and brings the
  // badge back down unless keepLifted is set.
  track(startRoutine(settleAfter(delay + kCoinGap * static_cast<float>(shows.size()) + kSettleAfter)));
}

// Plays the flight without touching the store; passing no number leaves the text unchanged as
// coins land. No settle is scheduled here, so the badge comes down through one already pending or
// through finishAnimations.
void CoinWallet::flyCoinsOnly(int amount, eng::Node* from) {
  keepLifted = false;
  liftBadge();
  if (!node()->activeInHierarchy()) return;
  const int count = coinCount(amount);
  const eng::NodeRef origin = from ? from->ref() : eng::NodeRef{};
  for (int k = 1; k <= count; ++k) track(startRoutine(flyCoin(origin, kCoinGap * static_cast<float>(k), std::nullopt)));
}

eng::Routine CoinWallet::liftAfter(float delay) {
  co_await eng::wait(delay);
  liftBadge();
}

eng::Routine CoinWallet::flyCoin(eng::NodeRef from, float startAt, std::optional<int> shows) {
  co_await eng::wait(startAt);
  launchCoin(from.lock().get());
  co_await eng::wait(kFlightTime);
  if (shows) show(*shows);
  SoundPlayer::playEffect(kCoinSound);
  playGlow();
  // The extra pause keeps the routine counted by runningAnimations for a moment after landing.
  co_await eng::wait(kLandPause);
}

eng::Routine CoinWallet::settleAfter(float after) {
  co_await eng::wait(after);
  // Reads the store again instead of trusting the last number shown, which also picks up changes
  // made while the coins were flying.
  total = stored();
  show(total);
  if (!keepLifted) lowerBadge();
}

void CoinWallet::launchCoin(eng::Node* from) {
  eng::Node* self = node();
  eng::Node* icon = coinIcon.lock().get();
  // Without an icon the coins aim at the badge's own position.
  launchFlyingIcon(buildOr(coinBuilder, defaultCoin), from, self, icon ? icon->worldPosition() : self->worldPosition(),
                   true);
}

void CoinWallet::playGlow() {
  eng::Node* self = node();
  eng::NodePtr ring;
  // Takes finished rings from the front of the pool and discards those that have expired or been
  // destroyed, until one is usable or the pool is empty.
  while (!idleGlows.empty() && !ring) {
    ring = idleGlows.front().lock();
    idleGlows.erase(idleGlows.begin());
    if (ring && ring->destroyed()) ring.reset();
  }
  if (ring) {
    ring->color = {1, 1, 1, 1};
    ring->scale = {1, 1};
  } else {
    ring = buildOr(glowBuilder, defaultGlow);
    self->addChild(ring);
    if (eng::Node* icon = coinIcon.lock().get()) {
      ring->anchor = icon->anchor;
      ring->position = icon->position;
    }
    ring->scale = {1, 1};
  }
  ring->setActive(true);
  eng::tween::fadeTo(ring.get(), 0.f, kGlowTime).ease(eng::Ease::Linear);
  // The tween's callback holds only weak references, since the ring or the badge may be gone when
  // it completes; in that case it does nothing.
  const eng::NodeRef ref = ring->ref();
  const eng::NodeRef owner = self->ref();
  eng::tween::scaleTo(ring.get(), kGlowScale, kGlowTime).ease(eng::Ease::Linear).onComplete([ref, owner] {
    auto r = ref.lock();
    auto o = owner.lock();
    if (!r || !o) return;
    r->setActive(false);
    auto* w = o->getBehaviour<CoinWallet>();
    if (!w) return;
    for (auto& p : w->idleGlows)
      if (p.lock() == r) return;   // never pooled twice
    w->idleGlows.push_back(ref);
  });
}

// --- lifting ---

eng::GroupPart* CoinWallet::group() {
  eng::Node* n = node();
  if (!n->group) n->group.emplace();
  return &*n->group;
}

void CoinWallet::liftBadge() {
  eng::Node* n = node();
  if (!n->activeSelf()) n->setActive(true);
  n->setAsLastSibling();
  eng::Node* mask = SharedState::dimmingMask();
  // A missing mask is treated like a visible one: the lifted badge takes no input until lowerBadge
  // restores it.
  if (!mask || mask->activeInHierarchy()) group()->interactable = false;
  SharedState::moveCoinBadge(false);
}

void CoinWallet::lowerBadge() {
  node()->setSiblingIndex(siblingIndexAtWake);
  group()->interactable = true;
  SharedState::moveCoinBadge(true);
}

void CoinWallet::finishAnimations() {
  // The pending lift, every coin routine and the pending settle: coins already in the air
  // still land (their arc movers run on), but they change nothing any more.
  std::vector<eng::RoutineHandle> pending;
  // The list is emptied before the routines are stopped, so the member no longer holds them while
  // they end.
  pending.swap(anims_);
  for (auto& h : pending) h.stop();
  // Lowers the badge even when the grant asked to keep it lifted.
  lowerBadge();
  total = stored();
  show(total);
  group()->interactable = true;
}

void CoinWallet::shopButton() {
  if (auto& open = walletHooks().openShop) open(true);
}

// --- helpers ---

void CoinWallet::track(eng::RoutineHandle h) {
  // Finished handles are dropped whenever a new one arrives, so the list does not grow with each
  // grant. A routine that ended during its start is not added.
  anims_.erase(std::remove_if(anims_.begin(), anims_.end(), [](const eng::RoutineHandle& r) { return !r.running(); }),
               anims_.end());
  if (h.running()) anims_.push_back(h);
}

int CoinWallet::runningAnimations() const {
  // Counts rather than taking the list's size, because finished handles stay in it until the next
  // track call.
  return static_cast<int>(std::count_if(anims_.begin(), anims_.end(), [](const eng::RoutineHandle& r) { return r.running(); }));
}

void CoinWallet::show(int value) {
  if (auto t = numberText.lock()) t->setText(std::to_string(value));
}

std::string CoinWallet::shownText() const {
  auto t = numberText.lock();
  return t && t->text ? t->text->text : std::string{};
}

CoinWallet* CoinWallet::createBadge(eng::Node* parent, eng::Vec2 position) {
  auto badge = eng::Node::create("jinbi");
  badge->size = {330, 110};
  badge->position = position;
  badge->group.emplace();
  badge->setImage("Sprites/word_tile").sliced = true;
  badge->image->raycastTarget = false;

  auto icon = badge->addChild("icon");
  icon->size = {96, 96};
  icon->position = {-110, 0};
  icon->setImage("Sprites/coin").raycastTarget = false;

  auto num = badge->addChild("num");
  num->size = {160, 80};
  num->position = {10, 0};
  num->setText("0", 52).bold = true;

  auto shop = badge->addChild("shop");
  shop->size = {90, 90};
  shop->position = {125, 0};
  shop->setImage("Sprites/btn_shop");
  // The button belongs to the badge's own tree, so a strong pointer in its callback would make the
  // badge keep itself alive.
  const eng::NodeRef ref = badge->ref();
  shop->setButton([ref] {
    if (auto b = ref.lock())
      if (auto* w = b->getBehaviour<CoinWallet>()) w->shopButton();
  });

  parent->addChild(badge);
  // Added last, so the children and the parent are in place before the behaviour looks for them.
  return badge->addBehaviour<CoinWallet>();
}

}  // namespace game
