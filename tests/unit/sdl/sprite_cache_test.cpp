/*
 * Checks two things the sprite cache works out: the size step chosen for a wanted scale, and
 * whether a loaded sprite is one opaque colour. The first is a plain calculation; the second
 * writes small SVG files, loads them through a resource store and a software renderer, and reads
 * the flag and colour from the returned texture.
 */
#include "engine/sdl/sprite_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/resources.h"
#include "soft_target.h"

namespace eng {
namespace {

// SVG size steps are quarter octaves at or above the wanted scale, so drawing at slowly
// changing sizes reuses a handful of textures.
TEST(SpriteCache, SizeStepsAreQuarterOctavesAtOrAbove) {
  struct Case { float scale, step; };
  // Steps are powers of 2^(1/4): 1.1 goes up to 1.189207, 1.19 just passes that and goes to
  // 1.414214, and 3 goes to 2^(7/4) = 3.363586. Results stay within 1/64 and 64; zero, negative
  // and NaN scales take the lower end.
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

// Only a sprite of one opaque colour all over is marked as such (it is then drawn as a fill).
TEST(SpriteCache, OnlyOneOpaqueColourAllOverIsSolid) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("wg_solid_" + std::to_string(::getpid()));
  fs::create_directories(dir / "Sprites");
  const auto svg = [&](const char* name, const std::string& body) {
    std::ofstream(dir / "Sprites" / (std::string(name) + ".svg"), std::ios::binary)
        << "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'>" << body << "</svg>";
  };
  svg("white", "<rect width='8' height='8' fill='#ffffff'/>");
  svg("red", "<rect width='8' height='8' fill='#ff0000'/>");
  // The next three each miss by one thing: even but half transparent, a bottom strip left empty,
  // and a corner square whose blue is one level lower.
  svg("faint", "<rect width='8' height='8' fill='#ffffff' fill-opacity='0.5'/>");
  svg("part", "<rect width='8' height='7' fill='#ffffff'/>");
  svg("two", "<rect width='8' height='8' fill='#ffffff'/><rect width='1' height='1' fill='#fffffe'/>");
  ResourceStore res;
  res.setRoot(dir.string());
  test::SoftTarget target(16, 16);
  // Declared after the target, the cache is destroyed first, while its renderer still exists.
  SpriteCache cache(target.renderer, res);
  struct Case {
    const char* path;
    bool solid;
    SDL_Color colour;
  };
  const Case cases[] = {
      {"Sprites/white", true, {255, 255, 255, 255}}, {"Sprites/red", true, {255, 0, 0, 255}},
      {"Sprites/faint", false, {}},                  {"Sprites/part", false, {}},
      {"Sprites/two", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const SpriteTexture* t = cache.get(c.path, 300, 300);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->solid, c.solid);
    if (c.solid) {
      EXPECT_EQ(t->solidColor.r, c.colour.r);
      EXPECT_EQ(t->solidColor.g, c.colour.g);
      EXPECT_EQ(t->solidColor.b, c.colour.b);
    }
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace eng
