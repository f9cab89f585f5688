// A screen that holds still: from its second frame on, sprites drawn at a size other than their
// texture's are blitted from copies scaled once. Those frames must show the pixels of the
// first, directly scaled one (to a level of rounding), and follow at once what changes (tint,
// alpha, place, size).
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "engine/node.h"
#include "engine/resources.h"
#include "engine/sdl/renderer.h"
#include "drawn_frames.h"
#include "soft_target.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class StillFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("wg_still_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(test::writeRampAndDisc(dir));
    res.setRoot(dir.string());
    std::ofstream(dir / "Sprites" / "ramp.border", std::ios::binary) << "5 5 5 5";
    root = Node::create("Root");
    root->size = {1080, 1920};
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  Node& sprite(Node& parent, const std::string& path, Vec2 centre, Vec2 size, Color tint) {
    return test::addSprite(parent, path, centre, size, tint);
  }
  // Draws the tree `frames` times with one renderer; the pixels of each frame.
  std::vector<std::vector<Uint32>> frames(int count) {
    test::SoftTarget target(540, 960);
    SdlRenderer renderer(target.renderer, res, FontLocator(dir.string()));
    std::vector<std::vector<Uint32>> out;
    for (int i = 0; i < count; ++i) {
      if (beforeFrame) beforeFrame(i);
      target.clear(30, 40, 50);
      renderer.beginFrame();
      renderer.drawTree(*root);
      renderer.endFrame();
      SDL_RenderFlush(target.renderer);
      const auto* pixels = static_cast<const Uint32*>(target.surface->pixels);
      out.emplace_back(pixels, pixels + target.surface->pitch / 4 * target.surface->h);
    }
    return out;
  }
  static int worstDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    return test::worstDifference(a, b);
  }
  // How many pixels of `a` have no pixel within one pixel's reach in `b` that is near in every
  // channel: turned pictures may smooth their edges a little differently, but a wrong angle or
  // place shows across the whole picture.
  static std::size_t farPixels(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    if (a.size() != b.size()) return a.size() + b.size();
    const auto near = [](Uint32 p, Uint32 q) {
      for (int shift : {0, 8, 16, 24})
        if (std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((q >> shift) & 255)) > 24) return false;
      return true;
    };
    constexpr int w = 540, h = 960;
    std::size_t n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
          for (int dx = -1; dx <= 1 && !found; ++dx) {
            const int u = x + dx, v = y + dy;
            found = u >= 0 && v >= 0 && u < w && v < h && near(a[y * w + x], b[v * w + u]);
          }
        n += found ? 0 : 1;
      }
    return n;
  }
  // Scaling once and then blitting rounds differently from scaling and blending in one go, by a
  // level or two of a channel; anything more is a wrong picture.
  static constexpr int kRounding = 2;

  fs::path dir;
  ResourceStore res;
  NodePtr root;
  std::function<void(int)> beforeFrame;
};

TEST_F(StillFrameTest, LaterFramesOfAStillScreenShowTheFirstFramesPixels) {
  struct Case {
    const char* what;
    std::function<void(Node&)> build;
  };
  const std::vector<Case> cases = {
      {"scaled PNG", [&](Node& r) { sprite(r, "Sprites/ramp", {300, 900}, {333, 271}, Color{1, 1, 1, 1}); }},
      {"tinted, translucent", [&](Node& r) { sprite(r, "Sprites/ramp", {600, 700}, {517, 389}, Color{0.4f, 1, 0.7f, 0.55f}); }},
      {"SVG between size steps", [&](Node& r) { sprite(r, "Sprites/disc", {500, 1200}, {301, 301}, Color{1, 1, 1, 1}); }},
      {"nine-slice", [&](Node& r) {
         sprite(r, "Sprites/ramp", {540, 960}, {701, 413}, Color{1, 1, 1, 1}).image->sliced = true;
       }},
      {"a translucent fill over a sprite", [&](Node& r) {
         sprite(r, "Sprites/ramp", {540, 960}, {611, 509}, Color{1, 1, 1, 1});
         sprite(r, "", {540, 960}, {1080, 1920}, Color{0, 0, 0, 0.6f});  // a popup's dimming mask
       }},
      {"cut by a clipping parent", [&](Node& r) {
         Node& clip = sprite(r, "", {300, 300}, {200, 200}, Color{0, 0, 0, 0.f});
         clip.clipChildren = true;
         sprite(clip, "Sprites/ramp", {0, 0}, {377, 377}, Color{1, 1, 1, 1});
       }},
  };
  for (const Case& c : cases) {
    root = Node::create("Root");
    root->size = {1080, 1920};
    c.build(*root);
    const auto drawn = frames(4);
    ASSERT_EQ(drawn.size(), 4u);
    int painted = 0;
    for (Uint32 p : drawn[0]) painted += p != drawn[0][0];
    EXPECT_GT(painted, 1000) << c.what;  // the picture is there at all
    for (std::size_t i = 1; i < 4; ++i) EXPECT_LE(worstDifference(drawn[0], drawn[i]), kRounding) << c.what << ", frame " << i;
  }
}

TEST_F(StillFrameTest, ChangesShowInTheVeryFrameTheyAreMadeIn) {
  Node& n = sprite(*root, "Sprites/ramp", {400, 900}, {333, 271}, Color{1, 1, 1, 1});
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"tint", [&] { n.color = Color{1, 0.2f, 0.2f, 1}; }},
      {"alpha", [&] { n.color.a = 0.3f; }},
      {"place", [&] { n.position = {700, 500}; }},
      {"size", [&] { n.size = {420, 300}; }},
  };
  for (const Case& c : cases) {
    n.color = Color{1, 1, 1, 1};
    n.position = {400, 900};
    n.size = {333, 271};
    // What a renderer that never saw the old picture draws of the changed one.
    c.change();
    beforeFrame = nullptr;
    const auto fresh = frames(1);
    // Three still frames, then the change before the fourth.
    n.color = Color{1, 1, 1, 1};
    n.position = {400, 900};
    n.size = {333, 271};
    beforeFrame = [&](int i) {
      if (i == 3) c.change();
    };
    const auto drawn = frames(5);
    EXPECT_GT(worstDifference(drawn[2], fresh[0]), 40) << c.what;  // the change shows at all
    EXPECT_LE(worstDifference(drawn[3], fresh[0]), kRounding) << c.what;
    EXPECT_LE(worstDifference(drawn[4], fresh[0]), kRounding) << c.what;
  }
}


// A turned picture held at one size is turned from its copy scaled once, from its second frame
// on: it shows what the first, directly scaled and turned draw shows, at the right angle and place.
TEST_F(StillFrameTest, TurnedPicturesShowAtTheirAngle) {
  struct Case {
    const char* what;
    const char* path;
    float angle;
    Vec2 centre;
  };
  const std::vector<Case> cases = {
      {"PNG at 30 degrees", "Sprites/ramp", 30, {400, 900}},
      {"PNG at -135 degrees", "Sprites/ramp", -135, {600, 1100}},
      {"SVG at 200 degrees", "Sprites/disc", 200, {500, 800}},
      {"PNG a turn and a quarter round", "Sprites/ramp", 450, {500, 1000}},
  };
  for (const Case& c : cases) {
    root = Node::create("Root");
    root->size = {1080, 1920};
    Node& n = sprite(*root, c.path, c.centre, {333, 271}, Color{1, 1, 1, 0.8f});
    n.rotation = c.angle;
    const auto drawn = frames(4);
    // The same picture turned the other way round: what a sign slip would draw.
    n.rotation = -c.angle;
    const auto mirrored = frames(1);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_LE(farPixels(drawn[0], drawn[i]), 150u) << c.what << ", frame " << i;
    if (std::fmod(std::fabs(c.angle), 180.f) != 0) {
      EXPECT_GT(farPixels(drawn[3], mirrored[0]), 2000u) << c.what;
    }
  }
}

TEST_F(StillFrameTest, ATurnShowsInTheVeryFrameItIsMadeIn) {
  Node& n = sprite(*root, "Sprites/ramp", {400, 900}, {333, 271}, Color{1, 1, 1, 1});
  struct Case {
    const char* what;
    float from, to;
  };
  const std::vector<Case> cases = {
      {"a few degrees on", 30, 40},
      {"a big jump", 30, 100},
      {"back to upright", 30, 0},
      {"from upright", 0, 45},
  };
  for (const Case& c : cases) {
    // The new angle as a renderer draws it once it has held there a few frames (the way the
    // turned copy is made then is the way the frame after a turn draws it).
    n.rotation = c.to;
    beforeFrame = nullptr;
    const auto fresh = std::vector<std::vector<Uint32>>{frames(3).back()};
    n.rotation = c.from;
    beforeFrame = [&](int i) {
      if (i == 3) n.rotation = c.to;
    };
    const auto drawn = frames(5);
    EXPECT_GT(farPixels(drawn[2], fresh[0]), 200u) << c.what;  // the turn shows at all
    EXPECT_LE(farPixels(drawn[3], fresh[0]), 150u) << c.what;
    EXPECT_LE(farPixels(drawn[4], fresh[0]), 150u) << c.what;
  }
}

// A sprite of one colour all over (a dimming mask) is drawn as a filled rectangle: the same
// pixels as the plain fill of that colour, tint and alpha included.
TEST_F(StillFrameTest, AOneColourSpriteDrawsAsItsFill) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  ASSERT_EQ(IMG_SavePNG(s, (dir / "Sprites" / "white.png").c_str()), 0);
  SDL_FreeSurface(s);
  std::ofstream(dir / "Sprites" / "red.svg", std::ios::binary)
      << "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8' fill='#ff0000'/></svg>";
  struct Case {
    const char* what;
    const char* path;
    Color spriteTint, fill;
  };
  const std::vector<Case> cases = {
      {"white mask, dark and translucent", "Sprites/white", {0, 0, 0, 0.6f}, {0, 0, 0, 0.6f}},
      {"white, tinted", "Sprites/white", {0.2f, 0.8f, 0.4f, 1}, {0.2f, 0.8f, 0.4f, 1}},
      {"red SVG, half seen", "Sprites/red", {1, 1, 1, 0.5f}, {1, 0, 0, 0.5f}},
      {"red SVG, tinted", "Sprites/red", {0.5f, 1, 1, 1}, {0.5f, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    root = Node::create("Root");
    root->size = {1080, 1920};
    sprite(*root, "Sprites/ramp", {540, 960}, {611, 509}, Color{1, 1, 1, 1});
    Node& mask = sprite(*root, c.path, {540, 900}, {1080, 1300}, c.spriteTint);
    const auto asSprite = frames(2);
    mask.image->sprite.clear();
    mask.color = c.fill;
    const auto asFill = frames(1);
    mask.setActive(false);
    const auto without = frames(1);
    EXPECT_GT(worstDifference(asFill[0], without[0]), 40) << c.what;  // the mask shows at all
    for (const auto& f : asSprite) EXPECT_LE(worstDifference(f, asFill[0]), kRounding) << c.what;
  }
}

}  // namespace
}  // namespace eng
