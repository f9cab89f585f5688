/*
 * Owns the offerwall service with its queue and joins it to the game's frame loop. linkOfferwall()
 * fills a listener, builds the service on the queue and keeps both in the game state; a hook at
 * the end of each frame moves the service's clock and drains the queue. The callbacks look up the
 * current Offerwall controller and call it, so one that finds no controller is dropped.
 */
#include "app/offerwall_link.h"

#include <memory>

#include "core/game_state.h"
#include "core/shared_state.h"
#include "economy/ad_director.h"
#include "economy/offerwall.h"
#include "economy/offerwall_box_popup.h"
#include "platform/main_thread_queue.h"
#include "ui/panel_parts.h"
#include "ui/popup.h"
#include "engine/behaviour.h"

namespace game {

namespace {

// Made in this order and destroyed in the reverse one: the service stops its thread before
// the queue it posts to goes away.
struct OfferwallStack {
  plat::MainThreadQueue queue;
  std::unique_ptr<plat::OfferwallService> service;
  ~OfferwallStack() {
    service.reset();
    queue.clear();
  }
};

struct OfferwallWiring {
  std::shared_ptr<OfferwallStack> stack;
};

template <class F>
auto toController(F call) {
  // The controller is looked up when the callback runs, not when it is made, since the listener is
  // filled before the Offerwall node is added.
  return [call](auto&&... args) {
    if (Offerwall* w = Offerwall::current()) call(*w, args...);
  };
}

// The test-mode button: opens the wall when its content is ready; out of the way while a
// popup is open.
class OfferwallTestButton : public eng::Behaviour {
 public:
  eng::NodeRef button;
  // This sits on the holder and hides only the child button; the holder stays active and can show
  // the button again once the popups close.
  void update(float) override {
    if (auto b = button.lock()) b->setActive(!Popup::anyOpen());
  }
};

void addTestButton(eng::Engine& engine) {
  eng::NodePtr holder = engine.persistentRoot()->addChild("TapjoyBtnTest");
  holder->anchor = {0, 1};
  holder->position = {150, -260};
  holder->size = {260, 90};
  eng::NodePtr b = panel::button(holder.get(), "offerwallbtn", "Sprites/btn_wide_blue", "Offerwall", {0, 0}, {260, 90}, [] {
    if (Offerwall* w = Offerwall::current()) w->openWall();
  }, 36);
  holder->addBehaviour<OfferwallTestButton>()->button = b->ref();
}

}  // namespace

plat::OfferwallService* offerwallService() {
  auto& s = gameState<OfferwallWiring>().stack;
  return s ? s->service.get() : nullptr;
}

void linkOfferwall(eng::Engine& engine, const plat::OfferwallSettings& settings, bool testButton) {
  auto stack = std::make_shared<OfferwallStack>();
  plat::OfferwallListener l;
  l.onConnectSuccess = toController([](Offerwall& w) { w.onConnected(); });
  l.onContentReady = toController([](Offerwall& w) { w.onContentReady(); });
  l.onContentDismiss = toController([](Offerwall& w) { w.onContentDismissed(); });
  l.onBalance = toController([](Offerwall& w, const std::string& c, int b) { w.onBalance(c, b); });
  l.onBalanceFailure = toController([](Offerwall& w, const std::string& e) { w.onBalanceFailed(e); });
  l.onSpend = toController([](Offerwall& w, const std::string& id, const std::string& c, int b) { w.onSpent(id, c, b); });
  l.onSpendFailure = toController([](Offerwall& w, const std::string& id, const std::string& e) { w.onSpendFailed(id, e); });
  stack->service = std::make_unique<plat::OfferwallService>(settings, stack->queue, std::move(l));
  gameState<OfferwallWiring>().stack = stack;

  std::weak_ptr<OfferwallStack> weak = stack;
  // The hook holds the stack weakly: the game state stays its owner, and once that lets go the
  // hook does nothing.
  engine.addEndOfFrameHook([weak] {
    auto s = weak.lock();
    auto* e = eng::Engine::get();
    if (!s || !e) return;
    // The clock moves first, so calls already posted by the end of that step run in this same
    // frame.
    s->service->advanceClock(e->unscaledTimePrecise());
    s->queue.drain();
  });

  auto node = engine.persistentRoot()->addChild(Offerwall::kNodeName);
  node->addBehaviour<Offerwall>()->attach(*stack->service);
  registerOfferwallBoxPopup();
  AdDirector::state().returnAdSuppressed = [] { return Offerwall::contentOpen(); };
  if (testButton) addTestButton(engine);
}

}  // namespace game
