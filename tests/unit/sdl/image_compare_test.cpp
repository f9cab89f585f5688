/*
 * Checks the picture comparison on small surfaces made in memory and on PNG files written to a
 * temporary directory. Two equal solid surfaces are built, chosen pixels of the second are
 * repainted, and the mean difference and share of differing pixels are held against fixed figures
 * and the default tolerance. The tests free the surfaces they make.
 */
#include "engine/sdl/image_compare.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace eng {
namespace {

namespace fs = std::filesystem;

// The caller owns the surface and has to free it.
SDL_Surface* solid(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
  return s;
}

// The row is found in bytes, because the pitch may include padding, and only then read as 32-bit
// pixels. x and y are not checked against the surface size.
void setPixel(SDL_Surface* s, int x, int y, Uint8 r, Uint8 g, Uint8 b) {
  Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
  row[x] = SDL_MapRGBA(s->format, r, g, b, 255);
}

TEST(ImageCompare, MeasuresMeanDifferenceAndDifferingPixels) {
  struct Case {
    const char* what;
    int changed;      // pixels of the 10 x 10 image changed
    Uint8 value;      // red channel of the changed pixels (base is 100)
    double mean, percent;
    bool within;      // under the default tolerance (mean 2, 1 %, threshold 24)
  };
  // The mean runs over all four channels: one pixel 100 off in red gives 100 / 4 / 100 pixels =
  // 0.25, and every pixel 10 off gives 2.5. Being 10 off stays under the threshold of 24, so it
  // raises the mean but not the percentage. Exactly 1 % still passes.
  const Case cases[] = {
      {"identical", 0, 100, 0, 0, true},
      {"one pixel far off", 1, 200, 0.25, 1, true},
      {"two pixels far off", 2, 200, 0.5, 2, false},
      {"all pixels a little off", 100, 110, 2.5, 0, false},
      {"all pixels under the threshold", 100, 104, 1.0, 0, true},
  };
  ImageCompare cmp;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* a = solid(10, 10, 100, 50, 50);
    SDL_Surface* b = solid(10, 10, 100, 50, 50);
    for (int i = 0; i < c.changed; ++i) setPixel(b, i % 10, i / 10, c.value, 50, 50);
    ImageDiff d = cmp.compareSurfaces(a, b);
    EXPECT_TRUE(d.comparable);
    EXPECT_NEAR(d.meanDiff, c.mean, 1e-9);
    EXPECT_NEAR(d.differingPercent, c.percent, 1e-9);
    EXPECT_EQ(d.within(cmp.tolerance()), c.within);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
  }
}

TEST(ImageCompare, DifferentSizesAndMissingFilesAreNotComparable) {
  ImageCompare cmp;
  SDL_Surface* a = solid(10, 10, 0, 0, 0);
  SDL_Surface* b = solid(10, 11, 0, 0, 0);
  ImageDiff d = cmp.compareSurfaces(a, b);
  EXPECT_FALSE(d.comparable);
  // Even a tolerance this wide must fail, so that a comparison that could not be made is not taken
  // for a match.
  EXPECT_FALSE(d.within(ImageTolerance{1e9, 100, 255}));
  EXPECT_NE(d.describe().find("sizes differ"), std::string::npos);
  EXPECT_FALSE(cmp.compareSurfaces(a, nullptr).comparable);
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  d = cmp.compareFiles("/nonexistent/a.png", "/nonexistent/b.png");
  EXPECT_FALSE(d.comparable);
  EXPECT_NE(d.error.find("/nonexistent/a.png"), std::string::npos);
}

TEST(ImageCompare, ComparesPngFilesAndWritesADiffPicture) {
  fs::path dir = fs::temp_directory_path() / ("wg_imgcmp_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  SDL_Surface* a = solid(20, 20, 10, 20, 30);
  SDL_Surface* b = solid(20, 20, 10, 20, 30);
  for (int x = 0; x < 20; ++x) setPixel(b, x, 0, 250, 20, 30);  // one row differs
  ASSERT_EQ(IMG_SavePNG(a, (dir / "a.png").c_str()), 0);
  ASSERT_EQ(IMG_SavePNG(b, (dir / "b.png").c_str()), 0);
  ImageCompare cmp;
  ImageDiff same = cmp.compareFiles((dir / "a.png").string(), (dir / "a.png").string());
  EXPECT_TRUE(same.within(cmp.tolerance()));
  EXPECT_EQ(same.meanDiff, 0);
  ImageDiff d = cmp.compareFiles((dir / "a.png").string(), (dir / "b.png").string());
  // 20 of the 400 pixels differ, each by 240 in red: 5 %.
  EXPECT_NEAR(d.differingPercent, 5.0, 1e-9);
  EXPECT_FALSE(d.within(cmp.tolerance()));
  ASSERT_TRUE(cmp.writeDiff((dir / "a.png").string(), (dir / "b.png").string(), (dir / "d.png").string()));
  SDL_Surface* diff = IMG_Load((dir / "d.png").c_str());
  ASSERT_NE(diff, nullptr);
  // RGBA32 puts the red byte first in memory on every platform, which the byte checks below rely
  // on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(diff, SDL_PIXELFORMAT_RGBA32, 0);
  const Uint8* p0 = static_cast<const Uint8*>(rgba->pixels);
  const Uint8* p5 = p0 + 5 * rgba->pitch;
  EXPECT_EQ(p0[0], 255);  // differing row marked red
  EXPECT_EQ(p0[1], 0);
  EXPECT_LT(p5[0], 32);   // the rest dimmed grey
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(diff);
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace eng
