// Wires the ad layer into the game: the stand-in ad library with its service thread, the
// main-thread queue it posts to (drained once a frame), its visible cards and banner, the ad
// client, the ad director on the persistent root, and the slots that reach them (the strategy
// set-up starts the ads, the board asks for the interstitial after a level, the level-complete
// popup offers its double-bonus video, the back key closes a card).
#pragma once
#include "engine/engine.h"
#include "platform/ad_service.h"

namespace game {

void linkAds(eng::Engine& engine, const plat::AdServiceSettings& settings);

// The settings handed to the library (domain, test devices, unit ids) from build.settings.
struct AdClientSettings;
AdClientSettings adClientSettingsFromBuild();

}  // namespace game
