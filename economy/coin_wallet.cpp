#include "economy/coin_wallet.h"

#include <algorithm>
#include <cstdint>

#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "economy/fly_arc.h"
#include "economy/wallet_hooks.h"
#include "engine/tween.h"
#include "platform/prefs.h"

namespace game {

namespace {

eng::NodePtr defaultCoin() {
  auto n = eng::Node::create("jibiArc");
  n->size = {80, 80};
  n->setImage("Sprites/coin").raycastTarget = false;
  return n;
}

eng::NodePtr defaultGlow() {
  auto n = eng::Node::create("jinbiyun");
  n->size = {140, 140};
  n->setImage("Sprites/sparkle").raycastTarget = false;
  n->color = eng::Color::rgb(0xFFD23F);
  return n;
}

}  // namespace

CoinWallet::~CoinWallet() {
  if (single_ == this) single_ = nullptr;
}

int CoinWallet::stored() { return plat::Prefs::shared().GetInt(kTotalKey); }

void CoinWallet::store(int total) {
  auto& p = plat::Prefs::shared();
  p.SetInt(kTotalKey, total);
  p.Save();
}

int CoinWallet::coin() const { return stored(); }

void CoinWallet::setJinbinum(int total) {
  jb = total;
  store(total);
  show(jb);
}

// --- lifecycle ---

void CoinWallet::awake() {
  single_ = this;
  eng::Node* n = node();
  subinparent = n->siblingIndex();
  if (!n->group) n->group.emplace();
  if (jinbitext.expired())
    if (eng::Node* t = n->find("num")) jinbitext = t->ref();
  if (jibitran.expired())
    if (eng::Node* i = n->find("icon")) jibitran = i->ref();
  if (!jibiArc) jibiArc = defaultCoin;
  if (!jinbiyun) jinbiyun = defaultGlow;
  if (jb == -1) jb = stored();
  show(jb);
}

void CoinWallet::onEnable() {
  single_ = this;
  // Another counter or a restore may have changed the store while this one was away.
  jb = stored();
  show(jb);
}

void CoinWallet::onDestroy() {
  if (single_ == this) single_ = nullptr;
}

// --- immediate change ---

void CoinWallet::addcoin(int n) {
  if (n == 0) {
    jb = stored();
    show(jb);
    return;
  }
  jb = stored() + n;
  show(jb);
  store(jb);
  auto& h = walletHooks();
  if (h.isSpecial && jb < (h.toSpecialCoin ? h.toSpecialCoin() : 0)) h.isSpecial();
  if (n > 0) {
    SoundPlayer::playEffect(kCoinSound);
  } else if (h.coinsSpent) {
    h.coinsSpent(-n);
  }
}

void CoinWallet::bucAddcoin(int n) {
  if (CoinWallet* w = single_) {
    w->addcoin(n);
    return;
  }
  store(stored() + n);
  // Coins spent without a badge on screen still count for the quest of coins spent.
  if (n < 0 && walletHooks().coinsSpent) walletHooks().coinsSpent(-n);
}

// --- animated grant ---

int CoinWallet::coinCount(int num) {
  if (num <= 0) return 0;
  return std::min(num, kMaxCoins);
}

std::vector<int> CoinWallet::landingNumbers(int base, int num) {
  const int count = coinCount(num);
  std::vector<int> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int k = 1; k <= count; ++k) {
    if (k == count) {
      out.push_back(base + num);
    } else if (num >= kMaxCoins) {
      // base + k * (num / 10) as a real number, cut to an integer; exact in tenths.
      const std::int64_t tenths = static_cast<std::int64_t>(base) * 10 + static_cast<std::int64_t>(k) * num;
      out.push_back(static_cast<int>(tenths / 10));
    } else {
      out.push_back(base + k);
    }
  }
  return out;
}

void CoinWallet::addcoin(int num, eng::Node* parent, float delay, bool _Issub) {
  const int before = stored();
  store(before + num);
  Issub = _Issub;
  // A hidden badge is shown first, so that its animation can run at all.
  if (delay <= 0 || !node()->activeInHierarchy()) tuxian();
  else track(startRoutine(liftAfter(delay)));
  jb = before + num;
  auto& p = plat::Prefs::shared();
  p.SetInt(kGivenKey, p.GetInt(kGivenKey) + num);
  p.Save();
  // Under a hidden screen nothing can fly; the store already holds the new total.
  if (!node()->activeInHierarchy()) return;

  const eng::NodeRef from = parent ? parent->ref() : eng::NodeRef{};
  const std::vector<int> shows = landingNumbers(before, num);
  for (std::size_t i = 0; i < shows.size(); ++i) {
    const float startAt = delay + kCoinGap * static_cast<float>(i + 1);
    track(startRoutine(flyCoin(from, startAt, shows[i])));
  }

  track(startRoutine(settleAfter(delay + kCoinGap * static_cast<float>(shows.size()) + kSettleAfter)));
}

void CoinWallet::addcoin(int num, eng::Node* parent) {
  Issub = false;
  tuxian();
  if (!node()->activeInHierarchy()) return;
  const int count = coinCount(num);
  const eng::NodeRef from = parent ? parent->ref() : eng::NodeRef{};
  for (int k = 1; k <= count; ++k) track(startRoutine(flyCoin(from, kCoinGap * static_cast<float>(k), std::nullopt)));
}

eng::Routine CoinWallet::liftAfter(float delay) {
  co_await eng::wait(delay);
  tuxian();
}

eng::Routine CoinWallet::flyCoin(eng::NodeRef parent, float startAt, std::optional<int> shows) {
  co_await eng::wait(startAt);
  launchCoin(parent.lock().get());
  co_await eng::wait(kFlightTime);
  if (shows) show(*shows);
  SoundPlayer::playEffect(kCoinSound);
  playGlow();
  co_await eng::wait(kLandPause);
}

eng::Routine CoinWallet::settleAfter(float after) {
  co_await eng::wait(after);
  jb = stored();
  show(jb);
  if (!Issub) fuwei();
}

void CoinWallet::launchCoin(eng::Node* parent) {
  eng::Node* self = node();
  eng::Node* icon = jibitran.lock().get();
  eng::NodePtr c = jibiArc ? jibiArc() : defaultCoin();
  if (!c) c = defaultCoin();
  if (parent && !parent->destroyed()) {
    parent->addChild(c);
    c->scale = {1, 1};
    c->setWorldPosition(parent->worldPosition());
    c->setParent(self, true);
  } else {
    self->addChild(c);
    c->scale = {1, 1};
    c->setWorldPosition(icon ? icon->worldPosition() : self->worldPosition());
  }
  FlyArc* arc = c->getBehaviour<FlyArc>();
  if (!arc) arc = c->addBehaviour<FlyArc>();
  arc->end = icon ? icon->worldPosition() : self->worldPosition();
}

void CoinWallet::playGlow() {
  eng::Node* self = node();
  eng::NodePtr ring;
  while (!jibiyunarr.empty() && !ring) {
    ring = jibiyunarr.front().lock();
    jibiyunarr.erase(jibiyunarr.begin());
    if (ring && ring->destroyed()) ring.reset();
  }
  if (ring) {
    ring->color = {1, 1, 1, 1};
    ring->scale = {1, 1};
  } else {
    ring = jinbiyun ? jinbiyun() : defaultGlow();
    if (!ring) ring = defaultGlow();
    self->addChild(ring);
    if (eng::Node* icon = jibitran.lock().get()) {
      ring->anchor = icon->anchor;
      ring->position = icon->position;
    }
    ring->scale = {1, 1};
  }
  ring->setActive(true);
  eng::tween::fadeTo(ring.get(), 0.f, kGlowTime).ease(eng::Ease::Linear);
  const eng::NodeRef ref = ring->ref();
  const eng::NodeRef owner = self->ref();
  eng::tween::scaleTo(ring.get(), kGlowScale, kGlowTime).ease(eng::Ease::Linear).onComplete([ref, owner] {
    auto r = ref.lock();
    auto o = owner.lock();
    if (!r || !o) return;
    r->setActive(false);
    auto* w = o->getBehaviour<CoinWallet>();
    if (!w) return;
    for (auto& p : w->jibiyunarr)
      if (p.lock() == r) return;   // never pooled twice
    w->jibiyunarr.push_back(ref);
  });
}

// --- lifting ---

eng::GroupPart* CoinWallet::group() {
  eng::Node* n = node();
  if (!n->group) n->group.emplace();
  return &*n->group;
}

void CoinWallet::tuxian() {
  eng::Node* n = node();
  if (!n->activeSelf()) n->setActive(true);
  n->setAsLastSibling();
  eng::Node* mask = SharedState::zhepanl();
  if (!mask || mask->activeInHierarchy()) group()->interactable = false;
  SharedState::scjbSetposition(false);
}

void CoinWallet::fuwei() {
  node()->setSiblingIndex(subinparent);
  group()->interactable = true;
  SharedState::scjbSetposition(true);
}

void CoinWallet::AddFast() {
  // The pending lift, every coin routine and the pending settle: coins already in the air
  // still land (their arc movers run on), but they change nothing any more.
  std::vector<eng::RoutineHandle> hs;
  hs.swap(anims_);
  for (auto& h : hs) h.stop();
  fuwei();
  jb = stored();
  show(jb);
  group()->interactable = true;
}

void CoinWallet::scbtn() {
  if (auto& open = walletHooks().openShop) open(true);
}

// --- helpers ---

void CoinWallet::track(eng::RoutineHandle h) {
  anims_.erase(std::remove_if(anims_.begin(), anims_.end(), [](const eng::RoutineHandle& r) { return !r.running(); }),
               anims_.end());
  if (h.running()) anims_.push_back(h);
}

int CoinWallet::runningAnimations() const {
  return static_cast<int>(std::count_if(anims_.begin(), anims_.end(), [](const eng::RoutineHandle& r) { return r.running(); }));
}

void CoinWallet::show(int value) {
  if (auto t = jinbitext.lock()) t->setText(std::to_string(value));
}

std::string CoinWallet::shownText() const {
  auto t = jinbitext.lock();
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
  const eng::NodeRef ref = badge->ref();
  shop->setButton([ref] {
    if (auto b = ref.lock())
      if (auto* w = b->getBehaviour<CoinWallet>()) w->scbtn();
  });

  parent->addChild(badge);
  return badge->addBehaviour<CoinWallet>();
}

}  // namespace game
