/*
 * Turns a picture by working backwards: each output pixel is mapped to a point in the source and
 * sampled there, so the result has no holes at any angle. visibleReach can supply the limit that
 * turnBox uses to shrink the square, and turnPicture then fills that square. The functions keep no
 * state between calls, so the caller must pass turnPicture the pivot its box was computed with.
 */
#include "engine/sdl/turned_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

TurnBox turnBox(Vec2 origin, Vec2 size, Vec2 pivot, float visible) {
  float reach = 0;
  for (Vec2 corner : {origin, Vec2{origin.x + size.x, origin.y}, Vec2{origin.x, origin.y + size.y},
                      Vec2{origin.x + size.x, origin.y + size.y}})
    reach = std::max(reach, std::hypot(corner.x - pivot.x, corner.y - pivot.y));
  // A limit from visibleReach is in source pixels from the picture's centre, so it must first be
  // scaled to output pixels and suits only a pivot at that centre.
  reach = std::min(reach, visible);
  TurnBox box;
  // The two spare pixels make up for flooring the corner: pivot 50 and reach 10.5 give start 38
  // and side 23, covering 38 to 61 around the circle's 39.5 to 60.5.
  box.size = static_cast<int>(std::ceil(2 * reach)) + 2;
  box.x = static_cast<int>(std::floor(pivot.x - reach)) - 1;
  box.y = static_cast<int>(std::floor(pivot.y - reach)) - 1;
  return box;
}

float visibleReach(const Uint32* src, int width, int height) {
  const float cx = width * 0.5f, cy = height * 0.5f;
  float far = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (src[static_cast<std::size_t>(y) * width + x] >> 24)
        far = std::max(far, (x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy));
  return std::sqrt(far) + 1.f;  // the pixel's own half diagonal, rounded up
}

namespace {

// Two channels at a time: (p * (256 - f) + q * f) / 256 for each byte of p and q.
inline std::uint32_t blend(std::uint32_t p, std::uint32_t q, std::uint32_t f) {
  // Each product is at most 255 * 256, which fits 16 bits, so neighbouring channels never carry
  // into each other.
  const std::uint32_t rb = (((p & 0x00FF00FFu) * (256 - f) + (q & 0x00FF00FFu) * f) >> 8) & 0x00FF00FFu;
  const std::uint32_t ag = (((p >> 8) & 0x00FF00FFu) * (256 - f) + ((q >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u;
  return rb | ag;
}

}  // namespace

void turnPicture(const Uint32* src, int width, int height, Vec2 origin, Vec2 size, Vec2 pivot, float degrees,
                 const TurnBox& box, Uint32* out, int pitch) {
  if (size.x <= 0 || size.y <= 0) return;
  // An output point q shows the picture at (R(-angle) (q - pivot) + pivot - origin) scaled from
  // the drawn size to the picture's; samples sit at pixel centres, so the sample grid is that
  // point less half a pixel.
  const double kx = width / static_cast<double>(size.x), ky = height / static_cast<double>(size.y);
  const double a = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
  const double cs = std::cos(a), sn = std::sin(a);
  constexpr double kOne = 65536.0;
  const auto fixed = [](double v) { return static_cast<std::int64_t>(std::llround(v * kOne)); };
  const std::int64_t du = fixed(cs * kx), dv = fixed(-sn * ky);
  const std::int64_t w = width, h = height;
  const auto at = [&](std::int64_t x, std::int64_t y) -> std::uint32_t {
    return x >= 0 && y >= 0 && x < w && y < h ? src[y * w + x] : 0u;
  };
  for (int row = 0; row < box.size; ++row) {
    auto* line = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(out) + static_cast<std::ptrdiff_t>(row) * pitch);
    const double qx = box.x + 0.5 - pivot.x, qy = box.y + row + 0.5 - pivot.y;
    // Each row starts from a fresh double, so the rounding error of the fixed-point steps cannot
    // build up from row to row.
    std::int64_t u = fixed((cs * qx + sn * qy + pivot.x - origin.x) * kx - 0.5);
    std::int64_t v = fixed((-sn * qx + cs * qy + pivot.y - origin.y) * ky - 0.5);
    for (int col = 0; col < box.size; ++col, u += du, v += dv) {
      const std::int64_t x0 = u >> 16, y0 = v >> 16;  // floor, also below zero
      // Index -1 is kept because its right or lower neighbour may be inside, which fades the
      // border into transparency.
      if (x0 < -1 || y0 < -1 || x0 >= w || y0 >= h) {
        line[col] = 0;
        continue;
      }
      // For u = -0.25 the floor is -1 and the fraction 192/256, so the weights stay right below
      // zero.
      const auto fx = static_cast<std::uint32_t>((u >> 8) & 255), fy = static_cast<std::uint32_t>((v >> 8) & 255);
      std::uint32_t p00, p10, p01, p11;
      if (x0 >= 0 && y0 >= 0 && x0 + 1 < w && y0 + 1 < h) {
        const Uint32* p = src + y0 * w + x0;
        p00 = p[0];
        p10 = p[1];
        p01 = p[w];
        p11 = p[w + 1];
      } else {
        p00 = at(x0, y0);
        p10 = at(x0 + 1, y0);
        p01 = at(x0, y0 + 1);
        p11 = at(x0 + 1, y0 + 1);
      }
      // Blending would carry over the colour hidden in fully transparent pixels; this writes plain
      // zero.
      if (((p00 | p10 | p01 | p11) >> 24) == 0) {
        line[col] = 0;
        continue;
      }
      line[col] = blend(blend(p00, p10, fx), blend(p01, p11, fx), fy);
    }
  }
}

}  // namespace eng
