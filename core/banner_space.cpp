/*
 * Stores the banner height, with negatives taken as 0, and raises the event only when the stored
 * value differs, so listeners already read the new height.
 */
#include "core/banner_space.h"

namespace game {

namespace {
struct BannerSpaceState {
  float height = 0;
  eng::Event<> changed;
};
BannerSpaceState& state() { return gameState<BannerSpaceState>(); }
}  // namespace

float BannerSpace::height() { return state().height; }

void BannerSpace::set(float height) {
  if (height < 0) height = 0;
  if (state().height == height) return;
  state().height = height;
  state().changed.raise();
}

eng::Event<>& BannerSpace::changed() { return state().changed; }

}  // namespace game
