// Wires the stand-in offerwall service to the offerwall controller: the service's callbacks
// reach the controller through a main-thread queue drained once a frame, the service's clock
// follows the game's, the treasure-box popup is registered, and the ad layer's return-to-game
// interstitial stays away while the wall is open. In test mode a small "TapjoyBtnTest" button
// (top left, over every screen) opens the wall.
#pragma once
#include "engine/engine.h"
#include "platform/offerwall_service.h"

namespace game {

void linkOfferwall(eng::Engine& engine, const plat::OfferwallSettings& settings, bool testButton);
// The running service, or nullptr (tests).
plat::OfferwallService* offerwallService();

}  // namespace game
