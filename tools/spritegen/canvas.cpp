/*
 * Composites masks into float pixels and saves the result as a PNG. Painting goes from a mask
 * through paintGradient to blend, which clips to the canvas and lays one pixel over what is
 * already there, so later paints cover earlier ones. Values become 8-bit only in savePng.
 */
#include "tools/spritegen/canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace spritegen {

std::array<int, 4> Mask::inkBox(float threshold) const {
  // The box starts inverted, so a mask with no ink above the threshold leaves x1 at 0 and takes
  // the zero return.
  int x0 = w, y0 = h, x1 = 0, y1 = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (at(x, y) > threshold) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x + 1);
        y1 = std::max(y1, y + 1);
      }
  if (x1 <= x0) return {0, 0, 0, 0};
  return {x0, y0, x1, y1};
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w * h * 4), 0.f) {}

void Canvas::blend(int x, int y, const Colour& c, float cover) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  const float sa = c[3] * std::clamp(cover, 0.f, 1.f);
  // Leaving here also keeps oa above zero for the division below.
  if (sa <= 0) return;
  float* d = &px_[static_cast<size_t>((y * w_ + x) * 4)];
  const float da = d[3];
  const float oa = sa + da * (1 - sa);
  for (int k = 0; k < 3; ++k) d[k] = (c[k] * sa + d[k] * da * (1 - sa)) / oa;
  d[3] = oa;
}

void Canvas::paint(const Mask& m, int x, int y, const Colour& c) { paintGradient(m, x, y, c, c); }

void Canvas::paintGradient(const Mask& m, int x, int y, const Colour& top, const Colour& bottom) {
  // The gradient spans the inked rows, not the whole mask, so blank rows above or below do not
  // dilute it.
  const auto box = m.inkBox(0.f);
  const float span = static_cast<float>(std::max(1, box[3] - box[1]));
  for (int j = 0; j < m.h; ++j) {
    const float t = std::clamp(static_cast<float>(j - box[1]) / span, 0.f, 1.f);
    Colour c;
    for (int k = 0; k < 4; ++k) c[static_cast<size_t>(k)] = top[static_cast<size_t>(k)] * (1 - t) + bottom[static_cast<size_t>(k)] * t;
    for (int i = 0; i < m.w; ++i) blend(x + i, y + j, c, m.at(i, j));
  }
}

bool Canvas::savePng(const std::string& path) const {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  auto* bytes = static_cast<unsigned char*>(s->pixels);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      for (int k = 0; k < 4; ++k) {
        const float v = px_[static_cast<size_t>((y * w_ + x) * 4 + k)];
        // Rows step by pitch, which may be wider than w_ * 4 bytes.
        bytes[y * s->pitch + x * 4 + k] = static_cast<unsigned char>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
      }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace spritegen
