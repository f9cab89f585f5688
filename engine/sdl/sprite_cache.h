// Textures of sprites by resource path. PNGs are loaded once; SVGs are rasterised at the size
// they are drawn at, rounded up to a quarter-octave step, so each size step is cached once.
// A missing or broken sprite gives null and one log line per path. A sprite may have a
// nine-slice border in a side file "<sprite>.border" ("left bottom right top" in the sprite's
// natural pixels); without one, a quarter of its smaller side is used.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

namespace eng {

class ResourceStore;

struct SpriteTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;           // texture pixels
  float naturalW = 0, naturalH = 0;    // size of the source image at scale 1
  float border[4] = {0, 0, 0, 0};      // left, bottom, right, top in natural pixels
  bool solid = false;                  // every pixel the one opaque colour below
  SDL_Color solidColor{255, 255, 255, 255};
};

class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* r, const ResourceStore& res) : renderer_(r), res_(res) {}
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The texture to draw `path` at about pixelW x pixelH (only SVGs care about the size).
  const SpriteTexture* get(const std::string& path, float pixelW, float pixelH);
  // Quarter-octave step (a power of 2^(1/4)) at or above the scale factor, within limits.
  static float sizeStep(float scale);
  int textureCount() const;
  const std::set<std::string>& missing() const { return missing_; }

 private:
  struct Source {
    bool ok = false;
    bool svg = false;
    std::string bytes;   // SVG text, kept to rasterise further sizes
    SpriteTexture base;  // PNG texture, or the SVG's natural size
    std::map<int, SpriteTexture> sizes;  // SVG textures by size step index
  };
  Source& load(const std::string& path);
  void fail(const std::string& path, const std::string& why);
  SDL_Renderer* renderer_;
  const ResourceStore& res_;
  std::unordered_map<std::string, Source> sources_;
  std::set<std::string> missing_;
};

}  // namespace eng
