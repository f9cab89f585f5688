/*
 * Measures how far two pictures differ, and can paint the differences. Both are first converted to
 * the same 32-bit layout, so source files of different formats can be compared channel by channel.
 * File comparison loads the pictures and passes them to the surface comparison, which stops with
 * an error text before any counting when they cannot be matched. Temporary surfaces are freed by
 * their smart pointers on every return path.
 */
#include "engine/sdl/image_compare.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace eng {

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Makes a new surface and leaves the source with its owner. RGBA32 means bytes in the order R, G,
// B, A on any machine, which the pixel loops rely on.
SurfacePtr toRgba(SDL_Surface* s) {
  if (!s) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0));
}

// Sets error only on failure and returns null then.
SurfacePtr load(const std::string& path, std::string& error) {
  SurfacePtr raw(IMG_Load(path.c_str()));
  if (!raw) {
    error = "cannot load \"" + path + "\": " + IMG_GetError();
    return nullptr;
  }
  SurfacePtr rgba = toRgba(raw.get());
  if (!rgba) error = "cannot convert \"" + path + "\": " + SDL_GetError();
  return rgba;
}

}  // namespace

std::string ImageDiff::describe() const {
  if (!comparable) return error;
  char buf[160];
  std::snprintf(buf, sizeof buf, "%dx%d, mean difference %.3f, %.3f%% of pixels differ", width, height,
                meanDiff, differingPercent);
  return buf;
}

ImageDiff ImageCompare::compareSurfaces(SDL_Surface* a, SDL_Surface* b) const {
  ImageDiff d;
  if (!a || !b) {
    d.error = "missing image";
    return d;
  }
  SurfacePtr ra = toRgba(a), rb = toRgba(b);
  if (!ra || !rb) {
    d.error = std::string("cannot convert: ") + SDL_GetError();
    return d;
  }
  if (ra->w != rb->w || ra->h != rb->h) {
    d.error = "sizes differ: " + std::to_string(ra->w) + "x" + std::to_string(ra->h) + " and " +
              std::to_string(rb->w) + "x" + std::to_string(rb->h);
    return d;
  }
  d.comparable = true;
  d.width = ra->w;
  d.height = ra->h;
  // Widened before multiplying, so large pictures do not overflow int.
  const long long pixels = static_cast<long long>(d.width) * d.height;
  // Avoids dividing by zero; two empty pictures of equal size count as comparable with no
  // difference.
  if (pixels == 0) return d;
  unsigned long long sum = 0;
  long long differing = 0;
  for (int y = 0; y < d.height; ++y) {
    // Rows are stepped by pitch because SDL may pad them beyond four bytes per pixel.
    const Uint8* pa = static_cast<const Uint8*>(ra->pixels) + y * ra->pitch;
    const Uint8* pb = static_cast<const Uint8*>(rb->pixels) + y * rb->pitch;
    for (int x = 0; x < d.width; ++x) {
      bool differs = false;
      for (int c = 0; c < 4; ++c) {
        int diff = std::abs(static_cast<int>(pa[x * 4 + c]) - static_cast<int>(pb[x * 4 + c]));
        sum += static_cast<unsigned>(diff);
        // Strictly greater: with a threshold of 24, a channel off by 24 passes and one off by 25
        // marks the pixel. The pixel counts once, however many channels are off.
        differs = differs || diff > tol_.pixelThreshold;
      }
      if (differs) ++differing;
    }
  }
  // Example: two pixels with one channel off by 80 give a mean of 80 / 8 = 10 and, above the
  // threshold, 50 percent differing.
  d.meanDiff = static_cast<double>(sum) / static_cast<double>(pixels * 4);
  d.differingPercent = 100.0 * static_cast<double>(differing) / static_cast<double>(pixels);
  return d;
}

ImageDiff ImageCompare::compareFiles(const std::string& a, const std::string& b) const {
  ImageDiff d;
  // The message goes straight into the result, whose comparable flag is still false.
  SurfacePtr sa = load(a, d.error);
  if (!sa) return d;
  SurfacePtr sb = load(b, d.error);
  if (!sb) return d;
  return compareSurfaces(sa.get(), sb.get());
}

bool ImageCompare::writeDiff(const std::string& a, const std::string& b, const std::string& out) const {
  std::string err;
  SurfacePtr sa = load(a, err), sb = load(b, err);
  // The output needs one size for both pictures, so a mismatch fails before anything is written.
  if (!sa || !sb || sa->w != sb->w || sa->h != sb->h) return false;
  SurfacePtr o(SDL_CreateRGBSurfaceWithFormat(0, sa->w, sa->h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!o) return false;
  for (int y = 0; y < sa->h; ++y) {
    const Uint8* pa = static_cast<const Uint8*>(sa->pixels) + y * sa->pitch;
    const Uint8* pb = static_cast<const Uint8*>(sb->pixels) + y * sb->pitch;
    Uint8* po = static_cast<Uint8*>(o->pixels) + y * o->pitch;
    for (int x = 0; x < sa->w; ++x) {
      int worst = 0;
      for (int c = 0; c < 4; ++c)
        worst = std::max(worst, std::abs(static_cast<int>(pa[x * 4 + c]) - static_cast<int>(pb[x * 4 + c])));
      // A quarter of the average brightness, so white becomes 63 and the red marks stand out
      // against a dim copy of the first picture.
      Uint8 grey = static_cast<Uint8>((pa[x * 4] + pa[x * 4 + 1] + pa[x * 4 + 2]) / 12);
      bool over = worst > tol_.pixelThreshold;
      po[x * 4 + 0] = over ? 255 : grey;
      po[x * 4 + 1] = over ? 0 : grey;
      po[x * 4 + 2] = over ? 0 : grey;
      // Opaque even where the sources are transparent, so marks there remain visible.
      po[x * 4 + 3] = 255;
    }
  }
  return IMG_SavePNG(o.get(), out.c_str()) == 0;
}

}  // namespace eng
