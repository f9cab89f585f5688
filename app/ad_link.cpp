#include "app/ad_link.h"

#include <memory>

#include "board/board_hooks.h"
#include "build_settings.h"
#include "config/strategy_values.h"
#include "core/game_state.h"
#include "core/rewarded_video.h"
#include "core/shared_state.h"
#include "economy/ad_client.h"
#include "economy/ad_director.h"
#include "economy/coin_wallet.h"
#include "economy/free_coins_reward_popup.h"
#include "platform/main_thread_queue.h"
#include "platform/text.h"
#include "progress/level_complete_hooks.h"
#include "progress/level_complete_popup.h"
#include "ui/ad_card_screen.h"
#include "ui/popup.h"

namespace game {

namespace {

// Everything of the ad layer that lives as long as the game state, made in this order and
// destroyed in the reverse one: the client, then the library (which stops its thread), the
// screen and last the queue, so nothing is ever posted to something gone.
struct AdStack {
  plat::MainThreadQueue queue;
  std::shared_ptr<AdCardScreen> screen;
  std::unique_ptr<plat::AdService> library;
  std::unique_ptr<AdClient> client;
  ~AdStack() {
    client.reset();
    library.reset();
    queue.clear();
  }
};

struct AdWiring {
  std::shared_ptr<AdStack> stack;
};

AdDirector* director() { return AdDirector::current(); }

}  // namespace

AdClientSettings adClientSettingsFromBuild() {
  AdClientSettings s;
  s.domain = wg::build::kAdDomain;
  for (const auto& id : plat::text::split(wg::build::kAdTestDevices, ','))
    if (!id.empty()) s.testDevices.push_back(std::string(id));
  const auto units = plat::text::split(wg::build::kAdUnits, ',');
  std::string* fields[] = {&s.bannerUnit, &s.interstitialUnit, &s.rewardedUnit,
                           &s.mediationBannerUnit, &s.mediationInterstitialUnit, &s.mediationRewardedUnit};
  for (std::size_t i = 0; i < units.size() && i < std::size(fields); ++i) *fields[i] = std::string(units[i]);
  return s;
}

void linkAds(eng::Engine& engine, const plat::AdServiceSettings& settings) {
  auto stack = std::make_shared<AdStack>();
  stack->screen = std::make_shared<AdCardScreen>();
  stack->library = std::make_unique<plat::AdService>(settings, stack->queue, stack->screen);
  plat::AdService* library = stack->library.get();
  stack->screen->setCloser([library](int token, bool over) { library->cardClosed(token, over); });
  stack->client = std::make_unique<AdClient>(*stack->library, stack->queue, adClientSettingsFromBuild());
  gameState<AdWiring>().stack = stack;

  // Once a frame: the library's clock moves on (it does what is due), then what it posted runs.
  std::weak_ptr<AdStack> weak = stack;
  engine.addEndOfFrameHook([weak] {
    auto s = weak.lock();
    auto* e = eng::Engine::get();
    if (!s || !e) return;
    s->library->advanceClock(e->unscaledTimePrecise());
    s->queue.drain();
  });

  auto node = engine.persistentRoot()->addChild(AdDirector::kNodeName);
  node->addBehaviour<AdDirector>();
  registerFreeCoinsRewardPopup();
  AdDirector::state().openFreeCoinReward = [] { FreeCoinsRewardPopup::open(); };

  StrategyValues::state().startAds = [weak] {
    auto s = weak.lock();
    if (AdDirector* d = director(); d && s) d->init(*s->client);
  };
  boardHooks().afterLevelInterstitial = [] {
    if (AdDirector* d = director())
      d->afterLevel();
    else
      SharedState::interstitialClosed();
  };
  boardHooks().adCoversScreen = [] { return AdCardScreen::openCard() != nullptr || AdDirector::state().coverOnScreen; };
  auto popupBack = boardHooks().routeBackToPopup;
  boardHooks().routeBackToPopup = [popupBack] {
    // An ad card takes the back key itself (it closes early, without reward).
    if (AdCardScreen::openCard()) return true;
    return popupBack && popupBack();
  };

  // The level-complete popup's double bonus: the coins fly from the button that was pressed,
  // and the popup moves on 1.6 s later (when it is still there).
  auto& lc = levelCompleteHooks();
  lc.videoReady = [] { return RewardedVideo::available(VideoPlacement::LevelDouble); };
  lc.playVideo = [] {
    RewardedVideo::show(VideoPlacement::LevelDouble, [] {
      const int coins = SharedState::state().doubleBonusCoins;
      auto from = SharedState::state().coinSource.lock();
      CoinWallet::grantCoins(coins, from.get(), 0.f);
      if (AdDirector* d = director())
        d->runLater(AdDirector::kChapterCloseDelay, [] {
          if (LevelCompletePopup* p = LevelCompletePopup::current()) p->nextNoSound();
        });
    });
  };
}

}  // namespace game
