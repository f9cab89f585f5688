/*
 * Draws small node trees into a software target and reads pixels back to check placement, tinting,
 * clipping, sprites, text, lines, particles and the backdrop. The fixture holds one root node of
 * canvas size; a test hangs boxes on it, calls draw() and probes canvas points through px().
 * Sprite files are written to a temporary directory that serves as the resource root, so they have
 * to exist before the draw that needs them. The backdrop test makes its own targets and renderers,
 * because it needs other window shapes.
 */
#include "engine/sdl/renderer.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/node.h"
#include "engine/resources.h"
#include "soft_target.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using test::Rgba;

// A 540 x 960 software target: the canvas at scale 0.5, pixel = canvas / 2, y flipped.
class RendererTest : public ::testing::Test {
 protected:
  // The process id and the test name together keep tests that run at the same time out of each
  // other's directory.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("wg_renderer_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "Sprites");
    res.setRoot(dir.string());
    root = Node::create("Root");
    root->size = {1080, 1920};
  }
  // The renderer goes first, while the target and the resource directory it was built on still
  // exist.
  void TearDown() override {
    renderer.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Made on first use and then kept for the whole test, so sprites loaded by one draw() are still
  // cached in the next.
  SdlRenderer& r() {
    if (!renderer) renderer = std::make_unique<SdlRenderer>(target.renderer, res, FontLocator(dir.string()));
    return *renderer;
  }
  // The target is cleared each time, so a pixel that nothing covers reads as opaque black and not
  // as what the previous draw left there.
  void draw() {
    target.clear();
    r().beginFrame();
    r().drawTree(*root);
    r().endFrame();
  }
  // A plain rectangle centred at canvas point c.
  Node& box(Node& parent, Vec2 c, Vec2 size, Color col) {
    // The anchor is the parent's lower left corner, so c counts from there; for a child of the
    // root that is the canvas point itself. The parent holds the node, and the returned reference
    // is good only as long as the tree lives.
    NodePtr n = parent.addChild("Box");
    n->anchor = {0, 0};
    n->position = c;
    n->size = size;
    n->color = col;
    n->setImage("");
    return *n;
  }
  // Turns a canvas point into a pixel, halving both axes and flipping y: (540, 960) reads pixel
  // (270, 480). The canvas's right and bottom edges, x 1080 and y 0, would already fall one pixel
  // outside the target.
  Rgba px(float canvasX, float canvasY) {
    return target.at(static_cast<int>(canvasX / 2), static_cast<int>((1920 - canvasY) / 2));
  }
  void writeFile(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

  fs::path dir;
  ResourceStore res;
  test::SoftTarget target{540, 960};
  std::unique_ptr<SdlRenderer> renderer;
  NodePtr root;
  const Rgba black{0, 0, 0, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
      white{255, 255, 255, 255};
};

TEST_F(RendererTest, YGrowsUpwardAndColoursTint) {
  box(*root, {540, 1800}, {1080, 200}, Color{1, 0, 0, 1});  // a band at the top of the canvas
  box(*root, {540, 100}, {1080, 200}, Color{0, 0, 1, 1});   // and one at the bottom
  draw();
  // The upper band ends at canvas y 1900, so row (1920 - 1900) / 2 = 10 is its first row.
  EXPECT_TRUE(target.at(270, 10).near(red));
  EXPECT_TRUE(target.at(270, 950).near(blue));
  EXPECT_TRUE(target.at(270, 480).near(black));
}

TEST_F(RendererTest, AlphaTimesGroupAlphaAndSiblingOrder) {
  struct Case { float alpha, group; int expect; };
  // Over black, the red channel shows the product of both alphas: 0.5 * 0.5 * 255 is about 64. The
  // check leaves 2 for rounding.
  const Case cases[] = {{1, 1, 255}, {0.5f, 1, 128}, {1, 0.5f, 128}, {0.5f, 0.5f, 64}, {1, 0, 0}};
  for (const auto& c : cases) {
    // A new tree for each case, or the boxes of earlier cases would shine through the translucent
    // one.
    root = Node::create("Root");
    root->size = {1080, 1920};
    NodePtr holder = root->addChild("Holder");
    holder->size = {1080, 1920};
    holder->group = GroupPart{};
    holder->group->alpha = c.group;
    box(*holder, {540, 960}, {200, 200}, Color{1, 1, 1, c.alpha});
    draw();
    SCOPED_TRACE(c.expect);
    EXPECT_NEAR(px(540, 960).r, c.expect, 2);
  }
  // Later siblings draw on top.
  root = Node::create("Root");
  root->size = {1080, 1920};
  box(*root, {540, 960}, {200, 200}, Color{1, 0, 0, 1});
  box(*root, {540, 960}, {100, 100}, Color{0, 1, 0, 1});
  draw();
  EXPECT_TRUE(px(540, 960).near(green));
  // 80 units left of the centre is inside the red box (half width 100) and outside the green one
  // (half width 50).
  EXPECT_TRUE(px(460, 960).near(red));
}

TEST_F(RendererTest, InactiveNodesAndTheirChildrenAreSkipped) {
  Node& parent = box(*root, {540, 960}, {400, 400}, Color{1, 0, 0, 1});
  box(parent, {200, 200}, {100, 100}, Color{0, 1, 0, 1});
  box(*root, {100, 100}, {100, 100}, Color{0, 0, 1, 1});
  parent.setActive(false);
  draw();
  // The child sits in the middle of its parent, so this one point would show either of them if it
  // were drawn.
  EXPECT_TRUE(px(540, 960).near(black));
  EXPECT_TRUE(px(100, 100).near(blue));
}

TEST_F(RendererTest, FillAmountClipsFromTheLeft) {
  Node& bar = box(*root, {540, 960}, {1000, 100}, Color{0, 1, 0, 1});
  // The bar runs from x 40 to 1040, so a quarter of it ends at 290, between the probes at 280 and
  // 320.
  bar.image->fillAmount = 0.25f;
  draw();
  EXPECT_TRUE(px(100, 960).near(green));
  EXPECT_TRUE(px(280, 960).near(green));
  EXPECT_TRUE(px(320, 960).near(black));
  bar.image->fillAmount = 0;
  draw();
  EXPECT_TRUE(px(100, 960).near(black));
}

TEST_F(RendererTest, ClipChildrenLimitsChildrenToTheRect) {
  Node& window = box(*root, {540, 960}, {200, 200}, Color{0, 0, 1, 1});
  window.clipChildren = true;
  NodePtr stripe = window.addChild("Stripe");
  // The stripe is centred in the window and reaches from x 40 to 1040, while the window covers
  // only 440 to 640.
  stripe->size = {1000, 50};
  stripe->color = {1, 0, 0, 1};
  stripe->setImage("");
  draw();
  EXPECT_TRUE(px(540, 960).near(red));
  EXPECT_TRUE(px(620, 960).near(red));
  EXPECT_TRUE(px(700, 960).near(black));  // the stripe goes on, the clip stops it
  EXPECT_TRUE(px(540, 1040).near(blue));  // the parent itself still shows
}

TEST_F(RendererTest, ScrollOffsetMovesTheContentOnly) {
  Node& area = box(*root, {540, 960}, {400, 800}, Color{0, 0, 1, 1});
  area.clipChildren = true;
  area.scroll = ScrollPart{};
  area.scroll->offset = 200;  // scrolled down: content moves up
  NodePtr content = area.addChild("Content");
  content->size = {400, 100};
  content->color = {1, 0, 0, 1};
  content->setImage("");
  NodePtr other = area.addChild("Other");  // not the content: stays
  other->anchor = {0.5f, 0};
  other->position = {0, 50};
  other->size = {100, 100};
  other->color = {0, 1, 0, 1};
  other->setImage("");
  draw();
  // Unscrolled, the content would be centred at y 960; the offset of 200 lifts it to 1160 and
  // leaves the area's blue behind. The other child stays 50 above the area's lower edge: 560 + 50
  // = 610.
  EXPECT_TRUE(px(540, 1160).near(red));
  EXPECT_TRUE(px(540, 960).near(blue));
  EXPECT_TRUE(px(540, 610).near(green));
}

TEST_F(RendererTest, RotationTurnsCounterClockwiseAroundThePivot) {
  Node& bar = box(*root, {540, 960}, {400, 40}, Color{1, 1, 0, 1});
  bar.rotation = 90;
  draw();
  // Turned about its centre, the bar covers y 760 to 1160 in a strip 40 wide. The point (680, 960)
  // lay on it before the turn.
  EXPECT_TRUE(px(540, 1100).near({255, 255, 0, 255}));
  EXPECT_TRUE(px(680, 960).near(black));
  // Pivot at the left end, turned 90 degrees counter-clockwise: the bar points up from there.
  bar.pivot = {0, 0.5f};
  draw();
  // The position now places the left end, so the bar reaches from (540, 960) up to y 1360. A
  // clockwise turn would colour the point at y 800 instead, and no turn the one at x 700.
  EXPECT_TRUE(px(540, 1300).near({255, 255, 0, 255}));
  EXPECT_TRUE(px(540, 800).near(black));
  EXPECT_TRUE(px(700, 960).near(black));
}

TEST_F(RendererTest, MissingSpriteDrawsNothingAndLogsOnce) {
  test::LogCapture logs;
  Node& a = box(*root, {300, 960}, {200, 200}, Color{1, 1, 1, 1});
  a.image->sprite = "Sprites/nope";
  Node& b = box(*root, {700, 960}, {200, 200}, Color{1, 1, 1, 1});
  b.image->sprite = "Sprites/nope";
  draw();
  // Two nodes drawn twice make four requests for the sprite; the single log line shows that the
  // failure is remembered by name, not reported per node or per frame.
  draw();
  EXPECT_TRUE(px(300, 960).near(black));
  EXPECT_EQ(logs.count("Sprites/nope"), 1);
  EXPECT_EQ(r().sprites().missing().count("Sprites/nope"), 1u);
}

TEST_F(RendererTest, PngAndSvgSpritesAreDrawnTinted) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  ASSERT_EQ(IMG_SavePNG(s, (dir / "Sprites" / "white.png").c_str()), 0);
  SDL_FreeSurface(s);
  writeFile(dir / "Sprites" / "dot.svg",
            "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
            "<rect x='0' y='0' width='10' height='10' fill='#00ff00'/></svg>");
  Node& png = box(*root, {300, 960}, {200, 200}, Color{0, 0, 1, 1});
  png.image->sprite = "Sprites/white";
  Node& svg = box(*root, {700, 960}, {200, 200}, Color{1, 1, 1, 1});
  svg.image->sprite = "Sprites/dot";
  draw();
  // The tint multiplies the picture's colours: white times blue is blue, while the SVG's green is
  // kept by a white tint.
  EXPECT_TRUE(px(300, 960).near(blue));
  EXPECT_TRUE(px(700, 960).near(green));
  EXPECT_TRUE(px(700, 1100).near(black));
  // The SVG was rasterised near the drawn size (100 px), not at its natural 10 px.
  svg.size = {800, 800};
  draw();
  EXPECT_EQ(r().sprites().textureCount(), 3);  // PNG + two SVG size steps
  // 800 canvas units are 400 pixels. The texture must be at least that wide, so it is not blown
  // up, but less than a fifth wider.
  const SpriteTexture* t = r().sprites().get("Sprites/dot", 400, 400);
  ASSERT_NE(t, nullptr);
  EXPECT_GE(t->width, 400);
  EXPECT_LT(t->width, 480);
}

TEST_F(RendererTest, NineSliceKeepsCornersAtTheirSize) {
  // 12 x 12: a 4 px red frame around green.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 12, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_Rect inner{4, 4, 4, 4};
  SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  ASSERT_EQ(IMG_SavePNG(s, (dir / "Sprites" / "frame.png").c_str()), 0);
  SDL_FreeSurface(s);
  // The border file stands beside the PNG under the same name and gives the widths of the fixed
  // edges.
  writeFile(dir / "Sprites" / "frame.border", "4 4 4 4");
  Node& n = box(*root, {540, 960}, {400, 400}, Color{1, 1, 1, 1});
  n.image->sprite = "Sprites/frame";
  draw();
  EXPECT_TRUE(px(540, 960).near(green));
  // Stretched, the 4 px frame becomes 400 / 12 * 4, about 133 units, so a point 20 units in from
  // the left is still red.
  EXPECT_TRUE(px(360, 960).near(red, 8));  // stretched: the frame is a third of the size
  n.image->sliced = true;
  draw();
  EXPECT_TRUE(px(342, 1158).near(red, 8));   // corner
  // This point is 40 units in: red when stretched, green once the frame keeps its own width.
  EXPECT_TRUE(px(380, 960).near(green, 8));  // close to the edge: already the middle
  EXPECT_TRUE(px(540, 960).near(green, 8));
}

TEST_F(RendererTest, NegativeScaleMirrorsThePicture) {
  // Red on the left half, green on the right: mirrored across, the green comes first; mirrored
  // upside down, left and right stay.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
  SDL_Rect right{10, 0, 10, 10};
  SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  ASSERT_EQ(IMG_SavePNG(s, (dir / "Sprites" / "halves.png").c_str()), 0);
  SDL_FreeSurface(s);
  Node& n = box(*root, {540, 960}, {400, 200}, Color{1, 1, 1, 1});
  n.image->sprite = "Sprites/halves";
  struct Case { Vec2 scale; Rgba left, rightSide; };
  // The node spans x 340 to 740 and turns over about its centre, so it stays in place and the
  // probes at 400 and 680 fall in its left and right halves in every case.
  const Case cases[] = {{{1, 1}, red, green}, {{-1, 1}, green, red}, {{1, -1}, red, green}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.scale.x << "," << c.scale.y);
    n.scale = c.scale;
    draw();
    EXPECT_TRUE(px(400, 960).near(c.left, 8));
    EXPECT_TRUE(px(680, 960).near(c.rightSide, 8));
  }
}

TEST_F(RendererTest, NineSlicePiecesMeetWithoutASeamAtAnyPosition) {
  // An all-green sliced sprite over black, at sizes and places that put the piece edges
  // between pixels: no pixel inside it may show the black below.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 12, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
  ASSERT_EQ(IMG_SavePNG(s, (dir / "Sprites" / "plain.png").c_str()), 0);
  SDL_FreeSurface(s);
  // Borders of 5 on each side leave a middle of only 2 pixels, which is stretched over nearly the
  // whole node.
  writeFile(dir / "Sprites" / "plain.border", "5 5 5 5");
  Node& n = box(*root, {540, 960}, {400, 400}, Color{1, 1, 1, 1});
  n.image->sprite = "Sprites/plain";
  n.image->sliced = true;
  for (float shift : {0.f, 0.3f, 0.7f, 1.1f, 1.5f}) {
    SCOPED_TRACE(shift);
    // With shift 0.3 the size is 401.9 wide, so the left edge falls at (540.3 - 200.95) / 2 =
    // 169.675 pixels and the scan starts at x0 = 171.
    n.position = {540.f + shift, 960.f + shift};
    n.size = {401.f + 3 * shift, 277.f + 5 * shift};
    draw();
    // Two pixels in from the drawn rectangle, so its anti-aliased rim does not count.
    const int x0 = static_cast<int>((n.position.x - n.size.x / 2) / 2) + 2;
    const int x1 = static_cast<int>((n.position.x + n.size.x / 2) / 2) - 2;
    // Rows count downward, so the node's upper edge gives the smaller row.
    const int y0 = static_cast<int>((1920 - n.position.y - n.size.y / 2) / 2) + 2;
    const int y1 = static_cast<int>((1920 - n.position.y + n.size.y / 2) / 2) - 2;
    EXPECT_EQ(target.countNot(green, x0, y0, x1, y1, 12), 0);
  }
}

TEST_F(RendererTest, TextIsDrawnInsideItsRectInTheNodeColour) {
  NodePtr t = root->addChild("Label");
  t->size = {800, 200};
  t->color = {1, 0, 0, 1};
  t->setText("HELLO", 120);
  draw();
  // The label's rect in pixels: 800 x 200 units about the centre give columns 70 to 470 and rows
  // 430 to 530. The counts below are loose limits, as the exact ink depends on the font.
  const int inside = target.countNot(black, 70, 430, 470, 530);
  EXPECT_GT(inside, 500);
  EXPECT_EQ(target.countNot(black, 0, 0, 540, 400), 0);
  // Tinted: the drawn pixels are red.
  bool anyGreen = false;
  // Red ink blended over black has no green at any coverage, so green would mean that the glyphs
  // kept a colour of their own.
  for (int x = 70; x < 470; ++x)
    for (int y = 430; y < 530; ++y) anyGreen = anyGreen || target.at(x, y).g > 8;
  EXPECT_FALSE(anyGreen);
  // Left alignment puts the ink at the left of the rect.
  t->text->align = TextAlign::Left;
  draw();
  EXPECT_GT(target.countNot(black, 70, 430, 170, 530), 100);
  EXPECT_EQ(target.countNot(black, 400, 430, 470, 530), 0);
}

TEST_F(RendererTest, TranslucentLineHasEvenAlphaAtJoins) {
  NodePtr line = root->addChild("Curve");
  line->size = {1080, 1920};
  line->color = {1, 1, 1, 0.5f};
  // The points count from the node's centre, so the line comes from the left to (540, 960) and
  // turns upward there.
  line->line = LinePart{{{-300, 0}, {0, 0}, {0, 300}}, 40};
  draw();
  Rgba mid = px(390, 960), join = px(540, 960), up = px(540, 1110);
  EXPECT_NEAR(mid.r, 128, 3);
  // The pieces of the line overlap at the corner. Blended one by one, two layers at half alpha
  // would give about 191 there instead of 128, so the line has to reach the target as one shape.
  EXPECT_NEAR(join.r, mid.r, 3);
  EXPECT_NEAR(up.r, mid.r, 3);
  EXPECT_TRUE(px(390, 1050).near(black));
}

TEST_F(RendererTest, ParticlesFadeWithAge) {
  NodePtr fx = root->addChild("Sparks");
  fx->particles = ParticlePart{};
  Particle young, old;
  young.pos = {-200, 0};
  young.size = 40;
  young.maxLife = 1;
  young.life = 0;
  // Copied before its own position and age are set, so that both particles share size and maximum
  // life.
  old = young;
  old.pos = {200, 0};
  old.life = 0.75f;
  fx->particles->particles = {young, old};
  draw();
  EXPECT_NEAR(px(340, 960).r, 255, 2);
  // A particle fades in step with its age: at 0.75 of a life of 1 a quarter is left, 0.25 * 255 or
  // about 64.
  EXPECT_NEAR(px(740, 960).r, 64, 3);
  EXPECT_FLOAT_EQ(SdlRenderer::particleFade(old), 0.25f);
}

TEST_F(RendererTest, BackdropFillsWindowsOfAnyShapeWhileTheCanvasKeepsItsFit) {
  struct Case { const char* name; int w, h; bool fullBackdrop; };
  // The scale is 0.5 in all four cases. The wide window has (900 - 540) / 2 = 180 pixels free on
  // each side, the tall one (1300 - 960) / 2 = 170 above and below.
  const Case cases[] = {
      {"canvas shape", 540, 960, true},
      {"wide window", 900, 960, true},
      {"tall window", 540, 1300, true},
      {"first child smaller than the canvas: black bars", 900, 960, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NodePtr scene = Node::create("Scene");
    scene->size = {1080, 1920};
    // Only a first child that covers the canvas counts as a backdrop. The narrower one starts at x
    // 40 and carries its green box along, to x 40 to 140, so the probe at x 50 still hits it.
    Node& backdrop = box(*scene, {540, 960}, c.fullBackdrop ? Vec2{1080, 1920} : Vec2{1000, 1920}, Color{0, 0, 1, 1});
    box(backdrop, {50, 960}, {100, 100}, Color{0, 1, 0, 1}).anchor = {0, 0};  // at the canvas's left edge
    box(*scene, {980, 1820}, {100, 100}, Color{1, 0, 0, 1});                  // near its top right corner
    test::SoftTarget out(c.w, c.h);
    SdlRenderer drawer(out.renderer, res, FontLocator(dir.string()));
    drawer.renderRoots(scene.get(), nullptr);
    const CanvasView& v = drawer.view();
    EXPECT_EQ(SdlRenderer::backdropOf(*scene) != nullptr, c.fullBackdrop);
    // The window's corners tell the two apart: they lie in the bars, which show the backdrop's
    // blue or stay black.
    const Rgba edge = c.fullBackdrop ? blue : black;
    for (auto [x, y] : {std::pair{0, 0}, {c.w - 1, 0}, {0, c.h - 1}, {c.w - 1, c.h - 1}})
      EXPECT_TRUE(out.at(x, y).near(edge)) << x << "," << y;
    // The canvas is where it always was: the boxes at its edges sit at their fitted pixels.
    const Vec2 g = v.toPixel({50, 960}), r = v.toPixel({980, 1820});
    EXPECT_TRUE(out.at(static_cast<int>(g.x), static_cast<int>(g.y)).near(green));
    EXPECT_TRUE(out.at(static_cast<int>(r.x), static_cast<int>(r.y)).near(red));
    // Compares the window's shape with 1080 : 1920 by cross-multiplying, which stays exact in
    // whole numbers. A window of the canvas's own shape has no bars to probe.
    if (c.w * 1920 != c.h * 1080) {
      // Just outside the fitted canvas (in the bar) the backdrop, not the canvas's content.
      const Vec2 outside = v.toPixel(c.w * 1920 > c.h * 1080 ? Vec2{-4, 960} : Vec2{540, 1924});
      // In the wide window x -4 is pixel 180 - 2 = 178, right beside the green box, so content
      // spilling over the canvas edge would show here.
      EXPECT_TRUE(out.at(static_cast<int>(outside.x), static_cast<int>(outside.y)).near(edge));
    }
  }
}

}  // namespace
}  // namespace eng
