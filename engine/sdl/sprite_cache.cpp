/*
 * Turns a resource path into a texture ready to draw and keeps the result. load() reads and
 * decodes a path once, recording natural size, border and solid colour; get() then returns the
 * bitmap's one texture, or picks a size step for an SVG and rasterises it from the kept bytes if
 * that step is new. Failures go through fail(), which logs a path once. The textures belong to the
 * renderer given at construction, so the cache must be destroyed before it.
 */
#include "engine/sdl/sprite_cache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <sstream>

#include "engine/log.h"
#include "engine/resources.h"

namespace eng {

namespace {

constexpr int kMaxTextureSide = 4096;

// Just the tail of `s` is lower-cased, so the suffix itself must be given in lower case.
bool endsWith(const std::string& s, const char* suffix) {
  std::string suf(suffix);
  if (s.size() < suf.size()) return false;
  std::string tail = s.substr(s.size() - suf.size());
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == suf;
}

SDL_Texture* toTexture(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  }
  return t;
}

// Whether every pixel of `s` is one opaque colour, and which.
bool solidColour(SDL_Surface* s, SDL_Color& out) {
  // In this format a pixel is one 32-bit value with alpha in the top byte, so whole pixels can be
  // compared at once. Rows are stepped by pitch, which may be larger than four times the width.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return false;
  bool solid = argb->w > 0 && argb->h > 0 && SDL_LockSurface(argb) == 0;
  if (solid) {
    const auto* bytes = static_cast<const Uint8*>(argb->pixels);
    const Uint32 first = *reinterpret_cast<const Uint32*>(bytes);
    solid = (first >> 24) == 255;
    for (int y = 0; solid && y < argb->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(bytes + static_cast<std::ptrdiff_t>(y) * argb->pitch);
      for (int x = 0; solid && x < argb->w; ++x) solid = row[x] == first;
    }
    if (solid) out = SDL_Color{static_cast<Uint8>(first >> 16), static_cast<Uint8>(first >> 8), static_cast<Uint8>(first), 255};
    SDL_UnlockSurface(argb);
  }
  SDL_FreeSurface(argb);
  return solid;
}

}  // namespace

SpriteCache::~SpriteCache() {
  for (auto& [path, src] : sources_) {
    if (src.base.texture) SDL_DestroyTexture(src.base.texture);
    for (auto& [k, t] : src.sizes) SDL_DestroyTexture(t.texture);
  }
}

int SpriteCache::textureCount() const {
  int n = 0;
  for (const auto& [p, s] : sources_) n += (s.base.texture ? 1 : 0) + static_cast<int>(s.sizes.size());
  return n;
}

float SpriteCache::sizeStep(float scale) {
  // Written as a negation so that NaN takes this exit too, along with zero and negative scales.
  if (!(scale > 0)) return 1.f / 64.f;
  // Rounds up in quarter octaves: scale 1.5 has log2 0.585, times 4 is 2.34, up to 3, which gives
  // 2^(3/4) = 1.68. The small subtraction keeps an exact step such as 1.0 from being pushed to the
  // next one by float error. The clamp limits results to 1/64..64.
  float k = std::ceil(std::log2(scale) * 4.f - 1e-4f);
  k = std::clamp(k, -24.f, 24.f);
  return std::exp2(k / 4.f);
}

void SpriteCache::fail(const std::string& path, const std::string& why) {
  if (missing_.insert(path).second) log::warn("sprite \"" + path + "\" not drawn: " + why);
}

SpriteCache::Source& SpriteCache::load(const std::string& path) {
  auto it = sources_.find(path);
  if (it != sources_.end()) return it->second;
  // The entry is made before anything can fail, so a failed load stays behind with ok false and
  // the path is not read again. References to unordered_map elements survive rehashing, so callers
  // may keep them.
  Source& src = sources_[path];
  auto file = res_.locate(path);
  if (!file) { fail(path, "missing"); return src; }
  auto bytes = res_.readBytes(path);
  if (!bytes || bytes->empty()) { fail(path, "unreadable"); return src; }
  src.svg = endsWith(*file, ".svg");
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  // An SVG is decoded here too, at its natural size, just to learn its dimensions and whether it
  // is one solid colour; the surface is then dropped and the bytes are kept.
  SDL_Surface* surf = IMG_Load_RW(rw, 1);
  if (!surf) { fail(path, std::string("cannot decode: ") + IMG_GetError()); return src; }
  src.base.naturalW = static_cast<float>(surf->w);
  src.base.naturalH = static_cast<float>(surf->h);
  src.base.width = surf->w;
  src.base.height = surf->h;
  src.base.solid = solidColour(surf, src.base.solidColor);
  if (src.svg) {
    src.bytes = std::move(*bytes);
    SDL_FreeSurface(surf);
  } else {
    src.base.texture = toTexture(renderer_, surf);
    SDL_FreeSurface(surf);
    if (!src.base.texture) { fail(path, std::string("no texture: ") + SDL_GetError()); return src; }
  }
  // Nine-slice border: side file, else a quarter of the smaller side.
  float q = std::min(src.base.naturalW, src.base.naturalH) * 0.25f;
  std::fill(std::begin(src.base.border), std::end(src.base.border), q);
  if (auto b = res_.readText(path + ".border")) {
    std::istringstream in(*b);
    float v[4];
    if (in >> v[0] >> v[1] >> v[2] >> v[3] && v[0] >= 0 && v[1] >= 0 && v[2] >= 0 && v[3] >= 0 &&
        v[0] + v[2] <= src.base.naturalW && v[1] + v[3] <= src.base.naturalH)
      std::copy(v, v + 4, src.base.border);
    else
      log::warn("sprite border file of \"" + path + "\" is not four fitting numbers; using the default");
  }
  src.ok = true;
  return src;
}

const SpriteTexture* SpriteCache::get(const std::string& path, float pixelW, float pixelH) {
  Source& src = load(path);
  if (!src.ok) return nullptr;
  if (!src.svg) return &src.base;
  // The larger ratio wins, so neither side is rasterised too small. A 100x50 SVG drawn at 150x60
  // wants max(1.5, 1.2) = 1.5, steps up to 1.68 and becomes 168x84. The cap below keeps the longer
  // side within kMaxTextureSide.
  float want = std::max(pixelW / std::max(1.f, src.base.naturalW), pixelH / std::max(1.f, src.base.naturalH));
  float maxScale = kMaxTextureSide / std::max({1.f, src.base.naturalW, src.base.naturalH});
  float step = std::min(sizeStep(want), maxScale);
  int key = static_cast<int>(std::lround(std::log2(step) * 4.f));
  auto it = src.sizes.find(key);
  if (it != src.sizes.end()) return &it->second;
  int w = std::max(1, static_cast<int>(std::lround(src.base.naturalW * step)));
  int h = std::max(1, static_cast<int>(std::lround(src.base.naturalH * step)));
  SDL_RWops* rw = SDL_RWFromConstMem(src.bytes.data(), static_cast<int>(src.bytes.size()));
  SDL_Surface* surf = IMG_LoadSizedSVG_RW(rw, w, h);
  // The sized SVG loader does not close its stream, unlike IMG_Load_RW with 1 above, so it is
  // closed here on success and failure alike.
  SDL_RWclose(rw);
  if (!surf) { fail(path, std::string("cannot rasterise: ") + IMG_GetError()); return nullptr; }
  SpriteTexture t = src.base;
  t.texture = toTexture(renderer_, surf);
  t.width = surf->w;
  t.height = surf->h;
  SDL_FreeSurface(surf);
  if (!t.texture) { fail(path, std::string("no texture: ") + SDL_GetError()); return nullptr; }
  return &src.sizes.emplace(key, t).first->second;
}

}  // namespace eng
