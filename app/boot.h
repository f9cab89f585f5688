// The game's start-up on an engine that already exists, shared by the game program and the
// scenario tests: resources and sprite packs, the end-of-frame commit of the store, the sound
// players, the wiring of every subsystem into the board's slots, the stored-state start-up,
// the level data, the scenes, and the first scene. The preference store must be open before.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "platform/ad_service.h"
#include "platform/store_service.h"
#include "platform/offerwall_service.h"

#include "engine/engine.h"

namespace app {

struct BootOptions {
  std::string resourceRoot;        // folder of the packaged resources
  int lang = -1;                   // language index to start in (-1 = the stored one)
  std::string firstScene = "Splash";  // scene loaded at the end (empty = none)
  // The save notice also for a store that could not be opened at all (the game program; tests
  // that never open a store leave it off).
  bool saveNoticeWhenMemoryOnly = false;
  // The configuration server the splash fetches from ("" = none: the cache, then the packaged
  // default), its time-out in game seconds and the largest document it takes.
  std::string configServerUrl;
  float configTimeoutSeconds = 4.f;
  std::size_t configMaxBytes = std::size_t{1} << 20;
  // The stand-in ad library with these knobs; nothing = a run without ads (no banner, no
  // interstitial, no video offers).
  std::optional<plat::AdServiceSettings> ads;
  // The stand-in app store with these knobs (and the coin shop on it); nothing = no shop.
  std::optional<plat::StoreSettings> store;
  // The account's sync folder ("" = no account on this computer).
  std::string syncFolder;
  // Statistics: the folder of the local event log ("" = events are not kept) and the
  // collector the events are sent to ("" = none).
  std::string statsFolder;
  std::string statsCollectorUrl;
  // The stand-in offerwall with these knobs; nothing = a run without it.
  std::optional<plat::OfferwallSettings> offerwall;
  bool testMode = false;  // the test-mode trace and test buttons
};

// The configuration server of a run: --config-url, else $WORDGAME_CONFIG_URL (when set and not
// empty), else the build setting; "none" gives "".
std::string configServerUrl(const std::optional<std::string>& option);
// The build settings' time-out and body cap, or the defaults when they are not sound numbers
// (with a log line).
float configTimeoutSetting();
// The statistics collector of a run: --stats-url, else $WORDGAME_STATS_URL (when set and not
// empty), else the build setting; "none" gives "".
std::string statsCollectorUrl(const std::optional<std::string>& option);
std::size_t configMaxBytesSetting();

// Boots the game on `engine`. False when the first scene does not exist (a log line says so);
// the game is set up anyway.
bool bootGame(eng::Engine& engine, const BootOptions& options);

// Only the engine services (resource root, sprite packs, the end-of-frame commit).
void installServices(eng::Engine& engine, const std::string& resourceRoot);

}  // namespace app
