/*
 * Carries coin purchases between the game and the store service. A request starts in a hook with a
 * pack index, which picks the product id for the service. The answer comes back through a listener
 * that posts it to the queue, and the end-of-frame hook drains that queue, so the grant and the
 * acknowledgement happen there. The position of an id in productIds is its pack index, in both
 * directions. The game state owns the stack; the hooks that need it hold weak pointers and do
 * nothing once it is gone.
 */
#include "app/shop_link.h"

#include <memory>

#include "board/board_hooks.h"
#include "board/puzzle_board.h"
#include "build_settings.h"
#include "core/game_state.h"
#include "economy/coin_pack_catalog.h"
#include "economy/coin_shop.h"
#include "economy/coin_wallet.h"
#include "economy/purchase_ledger.h"
#include "economy/shop_hooks.h"
#include "economy/store_hooks.h"
#include "economy/wallet_hooks.h"
#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/main_thread_queue.h"
#include "platform/text.h"
#include "progress/bought_meanings.h"
#include "progress/dictionary_hooks.h"
#include "progress/level_complete_popup.h"
#include "progress/level_dictionary_panel.h"
#include "progress/meaning_purchase.h"
#include "ui/store_dialog.h"

namespace game {

namespace {

// The level-end dictionary again, its first page the word just bought, with its meaning: the
// open panel is rebuilt, a closed one opens over the level-complete popup.
void showBoughtMeaning(const std::string& word) {
  auto* complete = LevelCompletePopup::current();
  PuzzleBoard* board = PuzzleBoard::current();
  if (!complete || !board) return;
  if (auto* open = dynamic_cast<LevelDictionaryPanel*>(Popup::popupNamed(LevelDictionaryPanel::kTemplate))) {
    open->buildPages(LevelDictionaryPanel::pageWords(board->dictionaryWords(), word));
    return;
  }
  // The word reaches the opening panel through this shared slot, not as an argument. It is filled
  // for this one call and emptied after it, or chargeWaitingMeaning would find it waiting at the
  // next pack.
  auto& waiting = MeaningPurchase::state().wordToBuyFirst;
  waiting = word;
  complete->showLevelDictionary();
  waiting.clear();
}

constexpr const char* kTag = "shop";
constexpr const char* kRecordFile = "store_standin.json";

// The store and what it posts to, destroyed in reverse: the service (which stops its thread)
// before the dialog and the queue.
struct ShopStack {
  plat::MainThreadQueue queue;
  std::shared_ptr<StoreDialog> dialog;
  std::unique_ptr<plat::StoreService> service;
  // Indexed by pack: productIds[3] is the id of pack 3.
  std::vector<std::string> productIds;
  ~ShopStack() {
    // The listener posts through a plain pointer to the queue, so the service goes first; clear()
    // then drops the reports it posted last.
    service.reset();
    queue.clear();
  }
};

struct ShopWiring {
  // Shared so that the callbacks can hold weak pointers and notice when the stack is gone.
  std::shared_ptr<ShopStack> stack;
};

// Returns the first match, or -1. The mapping is exact only because storeProductIds refuses
// repeated ids.
int packOfProduct(const ShopStack& s, const std::string& productId) {
  for (std::size_t i = 0; i < s.productIds.size(); ++i)
    if (s.productIds[i] == productId) return static_cast<int>(i);
  return -1;
}

// Main thread: what the store reported.
void onPurchase(const std::weak_ptr<ShopStack>& weak, const plat::StorePurchase& p) {
  // The lock also keeps the stack, and with it the service acknowledged below, alive to the end of
  // this call.
  auto s = weak.lock();
  if (!s) return;
  using State = plat::StorePurchase::State;
  switch (p.state) {
    case State::Pending:
      eng::log::info(kTag, "purchase " + p.transactionId + " is pending; its coins come when it is paid");
      return;
    case State::Refunded:
      eng::log::info(kTag, "purchase " + p.transactionId + " was refunded; the coins granted stay");
      return;
    case State::Purchased: break;
  }
  const int pack = packOfProduct(*s, p.productId);
  if (pack < 0) {
    // Not one of our products: kept unacknowledged, so nothing paid is thrown away.
    eng::log::warn(kTag, "purchase " + p.transactionId + " of unknown product '" + p.productId + "' left with the store");
    return;
  }
  // A transaction the ledger already holds is acknowledged too, without a second grant. After any
  // other result it stays unacknowledged with the store.
  const auto result = CoinShop::purchaseCompleted(p.transactionId, pack);
  if (result == PurchaseLedger::Result::Granted || result == PurchaseLedger::Result::AlreadyGranted)
    s->service->acknowledge(p.transactionId);
}

// The dialog's text for a product: the coin count of its pack, or the bare id when no pack has it.
std::string describe(const ShopStack& s, const std::string& productId) {
  const int pack = packOfProduct(s, productId);
  if (pack < 0) return productId;
  return std::to_string(CoinPackCatalog::pack(pack).coins);
}

}  // namespace

plat::StoreService* storeService() {
  auto& stack = gameState<ShopWiring>().stack;
  return stack ? stack->service.get() : nullptr;
}

std::vector<std::string> storeProductIds(const std::string& setting) {
  std::vector<std::string> ids;
  for (auto part : plat::text::split(setting, ',')) ids.emplace_back(part);
  // Checking stops at the first fault: a wrong count, an id that is not plain, or one equal to an
  // earlier id. If ids 3 and 7 were equal, packOfProduct would answer 3 for both and pack 7 would
  // grant the coins of pack 3.
  bool sound = ids.size() == static_cast<std::size_t>(CoinPackCatalog::kCount);
  for (std::size_t i = 0; sound && i < ids.size(); ++i) {
    sound = PurchaseLedger::plainId(ids[i]);
    for (std::size_t k = 0; sound && k < i; ++k) sound = ids[k] != ids[i];
  }
  if (sound) return ids;
  eng::log::warn(kTag, "STORE_PRODUCT_IDS does not hold 19 different plain ids; using coins.pack01 ... coins.pack19");
  ids.clear();
  // The zero pads one-digit numbers: 9 gives "coins.pack09", 10 gives "coins.pack10".
  for (int i = 1; i <= CoinPackCatalog::kCount; ++i) ids.push_back(std::string("coins.pack") + (i < 10 ? "0" : "") + std::to_string(i));
  return ids;
}

void linkShop(eng::Engine& engine, const plat::StoreSettings& settings) {
  auto stack = std::make_shared<ShopStack>();
  stack->productIds = storeProductIds(wg::build::kStoreProductIds);
  std::vector<plat::StoreProduct> products;
  for (int i = 0; i < CoinPackCatalog::kCount; ++i)
    products.push_back({stack->productIds[static_cast<std::size_t>(i)], CoinPackCatalog::pack(i).priceUsd});
  stack->dialog = std::make_shared<StoreDialog>();
  const std::string record = plat::DataDir::file(kRecordFile).value_or(std::string{});
  stack->service = std::make_unique<plat::StoreService>(settings, std::move(products), stack->queue, stack->dialog, record);
  gameState<ShopWiring>().stack = stack;
  // A shared pointer captured in the callbacks below would keep the stack alive after the game
  // state let go of it.
  std::weak_ptr<ShopStack> weak = stack;

  plat::StoreService* service = stack->service.get();
  // The stack owns the dialog, so capturing the stack itself here by shared pointer would form a
  // cycle that is never freed; hence the plain pointers.
  stack->dialog->setAnswer([service](int token, bool buy) { service->dialogAnswered(token, buy); });
  ShopStack* raw = stack.get();
  stack->dialog->setDescriber([raw](const std::string& id) { return describe(*raw, id); });
  stack->dialog->setPricer([](const std::string&, double usd) { return CoinShop::priceText(usd); });
  // The store calls back on its own thread: only the queue is touched there.
  plat::MainThreadQueue* queue = &stack->queue;
  service->setListener({
      [queue, weak](const plat::StorePurchase& p) { queue->post([weak, p] { onPurchase(weak, p); }); },
      [queue](const std::string& product, plat::StoreFailure why) {
        // The product and the reason are copied into the task, since it runs later, when the
        // listener's reference may no longer be valid.
        queue->post([product, why] {
          const char* what = why == plat::StoreFailure::Cancelled  ? "cancelled"
                             : why == plat::StoreFailure::Declined ? "declined"
                             : why == plat::StoreFailure::Busy     ? "refused while another purchase runs"
                                                                   : "refused (unknown product)";
          eng::log::info(kTag, "purchase of '" + product + "' " + what + "; nothing changes");
        });
      },
  });
  // Connected only after the listener is set, so that the first report has somewhere to go.
  service->connect();
  engine.addEndOfFrameHook([weak] {
    auto s = weak.lock();
    auto* e = eng::Engine::get();
    if (!s || !e) return;
    // Unscaled time, so slowing or pausing the game's time scale does not hold up the store's
    // clock.
    s->service->advanceClock(e->unscaledTimePrecise());
    s->queue.drain();
  });

  registerCoinShop();
  storeHooks().buyPack = [weak](int pack) {
    auto s = weak.lock();
    // The index is checked before it is used as a subscript into productIds.
    if (!s || !CoinPackCatalog::valid(pack)) {
      eng::log::warn(kTag, "no pack of index " + std::to_string(pack) + " to ask the store for");
      return;
    }
    s->service->purchase(s->productIds[static_cast<std::size_t>(pack)]);
  };
  storeHooks().priceText = [weak](int pack) -> std::string {
    auto s = weak.lock();
    if (!s || !CoinPackCatalog::valid(pack)) return {};
    const auto usd = s->service->price(s->productIds[static_cast<std::size_t>(pack)]);
    // No price from the service gives an empty text, the same as an invalid pack.
    return usd ? CoinShop::priceText(*usd) : std::string{};
  };
  walletHooks().openShop = [](bool directTap) { CoinShop::open(directTap); };
  boardHooks().openShop = [] {
    CoinShop::open(false);
    // open() is not asked for a result; whether a shop is really there is looked up afterwards.
    return CoinShop::openShop() != nullptr;
  };
  dictionaryHooks().openShop = [](bool lowerMaskOnClose) {
    CoinShop::open(false, lowerMaskOnClose);
    return CoinShop::openShop() != nullptr;
  };
  // The earlier handler is saved before the slot is overwritten and asked second; it may be empty,
  // so it is tested before the call.
  auto popupBack = boardHooks().routeBackToPopup;
  boardHooks().routeBackToPopup = [popupBack] {
    // The purchase dialog takes the back key itself (it cancels).
    if (StoreDialog::backKey()) return true;
    return popupBack && popupBack();
  };

  auto& h = shopHooks();
  h.levelCompleteOpen = [] { return LevelCompletePopup::current() != nullptr; };
  h.showLevelCompleteLower = [] {
    if (auto* complete = LevelCompletePopup::current()) complete->showBottomParticles();
  };
  h.chargeWaitingMeaning = [] {
    auto& waiting = MeaningPurchase::state().wordToBuyFirst;
    // Without a level-complete popup the word is left waiting, not dropped.
    if (waiting.empty() || !LevelCompletePopup::current()) return false;
    // A copy, because the reference is emptied two steps below while the word is still needed.
    const std::string word = waiting;
    // Charged once: a second pack bought while the popup stays open finds nothing waiting.
    waiting.clear();
    if (BoughtMeanings::has(word)) return false;
    // The word is already cleared here, so a pack that leaves the balance one coin short of kCost
    // ends the wait; a later pack does not buy it.
    if (CoinWallet::balance() < LevelDictionaryPanel::kCost) return false;
    // Recorded before the coins are taken: if the record fails, nothing is charged.
    if (!BoughtMeanings::add(word)) return false;
    CoinWallet::changeCoins(-LevelDictionaryPanel::kCost);
    eng::log::info(kTag, "the meaning of '" + word + "' waiting for coins is bought");
    showBoughtMeaning(word);
    return true;
  };
}

}  // namespace game
