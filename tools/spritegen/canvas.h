// An RGBA image in floats (straight alpha) with "over" compositing, alpha-mask drawing and
// PNG output through SDL_image.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace spritegen {

using Colour = std::array<float, 4>;  // r, g, b, a in 0..1

// A single-channel coverage mask (glyph ink) with its size.
struct Mask {
  int w = 0, h = 0;
  std::vector<float> a;
  float at(int x, int y) const { return a[static_cast<size_t>(y * w + x)]; }
  // Ink bounding box (x0, y0, x1, y1), x1/y1 exclusive; all zero when the mask is empty.
  std::array<int, 4> inkBox(float threshold = 0.05f) const;
};

class Canvas {
 public:
  Canvas(int w, int h);
  int width() const { return w_; }
  int height() const { return h_; }
  // Paints colour c through mask m placed with its top-left at (x, y); `colourAt(row)` lets
  // the fill change from row to row (vertical gradients).
  void paint(const Mask& m, int x, int y, const Colour& c);
  void paintGradient(const Mask& m, int x, int y, const Colour& top, const Colour& bottom);
  bool savePng(const std::string& path) const;

 private:
  void blend(int x, int y, const Colour& c, float cover);
  int w_, h_;
  std::vector<float> px_;
};

}  // namespace spritegen
