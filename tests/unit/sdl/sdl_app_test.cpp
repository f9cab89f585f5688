/*
 * Runs the application in screenshot mode on the demo scene and judges it by its exit code, step
 * count, log and saved picture. Each test fills its options with shot(), may hook beforeStep to
 * count steps or push touches, and lets run() step the engine and write the PNG. The picture is
 * then read back from the temporary folder, by pixel() or by an image comparison.
 */
#include "engine/sdl/sdl_app.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/engine.h"
#include "engine/sdl/demo_scene.h"
#include "engine/sdl/image_compare.h"
#include "soft_target.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class SdlAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("wg_app_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    registerDemoScene(engine);
    engine.scenes().load("SdlDemo");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  SdlAppOptions shot(const std::string& name, float after, int w = 270, int h = 480) {
    SdlAppOptions o;
    o.screenshotFile = (dir / name).string();
    o.screenshotAfter = after;
    o.screenshotWidth = w;
    o.screenshotHeight = h;
    return o;
  }
  // Colour of a canvas point in a saved screenshot of the given size.
  test::Rgba pixel(const std::string& name, Vec2 canvas, int w = 270, int h = 480) {
    SDL_Surface* raw = IMG_Load((dir / name).c_str());
    EXPECT_NE(raw, nullptr);
    // A helper that returns a value cannot use ASSERT_NE, so it leaves by hand before the null
    // surface is read.
    if (!raw) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(s->w, w);
    EXPECT_EQ(s->h, h);
    float k = w / 1080.f;
    // Canvas y runs up and picture rows run down, hence the flip: at 270 wide k is 0.25, so (540,
    // 1440) lands on column 135, row 120. A canvas y of 0 would give row 480, one past the end.
    int x = static_cast<int>(canvas.x * k), y = static_cast<int>((1920 - canvas.y) * k);
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    test::Rgba out{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(s);
    SDL_FreeSurface(raw);
    return out;
  }
  fs::path dir;
  Engine engine;
};

// Screenshot mode steps virtual time in fixed 1/60 s frames before drawing.
TEST_F(SdlAppTest, ScreenshotRunsVirtualTimeInFixedSteps) {
  int steps = 0;
  SdlAppOptions o = shot("a.png", 0.5f);
  o.beforeStep = [&](Engine&) { ++steps; };
  SdlApp app(engine, o);
  EXPECT_EQ(app.run(), 0);
  // 0.5 s at 60 steps a second makes 30 calls of the hook.
  EXPECT_EQ(steps, 30);
  EXPECT_NEAR(engine.time(), 0.5f, 1e-4);
  EXPECT_TRUE(fs::exists(dir / "a.png"));
}

// A scripted click on the demo button changes its colour in the picture.
TEST_F(SdlAppTest, ScriptedClickShowsInTheScreenshot) {
  SdlAppOptions o = shot("click.png", 0.3f);
  int phase = 0;
  o.beforeStep = [&](Engine& e) {
    const Vec2 at{kDemoButtonX, kDemoButtonY};
    // Press and release go in before different steps, so they arrive in separate frames; later
    // calls only advance phase.
    if (phase == 0) e.input().pushTouch({0, TouchPhase::Down, at});
    if (phase == 1) e.input().pushTouch({0, TouchPhase::Up, at});
    ++phase;
  };
  EXPECT_EQ(SdlApp(engine, o).run(), 0);
  test::Rgba clicked = pixel("click.png", {kDemoButtonX - 180, kDemoButtonY});
  EXPECT_TRUE(clicked.near({0x00, 0x89, 0x7b, 255}, 6)) << clicked.r << "," << clicked.g << "," << clicked.b;
}

TEST_F(SdlAppTest, UnwritableScreenshotFailsWithExitCode) {
  test::LogCapture logs;
  // SetUp makes only dir, so the folders in this name do not exist and the save must fail.
  SdlAppOptions o = shot("no/such/folder/x.png", 0);
  EXPECT_EQ(SdlApp(engine, o).run(), 1);
  EXPECT_EQ(logs.count("could not be written"), 1);
}

// The picture check: the demo card rendered now matches the committed reference picture
// (made with the same command), so a broken renderer fails here.
TEST_F(SdlAppTest, DemoCardMatchesReferencePicture) {
  SdlAppOptions o = shot("card.png", 0.25f);
  ASSERT_EQ(SdlApp(engine, o).run(), 0);
  const std::string reference = fs::path(WG_SOURCE_ROOT) / "tests" / "unit" / "sdl" / "demo_card_270x480.png";
  ImageCompare cmp(ImageTolerance{2.0, 1.0, 32});
  ImageDiff d = cmp.compareFiles(reference, (dir / "card.png").string());
  EXPECT_TRUE(d.within(cmp.tolerance())) << d.describe();
  // A blank picture must not pass.
  SDL_Surface* blank = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_RGBA32);
  // A flat fill at the reference's own size: the mismatch has to come from the content, which
  // shows that the tolerance still tells pictures apart.
  SDL_FillRect(blank, nullptr, SDL_MapRGBA(blank->format, 0x20, 0x30, 0x4a, 255));
  SDL_Surface* ref = IMG_Load(reference.c_str());
  ASSERT_NE(ref, nullptr);
  EXPECT_FALSE(cmp.compareSurfaces(ref, blank).within(cmp.tolerance()));
  SDL_FreeSurface(ref);
  SDL_FreeSurface(blank);
}

}  // namespace
}  // namespace eng
