/*
 * Passes video requests on to a provider kept in the game state. Until install() fills it, or
 * after uninstall() empties it, its functions are unset and available(), show() and hasProvider()
 * answer false.
 */
#include "core/rewarded_video.h"

#include <utility>

namespace game {

namespace {

struct RewardedVideoState {
  RewardedVideo::Provider provider;
  eng::Event<> changed;
};

RewardedVideoState& state() { return gameState<RewardedVideoState>(); }

}  // namespace

bool RewardedVideo::available(VideoPlacement placement) {
  auto& p = state().provider;
  return p.available && p.available(placement);
}

bool RewardedVideo::show(VideoPlacement placement, std::function<void()> onReward) {
  auto& p = state().provider;
  return p.show && p.show(placement, std::move(onReward));
}

eng::Event<>& RewardedVideo::availabilityChanged() { return state().changed; }

void RewardedVideo::install(Provider provider) {
  state().provider = std::move(provider);
  // Raised after the provider is stored, so a listener that calls available() already asks the new
  // one.
  state().changed.raise();
}

bool RewardedVideo::hasProvider() {
  auto& p = state().provider;
  return p.available && p.show;
}

void RewardedVideo::uninstall() {
  state().provider = {};
  state().changed.raise();
}

}  // namespace game
