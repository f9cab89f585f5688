// Picture checks of the board: the game program renders the development board in screenshot
// mode (software renderer, fixed content, a fresh data folder, virtual time, the scripted
// swipe) and the picture is held against the committed reference in
// tests/fixtures/pictures/ within a tolerance, so a renderer, look or layout that draws
// something else fails here. After an intended change of the look, run the tests once with
// WG_UPDATE_PICTURES=1 to rewrite the references, and look at them before committing.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../startup/program_run.h"
#include "engine/sdl/image_compare.h"

namespace game::test {
namespace {

// Tight enough that letters drawn as text instead of their images fail (about 0.6 % of the
// pixels differ then, 1.1 % in Thai; a missing sprite folder changes almost every pixel),
// loose enough for small anti-aliasing differences between builds of the font and image
// libraries (a pixel only counts when a channel is off by more than 32).
const eng::ImageTolerance kTolerance{1.0, 0.25, 32};

struct Shot {
  const char* name;    // reference picture tests/fixtures/pictures/<name>.png
  int lang;            // 0 English, 16 Thai
  const char* swipe;   // word swiped from 1 s on
  float after;         // virtual time of the picture
};

// English: the fixture level (ARE EAT SEA TEA RATE SEAT); Thai: level 1 of the packaged data.
const Shot kShots[] = {
    {"english_found", 0, "EAT", 3.f},      // EAT solved: white letter images on orange cells
    {"english_swiping", 0, "RATE", 1.75f}, // mid-swipe: R A T selected, curve to the finger
    {"thai_found", 16, "นาย", 3.f},         // Thai letter images on keys and solved cells
};

class BoardPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("wg_pictures_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    if (!HasFailure()) fs::remove_all(dir, ec);
  }

  // A resource folder with the fixture English levels, the packaged Thai levels and the
  // packaged look (sprites, letter packs, strings). Copies, since the store refuses links
  // that leave its folder. `without` leaves one of the look's folders or packs out.
  fs::path resources(const std::string& without = {}) {
    const fs::path src = WG_SOURCE_RESOURCES;
    const fs::path fix = fs::path(WG_TEST_FIXTURES) / "res";
    const fs::path root = dir / ("res" + (without.empty() ? std::string{} : "_no_" + without));
    if (fs::exists(root)) return root;
    auto copy = [&](const fs::path& from, const std::string& to) {
      if (to == without || fs::path(to).filename() == without) return;
      fs::create_directories((root / to).parent_path());
      fs::copy(from, root / to, fs::copy_options::recursive);
    };
    copy(fix / "English", "English");
    copy(src / "Level" / "th_wordlevels.bytes", "Level/th_wordlevels.bytes");
    copy(src / "Thailand", "Thailand");
    copy(src / "Sprites", "Sprites");
    copy(src / "Strings", "Strings");
    copy(src / "Config", "Config");
    copy(src / "Packs" / "key", "Packs/key");
    copy(src / "Packs" / "key_th", "Packs/key_th");
    return root;
  }

  // Runs the game program; returns its exit code (-1 when it could not run) and keeps its
  // output for failure messages.
  int run(const std::vector<std::string>& args) {
    const ProgramRun done = runGame(args, dir / "program.log");
    output = done.output;
    return done.exitCode;
  }

  // Renders one shot at 270 x 480 into dir/<file>; empty path when the program failed.
  fs::path render(const Shot& s, const fs::path& res, const std::string& file) {
    const fs::path out = dir / file;
    const fs::path data = dir / ("data_" + file);
    fs::remove_all(data);
    std::ostringstream after;
    after << s.after;
    // The development board on the test resources, without the banner ad over its bottom.
    const int rc = run({"--no-ads", "--resources", res.string(), "--data-dir", data.string(), "--scene", "Dev", "--lang",
                        std::to_string(s.lang), "--swipe", s.swipe, "--swipe-at", "1", "--screenshot",
                        out.string(), "--after", after.str(), "--shot-size", "270x480"});
    EXPECT_EQ(rc, 0) << output;
    return rc == 0 && fs::exists(out) ? out : fs::path{};
  }

  static fs::path reference(const Shot& s) {
    return fs::path(WG_TEST_FIXTURES) / "pictures" / (std::string(s.name) + ".png");
  }

  fs::path dir;
  std::string output;
};

TEST_F(BoardPictureTest, BoardMatchesReferencePictures) {
  const bool update = std::getenv("WG_UPDATE_PICTURES") != nullptr;
  const fs::path res = resources();
  eng::ImageCompare cmp(kTolerance);
  for (const Shot& s : kShots) {
    SCOPED_TRACE(s.name);
    const fs::path shot = render(s, res, std::string(s.name) + ".png");
    ASSERT_FALSE(shot.empty());
    const bool known = fs::exists(reference(s));
    eng::ImageDiff d = known ? cmp.compareFiles(reference(s).string(), shot.string()) : eng::ImageDiff{};
    if (update && !(known && d.within(cmp.tolerance()))) {  // only what really changed
      fs::copy_file(shot, reference(s), fs::copy_options::overwrite_existing);
      continue;
    }
    if (update) continue;
    ASSERT_TRUE(known) << "no reference picture " << reference(s);
    const fs::path diff = dir / (std::string(s.name) + "_diff.png");
    if (!d.within(cmp.tolerance())) cmp.writeDiff(reference(s).string(), shot.string(), diff.string());
    EXPECT_TRUE(d.within(cmp.tolerance())) << d.describe() << "; rendered " << shot << ", diff " << diff;
  }
}

// The same shots drawn by a broken build of the look must not pass: without the letter packs
// the letters fall back to text, without the sprites cells and keys are not drawn at all.
TEST_F(BoardPictureTest, BrokenRenderFailsTheCheck) {
  eng::ImageCompare cmp(kTolerance);
  for (const char* without : {"key", "key_th", "Sprites"}) {
    for (const Shot& s : kShots) {
      const bool thai = s.lang == 16;
      if ((std::string(without) == "key" && thai) || (std::string(without) == "key_th" && !thai)) continue;
      SCOPED_TRACE(std::string(s.name) + " without " + without);
      ASSERT_TRUE(fs::exists(reference(s)));
      const fs::path shot = render(s, resources(without), std::string(s.name) + "_no_" + without + ".png");
      ASSERT_FALSE(shot.empty());
      eng::ImageDiff d = cmp.compareFiles(reference(s).string(), shot.string());
      EXPECT_TRUE(d.comparable) << d.error;
      EXPECT_FALSE(d.within(cmp.tolerance())) << d.describe();
    }
  }
}

// The program says so when the scripted word cannot be spelled on the wheel, and still draws.
TEST_F(BoardPictureTest, UnspellableSwipeIsLoggedAndTheBoardStillDraws) {
  const Shot s{"english_found", 0, "XYZ", 2.f};
  const fs::path shot = render(s, resources(), "unspellable.png");
  ASSERT_FALSE(shot.empty());
  EXPECT_NE(output.find("the wheel has no keys for \"XYZ\""), std::string::npos) << output;
}

TEST_F(BoardPictureTest, SplashSaysLoadingInThePlayersLanguage) {
  // The splash a moment after start in English, German and Thai: the band of its "Loading ..."
  // label differs from the English one, the logo and the name above it do not.
  auto shoot = [&](int lang) -> SDL_Surface* {
    const fs::path out = dir / ("splash_" + std::to_string(lang) + ".png");
    const int rc = run({"--data-dir", (dir / ("splash_data_" + std::to_string(lang))).string(), "--lang",
                        std::to_string(lang), "--screenshot", out.string(), "--after", "0.2", "--shot-size", "270x480"});
    EXPECT_EQ(rc, 0) << output;
    return rc == 0 ? IMG_Load(out.c_str()) : nullptr;
  };
  auto band = [](SDL_Surface* from, int y0, int y1) {
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, from->w, y1 - y0, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect src{0, y0, from->w, y1 - y0};
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(from, &src, part, nullptr);
    return part;
  };
  // At 270 x 480 the label stands around y 380 (canvas 560 below the middle), the name and
  // the logo above y 300.
  constexpr int kLabelTop = 360, kLabelBottom = 400, kAboveLabel = 300;
  SDL_Surface* english = shoot(0);
  ASSERT_NE(english, nullptr);
  const eng::ImageCompare compare(eng::ImageTolerance{1.0, 0.5, 32});
  for (int lang : {1, 16}) {
    SCOPED_TRACE(lang);
    SDL_Surface* other = shoot(lang);
    ASSERT_NE(other, nullptr);
    SDL_Surface* a = band(english, kLabelTop, kLabelBottom);
    SDL_Surface* b = band(other, kLabelTop, kLabelBottom);
    const eng::ImageDiff label = compare.compareSurfaces(a, b);
    EXPECT_TRUE(label.comparable) << label.error;
    EXPECT_GT(label.differingPercent, 2.0) << "the label reads as in English: " << label.describe();
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    a = band(english, 0, kAboveLabel);
    b = band(other, 0, kAboveLabel);
    EXPECT_TRUE(compare.compareSurfaces(a, b).within(compare.tolerance())) << "only the label changes";
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    SDL_FreeSurface(other);
  }
  SDL_FreeSurface(english);
}

}  // namespace
}  // namespace game::test
