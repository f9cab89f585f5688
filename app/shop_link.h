// Connects the coin shop to the stand-in app store: the store's product list (ids from
// build.settings, prices from the pack catalogue), its purchase dialog, its callbacks brought
// to the main thread through the locked queue, and every slot that opens the shop or asks for
// a pack. A completed purchase is granted through the purchase ledger and acknowledged to the
// store only once its grant is committed. Call once at boot.
#pragma once
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/store_service.h"

namespace game {

void linkShop(eng::Engine& engine, const plat::StoreSettings& settings);
// The product ids of the 19 packs from the build setting; the fallback "coins.packNN" ids with
// a log line when the setting does not hold 19 plain ids.
std::vector<std::string> storeProductIds(const std::string& setting);
// The stand-in store of this run (null without one): tests and the script player.
plat::StoreService* storeService();

}  // namespace game
