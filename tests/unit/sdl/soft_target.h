// Test helper: an off-screen ARGB surface with a software renderer on it, and pixel reads.
#pragma once
#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace eng::test {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  // Alpha is compared too, and the tolerance is inclusive per channel: with 3, a red of 100
  // matches 103 but not 104.
  bool near(Rgba o, int tol = 3) const {
    return std::abs(r - o.r) <= tol && std::abs(g - o.g) <= tol && std::abs(b - o.b) <= tol && std::abs(a - o.a) <= tol;
  }
};

class SoftTarget {
 public:
  SoftTarget(int w, int h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The renderer draws straight into the surface's memory, which is what lets at() read results
    // without a copy.
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  }
  ~SoftTarget() {
    // The renderer goes first because it still refers to the surface.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  // A copy would free the same surface and renderer twice.
  SoftTarget(const SoftTarget&) = delete;
  SoftTarget& operator=(const SoftTarget&) = delete;

  void clear(Uint8 r = 0, Uint8 g = 0, Uint8 b = 0) {
    SDL_SetRenderDrawColor(renderer, r, g, b, 255);
    SDL_RenderClear(renderer);
  }
  Rgba at(int x, int y) {
    // SDL may queue draw commands, so without the flush the read could return pixels from before
    // the last draw.
    SDL_RenderFlush(renderer);
    // Pitch is the row length in bytes and may include padding, so the row is found on a byte
    // pointer before indexing whole pixels. Coordinates are not checked and must lie inside the
    // surface.
    const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    Uint32 px = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(px, surface->format, &r, &g, &b, &a);
    return {r, g, b, a};
  }
  // Number of pixels in [x0,x1) x [y0,y1) that differ from `bg`.
  int countNot(Rgba bg, int x0, int y0, int x1, int y1, int tol = 8) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += at(x, y).near(bg, tol) ? 0 : 1;
    return n;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

// Collects log lines while alive (and keeps stderr quiet).
class LogCapture {
 public:
  LogCapture() {
    log::setQuiet(true);
    // The sink holds this object's address, so the destructor detaches it before the lines are
    // destroyed.
    log::setSink([this](log::Level, std::string_view m) { lines.emplace_back(m); });
  }
  ~LogCapture() {
    log::setSink(nullptr);
    log::setQuiet(false);
  }
  // Counts matching lines, not occurrences: a line containing the text twice adds one.
  int count(std::string_view part) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  std::vector<std::string> lines;
};

}  // namespace eng::test
