// Collects coloured triangles for SDL_RenderGeometry in pixel space: quads (rotated rects),
// filled circles and thick polylines with round joins and caps. The vertex buffer is kept
// between frames so drawing allocates nothing once it has grown.
#pragma once
#include <SDL2/SDL.h>

#include <vector>

#include "engine/math.h"

namespace eng {

class GeometryBuilder {
 public:
  void clear() { vertices_.clear(); }
  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  void triangle(Vec2 a, Vec2 b, Vec2 c, SDL_Color col);
  // Quad from four corners in order (a-b-c-d around the edge); uv optional (0..1 corners).
  void quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, SDL_Color col);
  void texturedQuad(const Vec2 corners[4], const Vec2 uv[4], SDL_Color col);
  void circle(Vec2 centre, float radius, SDL_Color col);
  // Thick line through the points: one quad per segment and a disc at every point, which
  // gives round joins and round caps.
  void polyline(const std::vector<Vec2>& points, float width, SDL_Color col);

  // Number of fan segments used for a circle of that radius (in pixels).
  static int circleSegments(float radius);

  // Draws what was collected (optionally textured) and clears the buffer.
  void flush(SDL_Renderer* r, SDL_Texture* texture = nullptr);

 private:
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace eng
