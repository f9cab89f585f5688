#include "economy/purchase_ledger.h"

#include "core/stored_keys.h"
#include "economy/coin_pack_catalog.h"
#include "economy/coin_wallet.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace {
constexpr const char* kTag = "shop";
plat::Prefs& store() { return plat::Prefs::shared(); }
}  // namespace

bool PurchaseLedger::plainId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::vector<std::string> PurchaseLedger::grantedIds() {
  std::vector<std::string> ids;
  for (auto part : plat::text::split(store().GetString(keys::kGrantedPurchases), ','))
    if (!part.empty()) ids.emplace_back(part);
  return ids;
}

bool PurchaseLedger::granted(const std::string& transactionId) {
  if (transactionId.empty()) return false;
  for (const auto& id : grantedIds())
    if (id == transactionId) return true;
  return false;
}

PurchaseLedger::Result PurchaseLedger::grant(const std::string& transactionId, int packIndex, eng::Node* coinsFrom) {
  if (!CoinPackCatalog::valid(packIndex)) {
    eng::log::warn(kTag, "purchase " + transactionId + " names pack index " + std::to_string(packIndex) +
                             ", outside 0.." + std::to_string(CoinPackCatalog::kCount - 1) + "; nothing granted");
    return Result::Refused;
  }
  if (!plainId(transactionId)) {
    eng::log::warn(kTag, "a purchase with an unusable transaction id was reported; nothing granted");
    return Result::Refused;
  }
  if (granted(transactionId)) {
    eng::log::info(kTag, "purchase " + transactionId + " was granted before; nothing more");
    return Result::AlreadyGranted;
  }
  auto& p = store();
  // Whatever the frame queued so far goes first, so the grant's commit holds only the grant.
  p.Save();
  const int coins = CoinPackCatalog::pack(packIndex).coins;
  // The marker and the id are queued before the coins: the wallet commits its new balance at
  // once, and that commit must carry them too, never the coins alone.
  const std::string ids = p.GetString(keys::kGrantedPurchases) + "," + transactionId;
  p.SetString(keys::kGrantedPurchases, ids);
  if (p.GetString(keys::kGrantedPurchases) != ids) {
    // The list cannot grow: without its id the grant could come twice, so the store keeps it.
    eng::log::warn(kTag, "purchase " + transactionId + " cannot be recorded; nothing granted, the store keeps it");
    return Result::Refused;
  }
  p.SetInt(keys::kHighSales, packIndex + 1);
  CoinWallet::grantCoins(coins, coinsFrom, 0.f);
  p.Save();
  eng::log::info(kTag, "purchase " + transactionId + ": pack " + std::to_string(packIndex + 1) + ", " +
                           std::to_string(coins) + " coins granted");
  if (p.saveState() != plat::Prefs::SaveState::Saving || p.pendingWrites() != 0) {
    eng::log::warn(kTag, "purchase " + transactionId + " is granted but not yet saved; the store keeps it until it is");
    return Result::GrantedUnsaved;
  }
  return Result::Granted;
}

}  // namespace game
