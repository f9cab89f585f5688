// The still layer: nodes at the start of a frame that look as they did are copied from a
// picture drawn before instead of being drawn again. Whatever moves, appears, fades or goes
// away, in any layer, each frame must show what a renderer without the layer draws.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/resources.h"
#include "engine/sdl/renderer.h"
#include "drawn_frames.h"
#include "soft_target.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class StillLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("wg_layer_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(test::writeRampAndDisc(dir));
    res.setRoot(dir.string());
    // Sharp edges everywhere: a picture cut at a mended area and drawn off by a pixel shows.
    SDL_Surface* c = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) {
        SDL_Rect p{x, y, 1, 1};
        const bool light = ((x / 2) + (y / 3)) % 2 == 0;
        SDL_FillRect(c, &p, light ? SDL_MapRGBA(c->format, 240, 230, 90, 255) : SDL_MapRGBA(c->format, 20, 60, 140, 255));
      }
    ASSERT_EQ(IMG_SavePNG(c, (dir / "Sprites" / "checker.png").c_str()), 0);
    SDL_FreeSurface(c);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  static Node& sprite(Node& parent, const std::string& path, Vec2 centre, Vec2 size, Color tint) {
    return test::addSprite(parent, path, centre, size, tint);
  }
  // A screen under a popup: backdrop, a board of pictures, the dimming mask, the popup.
  struct Screen {
    NodePtr root;
    Node* backdrop = nullptr;
    Node* board = nullptr;
    Node* cell = nullptr;
    Node* mask = nullptr;
    Node* counter = nullptr;
    Node* popup = nullptr;
    Node* badge = nullptr;
    Node* title = nullptr;
  };
  static Screen makeScreen() {
    Screen s;
    s.root = Node::create("Root");
    s.root->size = {1080, 1920};
    s.backdrop = &sprite(*s.root, "Sprites/checker", {540, 960}, {1080, 1920}, Color{1, 1, 1, 1});
    s.board = &sprite(*s.root, "", {540, 1000}, {900, 1100}, Color{0.2f, 0.3f, 0.5f, 0.7f});
    for (int i = 0; i < 6; ++i)
      s.cell = &sprite(*s.board, "Sprites/disc", {150.f + 120.f * i, 300.f + 40.f * i}, {110, 110}, Color{1, 1, 1, 1});
    sprite(*s.root, "Sprites/checker", {540, 1700}, {777, 211}, Color{1, 1, 1, 1});  // a bar, scaled
    s.counter = &sprite(*s.root, "", {540, 1700}, {300, 90}, Color{1, 1, 1, 1});
    s.counter->image.reset();
    s.counter->setText("120", 64);
    s.mask = &sprite(*s.root, "", {540, 960}, {1080, 1920}, Color{0, 0, 0, 0.6f});
    s.popup = &sprite(*s.root, "Sprites/ramp", {540, 900}, {800, 700}, Color{1, 1, 1, 0.9f});
    s.badge = &sprite(*s.popup, "Sprites/disc", {650, 500}, {140, 140}, Color{1, 1, 1, 1});
    s.title = &sprite(*s.popup, "", {400, 600}, {500, 100}, Color{1, 1, 1, 1});
    s.title->image.reset();
    s.title->setText("Well done", 56);
    return s;
  }

  struct Run {
    std::vector<std::vector<Uint32>> frames;
    std::vector<std::size_t> stillNodes;
  };
  // Draws `count` frames of one screen with one renderer, `change(i)` before frame i.
  Run draw(bool layered, int count, const std::function<void(Screen&, int)>& change) {
    Screen screen = makeScreen();
    test::SoftTarget target(540, 960);
    SdlRenderer renderer(target.renderer, res, FontLocator(WG_SOURCE_RESOURCES));
    renderer.setStillLayer(layered);
    Run run;
    for (int i = 0; i < count; ++i) {
      change(screen, i);
      renderer.renderRoots(screen.root.get(), nullptr);
      SDL_RenderFlush(target.renderer);
      const auto* pixels = static_cast<const Uint32*>(target.surface->pixels);
      run.frames.emplace_back(pixels, pixels + target.surface->pitch / 4 * target.surface->h);
      run.stillNodes.push_back(renderer.stillNodesLastFrame());
    }
    return run;
  }
  // Both renderers scale pictures once and blit the copies from a picture's second frame at a
  // size on (a level or two of a channel away from the direct scaled draw); a picture taken
  // from the layer and later drawn again may be a frame behind the other renderer in that.
  static constexpr int kRounding = 4;

  fs::path dir;
  ResourceStore res;
};

TEST_F(StillLayerTest, EveryFrameShowsWhatADirectDrawShows) {
  struct Case {
    const char* what;
    std::function<void(Screen&, int)> change;
  };
  const std::vector<Case> cases = {
      {"nothing moves", [](Screen&, int) {}},
      {"a picture under the mask changes its tint", [](Screen& s, int i) {
         if (i == 6) s.cell->color = Color{1, 0.2f, 0.2f, 1};
       }},
      {"a picture on the popup turns every frame", [](Screen& s, int i) { s.badge->rotation = 7.f * i; }},
      {"the mask fades in, then holds", [](Screen& s, int i) { s.mask->color.a = std::min(0.6f, 0.1f * i); }},
      {"the popup grows in, then holds", [](Screen& s, int i) {
         const float k = std::min(1.f, 0.2f + 0.15f * i);
         s.popup->scale = {k, k};
       }},
      {"a picture under the mask goes away and comes back", [](Screen& s, int i) {
         if (i == 5) s.cell->setActive(false);
         if (i == 9) s.cell->setActive(true);
       }},
      {"a picture under the mask moves once while the popup's badge turns", [](Screen& s, int i) {
         s.badge->rotation = 5.f * i;
         if (i == 7) s.cell->position = {600, 900};
       }},
      {"a badge on the popup blinks every third frame", [](Screen& s, int i) { s.badge->setActive(i % 3 != 0); }},
      {"the backdrop darkens", [](Screen& s, int i) {
         if (i == 6) s.backdrop->color = Color{0.5f, 0.5f, 0.5f, 1};
       }},
      {"a picture is added on the board", [](Screen& s, int i) {
         if (i == 5) sprite(*s.board, "Sprites/ramp", {300, 700}, {200, 150}, Color{1, 1, 1, 1});
       }},
      {"the board's clip moves", [](Screen& s, int i) {
         s.board->clipChildren = true;
         if (i == 6) s.board->size = {600, 700};
       }},
      {"a counter under the mask counts up every frame", [](Screen& s, int i) {
         s.counter->text->text = std::to_string(120 + 5 * i);
       }},
      {"a counter under the mask grows longer and shorter", [](Screen& s, int i) {
         static const char* values[] = {"9", "99", "999", "99999", "9", "1234567", "0"};
         s.counter->text->text = values[i % 7];
       }},
      {"a picture under the mask blinks while the badge turns", [](Screen& s, int i) {
         s.badge->rotation = 9.f * i;
         s.cell->color.a = i % 2 ? 0.4f : 1.f;
       }},
      {"the popup's title changes while the counter counts", [](Screen& s, int i) {
         s.counter->text->text = std::to_string(i);
         if (i == 8) s.title->text->text = "Excellent!";
       }},
      {"particles drift on the popup", [](Screen& s, int i) {
         if (i == 0) {
           s.badge->particles.emplace();
           s.badge->particles->burst(12, 200.f, 5.f, 30.f, Color{1, 1, 0.5f, 1}, 7);
         }
         s.badge->particles->age(1.f / 60.f);
       }},
  };
  for (const Case& c : cases) {
    constexpr int kFrames = 14;
    const Run direct = draw(false, kFrames, c.change);
    const Run layered = draw(true, kFrames, c.change);
    ASSERT_EQ(layered.frames.size(), direct.frames.size());
    std::size_t fromLayer = 0;
    for (int i = 0; i < kFrames; ++i) {
      EXPECT_LE(test::worstDifference(layered.frames[i], direct.frames[i], false), kRounding) << c.what << ", frame " << i;
      EXPECT_EQ(direct.stillNodes[i], 0u) << c.what;
      fromLayer += layered.stillNodes[i];
    }
    EXPECT_GT(fromLayer, 0u) << c.what << ": the layer was never used";
  }
}

TEST_F(StillLayerTest, AStillScreenIsCopiedWholeALargeMovingPartDrawnOverItAndASmallOneMended) {
  // Still: from the third frame on every node comes from the layer.
  const Run still = draw(true, 6, [](Screen&, int) {});
  EXPECT_EQ(still.stillNodes[0], 0u);
  const std::size_t all = still.stillNodes.back();
  EXPECT_GT(all, 10u);
  // The popup turning (too large to mend): everything before it from the layer, the popup and
  // what is on it drawn.
  const Run turning = draw(true, 8, [](Screen& s, int i) { s.popup->rotation = 10.f * i; });
  EXPECT_EQ(turning.stillNodes.back(), all - 3);
  // The small badge on it turning: the layer is mended where the badge is, every frame.
  const Run badge = draw(true, 8, [](Screen& s, int i) { s.badge->rotation = 10.f * i; });
  EXPECT_EQ(badge.stillNodes.back(), all);
  // The whole board moving each frame: too much of the layer changes to mend it, so only the
  // ground, the root and the backdrop under the board come from the layer.
  const Run moving = draw(true, 8, [](Screen& s, int i) { s.board->position = {540.f + 10.f * i, 1000}; });
  EXPECT_EQ(moving.stillNodes.back(), 3u);
  // A picture on the board hopping along: the layer is mended where it was and where it is.
  const Run hopping = draw(true, 8, [](Screen& s, int i) { s.cell->position = {100.f + 100.f * i, 900}; });
  EXPECT_EQ(hopping.stillNodes.back(), all);
  // A counter under the mask counting: the layer is mended where the counter is, and the whole
  // frame still comes from it.
  const Run counting = draw(true, 8, [](Screen& s, int i) { s.counter->text->text = std::to_string(100 + i); });
  EXPECT_EQ(counting.stillNodes.back(), all);
}

// A picture scaled by an animation is rasterised once, at its size at scale one, not again at
// each size step the animation passes; a picture scaled well up is taken as drawn.
TEST_F(StillLayerTest, AGrowingPictureIsRasterisedOnce) {
  NodePtr root = Node::create("Root");
  root->size = {1080, 1920};
  Node& grow = sprite(*root, "Sprites/disc", {540, 960}, {600, 600}, Color{1, 1, 1, 1});
  test::SoftTarget target(540, 960);
  SdlRenderer renderer(target.renderer, res, FontLocator(dir.string()));
  for (float k : {0.1f, 0.3f, 0.55f, 0.8f, 1.1f, 1.f}) {
    grow.scale = {k, k};
    renderer.renderRoots(root.get(), nullptr);
  }
  EXPECT_EQ(renderer.sprites().textureCount(), 1);
  grow.scale = {3, 3};
  renderer.renderRoots(root.get(), nullptr);
  EXPECT_EQ(renderer.sprites().textureCount(), 2);
}

}  // namespace
}  // namespace eng
