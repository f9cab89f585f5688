/*
 * Brings the game up on an existing engine and works out a few of the run's settings. bootGame
 * installs the resource services first, then the sound players and hooks, then the optional layers
 * the options carry, and last the stored state, the scenes and the first scene. The order matters,
 * since later links may wrap hooks set by earlier ones and a scene must be registered before it
 * can be loaded. The remaining functions choose server addresses and check numeric build settings
 * before they reach BootOptions.
 */
#include "app/boot.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "build_settings.h"
#include "platform/text.h"

#include "assets/music_player.h"
#include "assets/image_store.h"
#include "assets/sound_player.h"
#include "assets/sprite_bytes.h"
#include "board/board_hooks.h"
#include "board/bonus_link.h"
#include "board/dev_scene.h"
#include "config/config_loader.h"
#include "config/remote_config.h"
#include "app/strategy_hooks.h"
#include "core/core_hooks.h"
#include "core/stored_state.h"
#include "core/level_data.h"
#include "economy/hint_link.h"
#include "economy/wallet_link.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "app/daily_link.h"
#include "app/level_complete_link.h"
#include "app/dictionary_link.h"
#include "app/quest_link.h"
#include "app/seven_day_link.h"
#include "app/account_link.h"
#include "app/purchase_link.h"
#include "app/ask_friends_link.h"
#include "app/settings_link.h"
#include "app/gift_link.h"
#include "app/ad_link.h"
#include "app/frog_link.h"
#include "app/offer_link.h"
#include "app/guide_link.h"
#include "app/shop_link.h"
#include "app/stats_link.h"
#include "app/offerwall_link.h"
#include "app/video_offer_link.h"
#include "core/shared_state.h"
#include "shell/shell_scenes.h"
#include "ui/popup.h"
#include "ui/save_notice.h"
#include "core/stored_keys.h"

namespace app {

void installServices(eng::Engine& engine, const std::string& root) {
  // A missing folder is only logged; the start-up goes on with that root.
  if (!std::filesystem::is_directory(root)) eng::log::error("app", "resource folder missing: " + root);
  engine.resources().setRoot(root);
  // Images inside sprite packs are held in memory by the game's sprite registry.
  engine.resources().addSource(std::string(game::SpriteBytes::kPrefix),
                          [](std::string_view path) -> std::optional<std::string> {
                            // find() yields a pointer, so the bytes are copied into the returned
                            // string; nullopt says that this source does not have the path.
                            if (auto bytes = game::SpriteBytes::find(path)) return *bytes;
                            return std::nullopt;
                          });
  // Every frame's store writes are committed together at the end of the frame.
  engine.addEndOfFrameHook([] { plat::Prefs::shared().endFrame(); });
}

namespace {

// The popup framework answers the board's popup slots.
void linkPopupsToBoard() {
  auto& hooks = game::boardHooks();
  hooks.popupOpen = [] { return game::Popup::anyOpen(); };
  hooks.routeBackToPopup = [] { return game::Popup::routeBackKey(); };
  hooks.closeTopPopup = [] {
    if (auto* top = game::Popup::topPopup()) top->onBackKey();
  };
}

}  // namespace

// An empty firstScene counts as success: everything is registered and true is returned without
// loading a scene.
bool bootGame(eng::Engine& engine, const BootOptions& options) {
  installServices(engine, options.resourceRoot);
  // The sound players live for the whole run.
  auto players = engine.persistentRoot()->addChild("SoundPlayers");
  players->addBehaviour<game::SoundPlayer>();
  players->addBehaviour<game::MusicPlayer>();
  // Drawn over every scene while progress cannot be saved.
  game::SaveNotice::build(*engine.persistentRoot(), {{}, options.saveNoticeWhenMemoryOnly});
  game::ImageStore::installLanguageHook();
  // Subsystems answer the board's hooks.
  game::coreHooks().playSound = [](int sound) { game::SoundPlayer::playEffect(sound); };
  game::wireStrategyHooks();
  game::linkWalletToBoard();
  game::linkBonusToBoard();
  game::linkHintsToBoard();
  // Must come before linkAds, which keeps the present routeBackToPopup and calls it when no ad
  // card is open. Run afterwards, this would replace the ad card's handling of the back key.
  linkPopupsToBoard();
  game::linkLevelComplete();
  game::linkDailyChallenge();
  game::linkDictionary();
  game::linkQuests();
  game::linkSevenDayBox();
  game::linkAccount(options.syncFolder);
  game::linkAskFriends();
  game::linkSettings();
  game::linkGift();
  game::linkFrog();
  game::linkOffers();
  game::linkGuides();
  if (options.ads) game::linkAds(engine, *options.ads);
  if (options.store) game::linkShop(engine, *options.store);
  game::linkStatistics({options.statsFolder, options.statsCollectorUrl});
  game::SharedState::state().testMode = options.testMode;
  if (options.offerwall) game::linkOfferwall(engine, *options.offerwall, options.testMode);
  game::linkPurchaseReports();
  game::linkVideoOffers();

  // A negative index leaves the stored language alone; 0 is a valid choice and is written.
  if (options.lang >= 0) plat::Prefs::shared().SetInt(game::keys::kLanguage, options.lang);
  // Filled in before any scene loads, because the splash fetches with these values.
  auto& fetch = game::RemoteConfig::settings();
  fetch.serverUrl = options.configServerUrl;
  fetch.timeoutSeconds = options.configTimeoutSeconds;
  fetch.maxBodyBytes = options.configMaxBytes;
  // The splash runs the stored-state start-up, the configuration and the level data itself;
  // any other first scene (development aids, tests) gets them here.
  if (options.firstScene != "Splash") {
    game::StoredState::start();
    // When the packaged default cannot be loaded, the English levels are extended from 0 instead,
    // before init() runs.
    if (!game::loadPackagedDefault()) game::LevelData::extendEnglishLevels(0);
    game::LevelData::init();
  }
  plat::Prefs::shared().flush();

  game::registerDevScene(engine);
  game::registerShellScenes(engine);
  game::registerGameScene(engine);
  game::registerDailyScenes(engine);
  if (options.firstScene.empty()) return true;
  if (!engine.scenes().hasScene(options.firstScene)) {
    eng::log::warn("app", "scene '" + options.firstScene + "' does not exist; nothing to show");
    return false;
  }
  engine.scenes().load(options.firstScene);
  return true;
}

// Each later source overwrites the earlier one. An empty environment variable is ignored, but an
// option that is present wins even when empty. "none" is tested last, so it clears the address
// whichever source it came from.
std::string configServerUrl(const std::optional<std::string>& option) {
  std::string url = wg::build::kConfigServerUrl;
  if (const char* env = std::getenv("WORDGAME_CONFIG_URL"); env && *env) url = env;
  if (option) url = *option;
  if (url == "none") url.clear();
  return url;
}

// Same precedence as configServerUrl: build setting, then environment, then option, with "none"
// giving an empty address.
std::string statsCollectorUrl(const std::optional<std::string>& option) {
  std::string url = wg::build::kStatsCollectorUrl;
  if (const char* env = std::getenv("WORDGAME_STATS_URL"); env && *env) url = env;
  if (option) url = *option;
  if (url == "none") url.clear();
  return url;
}

float configTimeoutSetting() {
  float seconds = 0;
  const std::string text = wg::build::kConfigTimeoutSeconds;
  // Written as !(seconds > 0) so that NaN is refused too, since every comparison with NaN is
  // false. Exactly 60 passes, while 0 and 60.5 fall back to the default.
  if (!plat::text::parseFloat(text, seconds) || !(seconds > 0.f) || seconds > 60.f) {
    eng::log::warn("app", "CONFIG_TIMEOUT_SECONDS \"" + text + "\" is not 0 to 60 seconds; using 4");
    return game::RemoteConfigSettings::kDefaultTimeoutSeconds;
  }
  return seconds;
}

std::size_t configMaxBytesSetting() {
  const std::string text = wg::build::kConfigMaxBytes;
  unsigned long long bytes = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), bytes);
  // The whole text must be consumed, so "4096k" is refused although its digits parse. Empty,
  // negative and overflowing text sets ec. Both limits are included: 1024 and 67108864 (64 shifted
  // left by 20) pass.
  if (ec != std::errc() || end != text.data() + text.size() || bytes < 1024 || bytes > (64ULL << 20)) {
    eng::log::warn("app", "CONFIG_MAX_BYTES \"" + text + "\" is not 1024 to 67108864; using 1048576");
    return game::RemoteConfigSettings::kDefaultMaxBodyBytes;
  }
  return static_cast<std::size_t>(bytes);
}

}  // namespace app
