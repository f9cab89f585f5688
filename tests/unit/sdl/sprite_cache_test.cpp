#include "engine/sdl/sprite_cache.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

// SVG size steps are quarter octaves at or above the wanted scale, so drawing at slowly
// changing sizes reuses a handful of textures.
TEST(SpriteCache, SizeStepsAreQuarterOctavesAtOrAbove) {
  struct Case { float scale, step; };
  const Case cases[] = {
      {1.f, 1.f},     {1.1f, 1.189207f}, {1.18f, 1.189207f}, {1.19f, 1.414214f}, {2.f, 2.f},
      {0.5f, 0.5f},   {0.51f, 0.594604f}, {3.f, 3.363586f},   {0.f, 1.f / 64.f},
      {-2.f, 1.f / 64.f}, {NAN, 1.f / 64.f}, {1e9f, 64.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    EXPECT_NEAR(SpriteCache::sizeStep(c.scale), c.step, 1e-4);
  }
}

}  // namespace
}  // namespace eng
