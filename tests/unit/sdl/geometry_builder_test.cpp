#include "engine/sdl/geometry_builder.h"

#include <gtest/gtest.h>

#include "soft_target.h"

namespace eng {
namespace {

TEST(GeometryBuilder, PolylineHasQuadPerSegmentAndDiscPerPoint) {
  struct Case { std::vector<Vec2> pts; int segments; };
  const Case cases[] = {
      {{}, 0},
      {{{10, 10}}, 0},                                   // a dot: just the disc
      {{{0, 0}, {100, 0}}, 1},
      {{{0, 0}, {100, 0}, {100, 0}, {100, 100}}, 2},     // repeated point adds no segment
  };
  const float width = 20;
  const int disc = GeometryBuilder::circleSegments(width / 2) * 3;
  for (const auto& c : cases) {
    GeometryBuilder g;
    g.polyline(c.pts, width, SDL_Color{255, 0, 0, 255});
    EXPECT_EQ(g.vertexCount(), c.segments * 6 + static_cast<int>(c.pts.size()) * disc) << c.pts.size();
  }
}

TEST(GeometryBuilder, SegmentQuadIsOffsetByHalfTheWidth) {
  GeometryBuilder g;
  g.polyline({{0, 0}, {100, 0}}, 20, SDL_Color{1, 2, 3, 4});
  float minY = 1e9f, maxY = -1e9f;
  for (int i = 0; i < 6; ++i) {
    minY = std::min(minY, g.vertices()[i].position.y);
    maxY = std::max(maxY, g.vertices()[i].position.y);
  }
  EXPECT_FLOAT_EQ(minY, -10);
  EXPECT_FLOAT_EQ(maxY, 10);
  for (const auto& v : g.vertices()) {
    EXPECT_EQ(v.color.a, 4);
    EXPECT_LE(std::abs(v.position.y), 10.001f);
  }
}

// Drawn for real: the line covers its path and round ends, not the space beside it.
TEST(GeometryBuilder, DrawsThickLineWithRoundCaps) {
  test::SoftTarget t(100, 60);
  t.clear();
  GeometryBuilder g;
  g.polyline({{20, 30}, {80, 30}}, 20, SDL_Color{255, 255, 255, 255});
  g.flush(t.renderer);
  EXPECT_EQ(g.vertexCount(), 0);
  const test::Rgba white{255, 255, 255, 255}, black{0, 0, 0, 255};
  EXPECT_TRUE(t.at(50, 30).near(white));
  EXPECT_TRUE(t.at(50, 23).near(white));
  EXPECT_TRUE(t.at(13, 30).near(white));   // round cap beyond the end point
  EXPECT_TRUE(t.at(50, 45).near(black));
  EXPECT_TRUE(t.at(12, 21).near(black));   // the cap is round, its corner empty
}

}  // namespace
}  // namespace eng
