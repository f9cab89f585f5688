#include "engine/sdl/canvas_view.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

struct ViewCase {
  int w, h;
  float scale, offX, offY;
};

// Portrait output fits exactly; wider outputs get bars left and right, taller ones top and bottom.
TEST(CanvasView, FitsAndLetterBoxes) {
  const ViewCase cases[] = {
      {1080, 1920, 1.f, 0, 0},
      {540, 960, 0.5f, 0, 0},
      {1920, 1080, 0.5625f, (1920 - 607.5f) / 2, 0},
      {1080, 2400, 1.f, 0, 240},
      {1000, 1000, 1000.f / 1920, (1000 - 1080 * 1000.f / 1920) / 2, 0},
  };
  for (const auto& c : cases) {
    CanvasView v(c.w, c.h);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_NEAR(v.scale(), c.scale, 1e-4);
    EXPECT_NEAR(v.offsetX(), c.offX, 1e-3);
    EXPECT_NEAR(v.offsetY(), c.offY, 1e-3);
  }
}

// y grows upward on the canvas and downward in pixels; mapping back gives the same point.
TEST(CanvasView, FlipsYAndRoundTrips) {
  CanvasView v(1920, 1080);
  Vec2 topLeft = v.toPixel({0, 1920});
  EXPECT_NEAR(topLeft.x, v.offsetX(), 1e-3);
  EXPECT_NEAR(topLeft.y, 0, 1e-3);
  Vec2 bottomRight = v.toPixel({1080, 0});
  EXPECT_NEAR(bottomRight.x, v.offsetX() + 1080 * v.scale(), 1e-3);
  EXPECT_NEAR(bottomRight.y, 1080, 1e-3);
  for (Vec2 p : {Vec2{0, 0}, Vec2{540, 960}, Vec2{12.5f, 1900}, Vec2{-50, 2000}}) {
    Vec2 back = v.toCanvas(v.toPixel(p));
    EXPECT_NEAR(back.x, p.x, 1e-2);
    EXPECT_NEAR(back.y, p.y, 1e-2);
  }
  // A canvas rect's pixel rect starts at its top edge.
  Rect r = CanvasView(540, 960).toPixelRect({100, 200, 50, 40});
  EXPECT_NEAR(r.x, 50, 1e-3);
  EXPECT_NEAR(r.y, (1920 - 240) * 0.5f, 1e-3);
  EXPECT_NEAR(r.w, 25, 1e-3);
  EXPECT_NEAR(r.h, 20, 1e-3);
}

TEST(CanvasView, DegenerateOutputDoesNotDivideByZero) {
  CanvasView v(0, -5);
  EXPECT_GT(v.scale(), 0.f);
  Vec2 p = v.toCanvas({0, 0});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace eng
