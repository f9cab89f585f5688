/*
 * Breaks shapes down into a flat list of triangles, three vertices each, without an index buffer.
 * Shapes pile up in one buffer until flush draws them in a single call, so whatever is collected
 * together shares one texture.
 */
#include "engine/sdl/geometry_builder.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
SDL_Vertex vert(Vec2 p, SDL_Color c, Vec2 uv = {0, 0}) {
  return SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{uv.x, uv.y}};
}
}  // namespace

void GeometryBuilder::triangle(Vec2 a, Vec2 b, Vec2 c, SDL_Color col) {
  vertices_.push_back(vert(a, col));
  vertices_.push_back(vert(b, col));
  vertices_.push_back(vert(c, col));
}

void GeometryBuilder::quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, SDL_Color col) {
  triangle(a, b, c, col);
  triangle(a, c, d, col);
}

void GeometryBuilder::texturedQuad(const Vec2 p[4], const Vec2 uv[4], SDL_Color col) {
  // Two triangles that share the diagonal from corner 0 to corner 2.
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order) vertices_.push_back(vert(p[i], col, uv[i]));
}

int GeometryBuilder::circleSegments(float radius) {
  // Larger circles get more segments within limits: radius 5 gives 8, 36 gives 28 and 100 gives
  // 48.
  return std::clamp(static_cast<int>(radius * 0.8f), 8, 48);
}

void GeometryBuilder::circle(Vec2 c, float radius, SDL_Color col) {
  if (radius <= 0) return;
  const int n = circleSegments(radius);
  const float step = 6.2831853f / static_cast<float>(n);
  Vec2 prev{c.x + radius, c.y};
  for (int i = 1; i <= n; ++i) {
    float a = step * static_cast<float>(i);
    Vec2 next{c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
    triangle(c, prev, next, col);
    prev = next;
  }
}

void GeometryBuilder::polyline(const std::vector<Vec2>& pts, float width, SDL_Color col) {
  if (pts.empty() || width <= 0) return;
  const float h = width * 0.5f;
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    Vec2 a = pts[i], b = pts[i + 1];
    Vec2 d = b - a;
    float len = d.length();
    // Repeated points have no direction and would divide by zero; their discs are still drawn
    // below.
    if (len < 1e-4f) continue;
    // The segment's normal, scaled to half the width: a horizontal segment of width 10 gives (0,
    // 5).
    Vec2 n{-d.y / len * h, d.x / len * h};
    quad(a + n, b + n, b - n, a - n, col);
  }
  // The discs overlap the quads, so a translucent colour is blended more than once there.
  for (const Vec2& p : pts) circle(p, h, col);
}

void GeometryBuilder::flush(SDL_Renderer* r, SDL_Texture* texture) {
  if (!vertices_.empty())
    SDL_RenderGeometry(r, texture, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
  vertices_.clear();
}

}  // namespace eng
