#include "engine/sdl/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sdl/turned_picture.h"

namespace eng {

namespace {

// Rounds instead of truncating, so 0.5 becomes 128.
Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

SDL_Color toSdl(Color c, float alpha) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a * alpha)}; }

// With y pointing down, a positive angle turns clockwise on screen.
Vec2 rotateAround(Vec2 p, Vec2 centre, float cosA, float sinA) {
  Vec2 d = p - centre;
  return {centre.x + d.x * cosA - d.y * sinA, centre.y + d.x * sinA + d.y * cosA};
}

// A running 64-bit signature of what a node draws (its inputs, not its pixels).
struct Signer {
  std::uint64_t h = 0x243f6a8885a308d3ull;
  void add(std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 31;
  }
  void add(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    add(static_cast<std::uint64_t>(bits));
  }
  void add(int v) { add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
  void add(bool v) { add(static_cast<std::uint64_t>(v ? 0x51 : 0x7a)); }
  void add(const std::string& text) { add(static_cast<std::uint64_t>(std::hash<std::string>{}(text))); }
  void add(Vec2 v) { add(v.x); add(v.y); }
  void add(const Color& c) { add(c.r); add(c.g); add(c.b); add(c.a); }
  void add(const SDL_Rect& r) { add(r.x); add(r.y); add(r.w); add(r.h); }
  void add(SDL_Color c) { add(static_cast<std::uint64_t>(c.r) | (c.g << 8) | (c.b << 16) | (static_cast<std::uint64_t>(c.a) << 24)); }
};

double visibleArea(const Rect& px, const SDL_Rect& clip) {
  const double w = std::min<double>(px.x + px.w, clip.x + clip.w) - std::max<double>(px.x, clip.x);
  const double h = std::min<double>(px.y + px.h, clip.y + clip.h) - std::max<double>(px.y, clip.y);
  return w > 0 && h > 0 ? w * h : 0.0;
}

// A still layer pays when what it saves drawing is worth more than the copy of one output:
// a clear and a backdrop, or a dimming mask.
constexpr double kStillWorth = 1.5;  // outputs' worth of pixels before a still layer is made
constexpr double kFullScreen = 0.75;  // a node covering this share of the output is a screen's worth
// A still layer is mended where few of its nodes changed, when they cover at most this share.
constexpr double kRepairShare = 0.25;
// A fitted copy not drawn for this many frames is dropped (the pictures in a still layer are
// not drawn while it serves, and are wanted again when it is mended).
constexpr unsigned long long kFittedIdleFrames = 120;

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const ResourceStore& res, FontLocator fonts)
    : renderer_(renderer), fonts_(std::move(fonts)), sprites_(renderer, res), texts_(renderer, fonts_) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
  if (layer_) SDL_DestroyTexture(layer_);
  for (StillLayer& layer : layers_)
    if (layer.texture) SDL_DestroyTexture(layer.texture);
  for (auto& [key, fitted] : fitted_)
    if (fitted.texture) SDL_DestroyTexture(fitted.texture);
  for (auto& [key, turnable] : turnables_)
    if (turnable.turned) SDL_DestroyTexture(turnable.turned);
}

float SdlRenderer::particleFade(const Particle& p) {
  // Written as a negation so that a NaN lifetime also counts as faded out. Otherwise a life of 0.5
  // out of 2 gives 0.75.
  if (!(p.maxLife > 0)) return 0.f;
  return std::clamp(1.f - p.life / p.maxLife, 0.f, 1.f);  // life counts up from 0 to maxLife
}

void SdlRenderer::beginFrame() {
  int w = 0, h = 0;
  // Asked anew each frame because the window may have been resized. This size is in pixels, which
  // on high-density screens differs from window points.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  view_.setOutput(w, h);
  clips_.clear();
  Rect c = view_.canvasPixelRect();
  // The bottom of the clip stack: later clips are intersected with it, so nodes cannot draw
  // outside the canvas.
  clips_.push_back(SDL_Rect{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                            static_cast<int>(std::ceil(c.w)), static_cast<int>(std::ceil(c.h))});
  applyClip();
}

void SdlRenderer::endFrame() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  clips_.clear();
  texts_.endFrame();
  dropUnusedFitted();
  ++frameCount_;
}

void SdlRenderer::dropUnusedFitted() {
  for (auto it = fitted_.begin(); it != fitted_.end();) {
    if (frameCount_ - it->second.lastFrame < kFittedIdleFrames) {
      ++it;
      continue;
    }
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    it = fitted_.erase(it);
  }
  for (auto it = turnables_.begin(); it != turnables_.end();) {
    if (frameCount_ - it->second.lastFrame < kFittedIdleFrames) {
      ++it;
      continue;
    }
    if (it->second.turned) SDL_DestroyTexture(it->second.turned);
    it = turnables_.erase(it);
  }
}

SdlRenderer::Fitted* SdlRenderer::fittedCopy(SDL_Texture* t, const SDL_Rect* src, int w, int h) {
  int texW = 0, texH = 0;
  if (SDL_QueryTexture(t, nullptr, nullptr, &texW, &texH) != 0) return nullptr;
  const SDL_Rect from = src ? *src : SDL_Rect{0, 0, texW, texH};
  if (w <= 0 || h <= 0 || (from.w == w && from.h == h)) return nullptr;  // unscaled already
  auto [it, isNew] = fitted_.try_emplace(FittedKey{t, from.x, from.y, from.w, from.h, w, h});
  Fitted& entry = it->second;
  if (isNew) entry.firstFrame = frameCount_;
  entry.lastFrame = frameCount_;
  if (entry.texture) return &entry;
  // The first frame at this size (an animation, maybe) is drawn directly. An entry not drawn in
  // a frame is dropped at its end, so a later frame means it was drawn in the one before too.
  if (entry.firstFrame == frameCount_ && !limited_) return nullptr;
  // Scaled into a target of its own with the picture's own pixels (no blend, no tint); the tint
  // and blend come with the copy onto the screen, as in the direct scaled copy.
  SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!made) return nullptr;
  if (!drawPlain(t, from, made, nullptr)) {
    SDL_DestroyTexture(made);
    return nullptr;
  }
  copyMods(t, made);
  entry.texture = made;
  return &entry;
}

// The picture's own pixels (no blend, no tint) drawn into `target`, cleared to transparent
// first; read back into `pixels` when asked.
bool SdlRenderer::drawPlain(SDL_Texture* t, const SDL_Rect& from, SDL_Texture* target, std::vector<Uint32>* pixels) {
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(t, &blend);
  SDL_GetTextureColorMod(t, &r, &g, &b);
  SDL_GetTextureAlphaMod(t, &a);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, target) != 0) return false;
  // Cleared to transparent (a clear ignores the draw blend mode, so fills keep theirs).
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  bool ok = SDL_RenderCopy(renderer_, t, &from, nullptr) == 0;
  if (ok && pixels) {
    pixels->assign(static_cast<std::size_t>(from.w) * from.h, 0);
    ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->data(), from.w * 4) == 0;
  }
  SDL_SetTextureBlendMode(t, blend);
  SDL_SetTextureColorMod(t, r, g, b);
  SDL_SetTextureAlphaMod(t, a);
  SDL_SetRenderTarget(renderer_, previous);
  applyClip();
  return ok;
}

// A copy of a picture is drawn with the picture's own blend, tint and alpha.
void SdlRenderer::copyMods(SDL_Texture* from, SDL_Texture* to) {
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureBlendMode(from, &blend);
  SDL_GetTextureColorMod(from, &r, &g, &b);
  SDL_GetTextureAlphaMod(from, &a);
  SDL_SetTextureBlendMode(to, blend);
  SDL_SetTextureColorMod(to, r, g, b);
  SDL_SetTextureAlphaMod(to, a);
}

bool SdlRenderer::drawTurned(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, Vec2 pivotPx, float angle) {
  int texW = 0, texH = 0;
  if (SDL_QueryTexture(t, nullptr, nullptr, &texW, &texH) != 0) return false;
  const SDL_Rect from = src ? *src : SDL_Rect{0, 0, texW, texH};
  if (from.w <= 0 || from.h <= 0) return false;
  Turnable& entry = turnables_[FittedKey{t, from.x, from.y, from.w, from.h, 0, 0}];
  entry.lastFrame = frameCount_;
  if (entry.pixels.empty()) {
    // The picture's own pixels: copied unblended and untinted into a target, read back once.
    SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, from.w, from.h);
    if (!copy) return false;
    std::vector<Uint32> pixels;
    const bool ok = drawPlain(t, from, copy, &pixels);
    SDL_DestroyTexture(copy);
    if (!ok) return false;
    entry.pixels = std::move(pixels);
    entry.w = from.w;
    entry.h = from.h;
    entry.reach = visibleReach(entry.pixels.data(), entry.w, entry.h);
  }
  // At whole pixels, as SDL's software renderer places a picture, so a picture that starts or
  // stops turning does not shift by a fraction of a pixel.
  const Vec2 origin{std::trunc(dst.x), std::trunc(dst.y)};
  const Vec2 size{std::trunc(dst.w), std::trunc(dst.h)};
  if (size.x < 1 || size.y < 1) return true;  // nothing to draw
  const Vec2 pivot = origin + (pivotPx - Vec2{dst.x, dst.y});
  // Its visible pixels end within their reach of the picture's centre, the centre lies so far
  // from the pivot: the box need hold no more (a star turning in place needs far less than its
  // corners sweep).
  const float toOutput = std::max(size.x / entry.w, size.y / entry.h);
  const Vec2 centre = origin + size * 0.5f;
  const float reach = entry.reach * toOutput + std::hypot(centre.x - pivot.x, centre.y - pivot.y) + 1.f;
  const TurnBox box = turnBox(origin, size, pivot, reach);
  if (!entry.turned || entry.turnedSize != box.size) {
    if (entry.turned) SDL_DestroyTexture(entry.turned);
    entry.turned = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, box.size, box.size);
    entry.turnedSize = box.size;
    if (!entry.turned) return false;
  }
  void* out = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(entry.turned, nullptr, &out, &pitch) != 0) return false;
  turnPicture(entry.pixels.data(), entry.w, entry.h, origin, size, pivot, angle, box, static_cast<Uint32*>(out), pitch);
  SDL_UnlockTexture(entry.turned);
  copyMods(t, entry.turned);
  const SDL_Rect at{box.x, box.y, box.size, box.size};
  return SDL_RenderCopy(renderer_, entry.turned, nullptr, &at) == 0;
}

void SdlRenderer::render(const Engine& engine) {
  view_.setCanvas(engine.canvasSize());
  renderRoots(engine.sceneRoot(), engine.persistentRoot());
}

const Node* SdlRenderer::backdropOf(const Node& sceneRoot) {
  for (const auto& child : sceneRoot.children()) {
    if (!child || !child->activeSelf()) continue;
    const Node& n = *child;
    if (!n.image || n.image->fillAmount < 1.f || std::fabs(n.rotation) > 0.01f) return nullptr;
    const Rect r = n.worldRect();
    const Vec2 canvas = sceneRoot.size;
    const bool coversCanvas =
        r.x <= 0.5f && r.y <= 0.5f && r.x + r.w >= canvas.x - 0.5f && r.y + r.h >= canvas.y - 0.5f;
    return coversCanvas ? &n : nullptr;
  }
  return nullptr;
}

void SdlRenderer::drawBackdrop(const Node& n) {
  // Scaled to cover the output (centred, aspect kept), so a window of another shape than the
  // canvas shows the background up to its edges instead of black bars.
  const float alpha = std::clamp(n.color.a, 0.f, 1.f);
  if (alpha <= 0.f) return;
  const float w = static_cast<float>(view_.outputWidth()), h = static_cast<float>(view_.outputHeight());
  const Vec2 canvas = view_.canvas();
  const float k = std::max(w / canvas.x, h / canvas.y);
  const Rect px{(w - canvas.x * k) / 2, (h - canvas.y * k) / 2, canvas.x * k, canvas.y * k};
  clipWhole();
  drawImage(n, px, {px.x + px.w / 2, px.y + px.h / 2}, 0.f, toSdl(Color{n.color.r, n.color.g, n.color.b, 1}, alpha));
  applyClip();
}

void SdlRenderer::renderRoots(const Node* sceneRoot, const Node* persistentRoot) {
  beginFrame();
  backdrop_ = sceneRoot && sceneRoot->activeSelf() ? backdropOf(*sceneRoot) : nullptr;
  stillUsed_ = 0;
  StillPlan plan;
  if (stillLayerOn_) {
    signFrame(sceneRoot, persistentRoot);
    repairLayers(sceneRoot, persistentRoot);
    plan = stillPlan();
  }
  bool ground = true;
  StillLayer& base = layers_[0];
  StillLayer& top = layers_[1];
  switch (plan.mode) {
    case StillPlan::Reuse:
      copyStill(layers_[plan.layer]);
      skipBelow_ = plan.count;
      stillUsed_ = plan.count;
      ground = false;
      break;
    case StillPlan::Extend: {
      // The nodes that came to rest are drawn onto the top layer, which is then copied out.
      const std::size_t before = top.count;
      if (beginStill(1, plan.count)) {
        skipBelow_ = before;
        ground = false;
      }
      break;
    }
    case StillPlan::Branch:
      // The top layer starts again from the base, with the nodes at rest above it.
      if (beginStill(1, plan.count)) {
        copyStill(base);
        skipBelow_ = base.count;
        ground = false;
      }
      break;
    case StillPlan::Build:
      top.count = 0;
      beginStill(0, plan.count);
      break;
    case StillPlan::None:
      break;
  }
  if (ground) drawGround();
  nodeIndex_ = 1;
  if (sceneRoot) drawTree(*sceneRoot);
  if (persistentRoot) drawTree(*persistentRoot);
  if (capturing_) endStill();
  skipBelow_ = 0;
  if (plan.mode == StillPlan::Reuse && plan.layer == 1) deepenBase(sceneRoot, persistentRoot);
  backdrop_ = nullptr;
  lastSigns2_.swap(lastSigns_);
  lastSigns_.swap(signs_);
  lastBounds2_.swap(lastBounds_);
  lastBounds_.swap(bounds_);
  endFrame();
}

void SdlRenderer::clipWhole() {
  SDL_RenderSetClipRect(renderer_, limited_ ? &limit_ : nullptr);
}

void SdlRenderer::drawGround() {
  clipWhole();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (limited_) SDL_RenderFillRect(renderer_, &limit_);  // a clear ignores the clip
  else SDL_RenderClear(renderer_);
  SDL_Color bg = toSdl(background_, 1);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRect(renderer_, &clips_.front());
  applyClip();
  if (backdrop_) drawBackdrop(*backdrop_);
}

void SdlRenderer::signFrame(const Node* sceneRoot, const Node* persistentRoot) {
  prefix_.clear();
  area_.clear();
  signs_.clear();
  bounds_.clear();
  const double screen = static_cast<double>(view_.outputWidth()) * view_.outputHeight();
  Signer ground;
  ground.add(view_.outputWidth());
  ground.add(view_.outputHeight());
  ground.add(view_.canvas());
  ground.add(background_);
  ground.add(clips_.front());
  double area = screen * 0.5;  // the clear and the background: plain fills
  if (backdrop_) {
    ground.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(backdrop_)));
    ground.add(backdrop_->color);
    ground.add(backdrop_->image->sprite);
    ground.add(backdrop_->image->preserveAspect);
    ground.add(backdrop_->image->sliced);
    area += screen;
  }
  addSign(ground.h, area, SDL_Rect{0, 0, view_.outputWidth(), view_.outputHeight()});
  pass_ = Pass::Sign;
  nodeIndex_ = 1;
  if (sceneRoot) drawTree(*sceneRoot);
  if (persistentRoot) drawTree(*persistentRoot);
  pass_ = Pass::Draw;
  clips_.resize(1);
}

void SdlRenderer::addSign(std::uint64_t sign, double area, SDL_Rect bounds) {
  signs_.push_back(sign);
  bounds_.push_back(bounds);
  Signer s;
  s.h = prefix_.empty() ? s.h : prefix_.back();
  s.add(sign);
  prefix_.push_back(s.h);
  area_.push_back((area_.empty() ? 0.0 : area_.back()) + area);
}

namespace {

// Grows a pixel box (x0, y0, x1, y1) by a point.
void include(float box[4], Vec2 p) {
  box[0] = std::min(box[0], p.x);
  box[1] = std::min(box[1], p.y);
  box[2] = std::max(box[2], p.x);
  box[3] = std::max(box[3], p.y);
}

void includeTurned(float box[4], const Rect& r, Vec2 pivot, float angle) {
  const float rad = angle * 3.14159265f / 180.f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  for (Vec2 v : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h}, Vec2{r.x, r.y + r.h}})
    include(box, std::fabs(angle) < 0.01f ? v : rotateAround(v, pivot, cs, sn));
}

}  // namespace

void SdlRenderer::signNode(const Node& n, const Rect& px, Vec2 pivot, Vec2 pivotPx, float angle, SDL_Color tint,
                           float alpha) {
  Signer s;
  s.add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&n)));
  s.add(Vec2{px.x, px.y});
  s.add(Vec2{px.w, px.h});
  s.add(pivotPx);
  s.add(angle);
  s.add(tint);
  s.add(clips_.back());
  double area = 0;
  // The pixels the node may touch, a little wide (smoothed edges).
  float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
  if (alpha > 0.f) {
    const Vec2 ws = n.worldScale();
    s.add(ws);
    if (n.image && &n != backdrop_) {
      const ImagePart& img = *n.image;
      s.add(img.sprite);
      s.add(img.fillAmount);
      s.add(img.sliced);
      s.add(img.preserveAspect);
      area += visibleArea(px, clips_.back());
      includeTurned(box, px, pivotPx, angle);
    }
    if (n.particles && !n.particles->particles.empty()) {
      s.add(n.particles->sprite);
      const float k = view_.scale();
      for (const Particle& p : n.particles->particles) {
        s.add(p.pos);
        s.add(p.size);
        s.add(p.color);
        s.add(p.angle);
        s.add(particleFade(p));
        area += static_cast<double>(p.size * k) * (p.size * k);
        const Vec2 c = view_.toPixel({pivot.x + p.pos.x * ws.x, pivot.y + p.pos.y * ws.y});
        const float reach = p.size * k * std::fabs(ws.x) * 0.75f;  // half the side, turned
        include(box, {c.x - reach, c.y - reach});
        include(box, {c.x + reach, c.y + reach});
      }
    }
    if (n.line && !n.line->points.empty()) {
      s.add(n.line->width);
      for (const Vec2& p : n.line->points) s.add(p);
      area += visibleArea(px, clips_.back());
      linePixels(n, pivot, -angle);
      const float reach = n.line->width * view_.scale() * std::fabs(ws.x);
      for (const Vec2& p : linePoints_) {
        include(box, {p.x - reach, p.y - reach});
        include(box, {p.x + reach, p.y + reach});
      }
    }
    if (n.text && !n.text->text.empty()) {
      const TextPart& tp = *n.text;
      s.add(tp.text);
      s.add(tp.fontSize);
      s.add(static_cast<int>(tp.align));
      s.add(tp.bold);
      s.add(tp.outline);
      s.add(tp.fit);
      s.add(tp.minFontSize);
      area += visibleArea(px, clips_.back());
      SDL_FRect dst{};
      if (layoutText(n, px, tint, dst)) includeTurned(box, Rect{dst.x, dst.y, dst.w, dst.h}, pivotPx, angle);
    }
  }
  SDL_Rect bounds{0, 0, 0, 0};
  if (box[0] <= box[2]) {
    const SDL_Rect wide{static_cast<int>(std::floor(box[0])) - 2, static_cast<int>(std::floor(box[1])) - 2,
                        static_cast<int>(std::ceil(box[2] - box[0])) + 5, static_cast<int>(std::ceil(box[3] - box[1])) + 5};
    if (!SDL_IntersectRect(&wide, &clips_.back(), &bounds)) bounds = SDL_Rect{0, 0, 0, 0};
  }
  addSign(s.h, area, bounds);
}

// How many nodes, from the ground on, the frame takes from a still layer, and which. The top
// layer serves while its nodes look the same, and nodes after it that held still for three
// frames are drawn onto it (an animation that stops for a single frame does not cost it).
// When a node in the top layer moves (a countdown ticking on a popup), the base under it
// still serves and a new top is drawn from it. Without either, the nodes unchanged since the
// last frame make a new base when they are worth it.
SdlRenderer::StillPlan SdlRenderer::stillPlan() const {
  const std::size_t n = prefix_.size();
  const double screen = static_cast<double>(view_.outputWidth()) * view_.outputHeight();
  // How many nodes from the ground on look as they did in a frame before, but for changes in
  // so small a part of the output that a layer holding them can be mended there each frame.
  const auto leadingSame = [&](const std::vector<std::uint64_t>& signs, const std::vector<SDL_Rect>& bounds) {
    SDL_Rect changed{0, 0, 0, 0};
    bool any = false;
    const auto add = [&](const SDL_Rect& r) {
      if (r.w <= 0 || r.h <= 0) return;
      if (any) SDL_UnionRect(&changed, &r, &changed);
      else changed = r;
      any = true;
    };
    std::size_t same = 0;
    for (; same < n && same < signs.size(); ++same) {
      if (signs_[same] == signs[same]) continue;
      if (same == 0) break;
      add(bounds[same]);
      add(bounds_[same]);
      if (static_cast<double>(changed.w) * changed.h > kRepairShare * screen) break;
    }
    return same;
  };
  const std::size_t same = leadingSame(lastSigns_, lastBounds_);
  const std::size_t settled = std::min(same, leadingSame(lastSigns2_, lastBounds2_));
  const StillLayer& base = layers_[0];
  const StillLayer& top = layers_[1];
  if (holds(top)) return settled > top.count ? StillPlan{1, settled, StillPlan::Extend} : StillPlan{1, top.count, StillPlan::Reuse};
  if (holds(base)) return settled > base.count ? StillPlan{1, settled, StillPlan::Branch} : StillPlan{0, base.count, StillPlan::Reuse};
  if (same > 0 && area_[same - 1] >= kStillWorth * screen) return {0, same, StillPlan::Build};
  return {};
}

// While the top layer serves unchanged, a full-screen node in it above the base (a popup's
// dimming mask) is drawn onto the base, off screen: when something on the popup moves later,
// the new top starts from the screen already dimmed instead of drawing the mask again.
void SdlRenderer::deepenBase(const Node* sceneRoot, const Node* persistentRoot) {
  StillLayer& base = layers_[0];
  const StillLayer& top = layers_[1];
  if (!holds(base) || top.count <= base.count) return;
  const double screen = static_cast<double>(view_.outputWidth()) * view_.outputHeight();
  std::size_t end = 0;
  for (std::size_t i = top.count; i > base.count; --i)
    if (area_[i - 1] - area_[i - 2] >= kFullScreen * screen) {
      end = i;
      break;
    }
  if (end == 0) return;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, base.texture) != 0) return;
  applyClip();
  skipBelow_ = base.count;
  drawEnd_ = end;
  nodeIndex_ = 1;
  if (sceneRoot) drawTree(*sceneRoot);
  if (persistentRoot) drawTree(*persistentRoot);
  skipBelow_ = 0;
  drawEnd_ = static_cast<std::size_t>(-1);
  SDL_SetRenderTarget(renderer_, previous);
  applyClip();
  base.count = end;
  base.sign = prefix_[end - 1];
  keepSigns(base);
}

void SdlRenderer::keepSigns(StillLayer& layer) const {
  layer.signs.assign(signs_.begin(), signs_.begin() + static_cast<std::ptrdiff_t>(layer.count));
  layer.bounds.assign(bounds_.begin(), bounds_.begin() + static_cast<std::ptrdiff_t>(layer.count));
}

// A layer whose nodes changed only in a small part of the output (a counter, a countdown
// under a popup) is mended there: every node of the layer that reaches the changed area is
// drawn again into the layer, cut at the area, and the layer holds again.
void SdlRenderer::repairLayers(const Node* sceneRoot, const Node* persistentRoot) {
  for (StillLayer& layer : layers_)
    if (layer.texture && layer.count > 0 && !holds(layer) && !repair(layer, sceneRoot, persistentRoot)) layer.count = 0;
}

bool SdlRenderer::repair(StillLayer& layer, const Node* sceneRoot, const Node* persistentRoot) {
  const int w = view_.outputWidth(), h = view_.outputHeight();
  if (layer.w != w || layer.h != h || layer.count > signs_.size() || layer.signs.size() != layer.count) return false;
  SDL_Rect area{0, 0, 0, 0};
  bool any = false;
  const auto add = [&](const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (any) SDL_UnionRect(&area, &r, &area);
    else area = r;
    any = true;
  };
  for (std::size_t i = 0; i < layer.count; ++i) {
    if (signs_[i] == layer.signs[i]) continue;
    if (i == 0) return false;  // the ground: the whole output
    add(layer.bounds[i]);
    add(bounds_[i]);
  }
  if (!any || static_cast<double>(area.w) * area.h > kRepairShare * w * h) return false;
  const SDL_Rect output{0, 0, w, h};
  if (!SDL_IntersectRect(&area, &output, &limit_)) return false;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, layer.texture) != 0) return false;
  limited_ = true;
  drawGround();
  drawEnd_ = layer.count;
  nodeIndex_ = 1;
  if (sceneRoot) drawTree(*sceneRoot);
  if (persistentRoot) drawTree(*persistentRoot);
  drawEnd_ = static_cast<std::size_t>(-1);
  limited_ = false;
  SDL_SetRenderTarget(renderer_, previous);
  applyClip();
  layer.sign = prefix_[layer.count - 1];
  keepSigns(layer);
  return true;
}

bool SdlRenderer::holds(const StillLayer& layer) const {
  return layer.texture && layer.w == view_.outputWidth() && layer.h == view_.outputHeight() && layer.count > 0 &&
         layer.count <= prefix_.size() && prefix_[layer.count - 1] == layer.sign;
}

void SdlRenderer::copyStill(const StillLayer& layer) {
  clipWhole();
  SDL_SetTextureBlendMode(layer.texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, layer.texture, nullptr, nullptr);
  applyClip();
}

// Starts drawing the frame's nodes up to `count` into layers_[index]; endStill copies it out.
bool SdlRenderer::beginStill(int index, std::size_t count) {
  StillLayer& layer = layers_[index];
  const int w = view_.outputWidth(), h = view_.outputHeight();
  if (!layer.texture || layer.w != w || layer.h != h) {
    if (layer.texture) SDL_DestroyTexture(layer.texture);
    layer = StillLayer{};
    layer.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!layer.texture) {
      log::warn("renderer", std::string("no still layer (drawing every node each frame): ") + SDL_GetError());
      stillLayerOn_ = false;
      return false;
    }
    layer.w = w;
    layer.h = h;
  }
  layer.count = 0;
  captureTarget_ = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, layer.texture) != 0) return false;
  applyClip();
  capturing_ = true;
  captureLayer_ = index;
  captureEnd_ = count;
  return true;
}

void SdlRenderer::endStill() {
  capturing_ = false;
  SDL_SetRenderTarget(renderer_, captureTarget_);
  StillLayer& layer = layers_[captureLayer_];
  layer.count = captureEnd_;
  layer.sign = prefix_[captureEnd_ - 1];
  keepSigns(layer);
  copyStill(layer);
  stillUsed_ = captureEnd_;
}

void SdlRenderer::drawTree(const Node& root) { drawNode(root, Xform{}); }

void SdlRenderer::applyClip() {
  if (pass_ == Pass::Sign) return;
  if (limited_) {
    SDL_Rect both{0, 0, 0, 0};
    if (!clips_.empty() && !SDL_IntersectRect(&clips_.back(), &limit_, &both)) both = SDL_Rect{limit_.x, limit_.y, 0, 0};
    SDL_RenderSetClipRect(renderer_, clips_.empty() ? &limit_ : &both);
    return;
  }
  if (clips_.empty()) SDL_RenderSetClipRect(renderer_, nullptr);
  else SDL_RenderSetClipRect(renderer_, &clips_.back());
}

// Narrows the clip to px within the current one. Returns false and pushes nothing when no area is
// left, so popClip belongs only after true.
bool SdlRenderer::pushClip(const Rect& px) {
  // Rounds outwards to keep partly covered pixels: from x = 10.4 with width 5.2 it spans 10 to 16.
  SDL_Rect want{static_cast<int>(std::floor(px.x)), static_cast<int>(std::floor(px.y)),
                static_cast<int>(std::ceil(px.x + px.w) - std::floor(px.x)),
                static_cast<int>(std::ceil(px.y + px.h) - std::floor(px.y))};
  SDL_Rect out{0, 0, 0, 0};
  if (!clips_.empty()) {
    if (!SDL_IntersectRect(&want, &clips_.back(), &out)) return false;
  } else {
    out = want;
  }
  if (out.w <= 0 || out.h <= 0) return false;
  clips_.push_back(out);
  applyClip();
  return true;
}

void SdlRenderer::popClip() {
  // The stack must not be empty here. The clip below the removed one becomes active again.
  clips_.pop_back();
  applyClip();
}

void SdlRenderer::drawNode(const Node& n, const Xform& parent) {
  if (!n.activeSelf()) return;
  Xform x = parent;
  if (n.group) x.groupAlpha *= std::clamp(n.group->alpha, 0.f, 1.f);
  if (x.groupAlpha <= 0.f) return;
  x.rotation += n.rotation;
  const float alpha = std::clamp(n.color.a, 0.f, 1.f) * x.groupAlpha;
  const SDL_Color tint = toSdl(Color{n.color.r, n.color.g, n.color.b, 1}, alpha);

  Rect world = n.worldRect();
  world.x += x.shift.x;
  world.y += x.shift.y;
  const Vec2 pivot = n.worldPosition() + x.shift;
  const Rect px = view_.toPixelRect(world);
  const Vec2 pivotPx = view_.toPixel(pivot);
  const float angle = -x.rotation;  // SDL turns clockwise on a y-down screen

  const std::size_t index = nodeIndex_++;
  if (pass_ == Pass::Sign) {
    signNode(n, px, pivot, pivotPx, angle, tint, alpha);
  } else if (capturing_ && index == captureEnd_) {
    endStill();
  }
  if (pass_ == Pass::Draw && alpha > 0.f && index >= skipBelow_ && index < drawEnd_ &&
      (!limited_ || SDL_HasIntersection(&bounds_[index], &limit_))) {
    if (n.image && &n != backdrop_) drawImage(n, px, pivotPx, angle, tint);
    if (n.particles && !n.particles->particles.empty()) drawParticles(n, pivot, tint);
    if (n.line && !n.line->points.empty()) drawLine(n, pivot, x.rotation, tint);
    if (n.text && !n.text->text.empty()) drawText(n, px, pivotPx, angle, tint);
  }

  const auto& kids = n.children();
  if (kids.empty()) return;
  bool clipped = false;
  if (n.clipChildren) {
    if (!pushClip(px)) return;  // nothing of the children can show
    clipped = true;
  }
  for (size_t i = 0; i < kids.size(); ++i) {
    if (!kids[i]) continue;
    if (i == 0 && n.scroll) {
      Xform content = x;
      if (n.scroll->vertical) content.shift.y += n.scroll->offset;
      else content.shift.x -= n.scroll->offset;
      drawNode(*kids[i], content);
    } else {
      drawNode(*kids[i], x);
    }
  }
  if (clipped) popClip();
}

void SdlRenderer::fillQuad(const Rect& r, Vec2 pivotPx, float angle, SDL_Color c) {
  if (r.w <= 0 || r.h <= 0) return;
  // Nearly upright rectangles take the plain fill; only turned ones need triangles.
  if (std::fabs(angle) < 0.01f) {
    SDL_FRect f{r.x, r.y, r.w, r.h};
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &f);
    return;
  }
  float rad = angle * 3.14159265f / 180.f;  // clockwise on screen
  float cs = std::cos(rad), sn = std::sin(rad);
  Vec2 p[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  for (auto& v : p) v = rotateAround(v, pivotPx, cs, sn);
  geometry_.quad(p[0], p[1], p[2], p[3], c);
  // Drawn at once, because triangles left in the buffer would appear after later draws.
  geometry_.flush(renderer_);
}

void SdlRenderer::copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, Vec2 pivotPx, float angle,
                       SDL_RendererFlip flip, bool sprite) {
  if (dst.w <= 0 || dst.h <= 0) return;
  if (std::fabs(angle) < 0.01f && flip == SDL_FLIP_NONE) {
    // The software renderer draws at whole pixels: position and size truncated.
    const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    SDL_Rect clip{0, 0, view_.outputWidth(), view_.outputHeight()};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    // Only whole pictures inside the clip: a clipped scaled copy samples its cut edge anew.
    const bool inside = at.x >= clip.x && at.y >= clip.y && at.x + at.w <= clip.x + clip.w && at.y + at.h <= clip.y + clip.h;
    // (While a layer is repaired everything is cut at the repaired area: the fitted copy then
    // keeps the picture's pixels where they were.)
    Fitted* entry = sprite && (inside || limited_) ? fittedCopy(t, src, at.w, at.h) : nullptr;
    if (SDL_Texture* fitted = entry ? entry->texture : nullptr) {
      copyMods(t, fitted);
      const SDL_FRect whole{dst.x, dst.y, static_cast<float>(at.w), static_cast<float>(at.h)};
      SDL_RenderCopyF(renderer_, fitted, nullptr, &whole);
      return;
    }
    SDL_RenderCopyF(renderer_, t, src, &dst);
  } else {
    // Turned from a copy already at the drawn size, when there is one: the software renderer
    // then skips scaling the picture before turning it.
    SDL_Texture* from = t;
    const SDL_Rect* part = src;
    if (sprite && software_ && flip == SDL_FLIP_NONE && drawTurned(t, src, dst, pivotPx, angle)) return;
    Fitted* entry = sprite ? fittedCopy(t, src, static_cast<int>(dst.w), static_cast<int>(dst.h)) : nullptr;
    if (SDL_Texture* fitted = entry ? entry->texture : nullptr) {
      copyMods(t, fitted);
      from = fitted;
      part = nullptr;
    }
    SDL_FPoint centre{pivotPx.x - dst.x, pivotPx.y - dst.y};
    SDL_RenderCopyExF(renderer_, from, part, &dst, angle, &centre, flip);
  }
}

void SdlRenderer::drawImage(const Node& n, const Rect& px, Vec2 pivotPx, float angle, SDL_Color tint) {
  const ImagePart& img = *n.image;
  const float fill = std::clamp(img.fillAmount, 0.f, 1.f);
  if (fill <= 0.f || px.w <= 0 || px.h <= 0) return;
  if (img.sprite.empty()) {
    fillQuad(Rect{px.x, px.y, px.w * fill, px.h}, pivotPx, angle, tint);
    return;
  }
  // A picture scaled by an animation (a popup growing in and overshooting, a button pressed)
  // is taken at its size at scale one: one picture for the whole animation, not a new
  // rasterisation at every size step it passes. Scaled up further, it is taken as drawn.
  const Vec2 scaleNow = n.worldScale();
  float animated = std::min(std::fabs(scaleNow.x), std::fabs(scaleNow.y));
  animated = animated > 1.25f ? 1.f : std::max(animated, 0.05f);
  const SpriteTexture* s = sprites_.get(img.sprite, px.w / animated, px.h / animated);
  if (!s || !s->texture) return;
  if (s->solid) {
    // One colour all over (a dimming mask): a filled rectangle, far cheaper than a scaled copy.
    Rect r = px;
    if (img.preserveAspect && s->width > 0 && s->height > 0) {
      const float k = std::min(px.w / s->width, px.h / s->height);
      r = {px.x + (px.w - s->width * k) * 0.5f, px.y + (px.h - s->height * k) * 0.5f, s->width * k, s->height * k};
    }
    const SDL_Color c{static_cast<Uint8>(tint.r * s->solidColor.r / 255), static_cast<Uint8>(tint.g * s->solidColor.g / 255),
                      static_cast<Uint8>(tint.b * s->solidColor.b / 255), tint.a};
    fillQuad(Rect{r.x, r.y, r.w * fill, r.h}, pivotPx, angle, c);
    return;
  }
  SDL_SetTextureColorMod(s->texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(s->texture, tint.a);

  if (img.sliced && fill >= 1.f) {
    // Nine-slice: corners keep their size (in canvas units = natural pixels), edges stretch.
    const float k = s->width / std::max(1.f, s->naturalW);  // texture pixels per natural pixel
    float l = s->border[0], b = s->border[1], r = s->border[2], t = s->border[3];
    float sc = view_.scale() * n.worldScale().x;
    float dl = l * sc, dr = r * sc, db = b * sc, dt = t * sc;
    float shrink = std::min({1.f, px.w / std::max(1e-3f, dl + dr), px.h / std::max(1e-3f, db + dt)});
    dl *= shrink; dr *= shrink; db *= shrink; dt *= shrink;
    const float sx[4] = {0, l * k, s->width - r * k, static_cast<float>(s->width)};
    const float sy[4] = {0, t * k, s->height - b * k, static_cast<float>(s->height)};
    float dx[4] = {px.x, px.x + dl, px.x + px.w - dr, px.x + px.w};
    float dy[4] = {px.y, px.y + dt, px.y + px.h - db, px.y + px.h};
    if (std::fabs(angle) < 0.01f) {
      // Whole-pixel seams: nine pieces on fractional edges leave a faint line of what is
      // under them where two pieces meet.
      for (float& v : dx) v = std::round(v);
      for (float& v : dy) v = std::round(v);
    }
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        SDL_Rect src{static_cast<int>(std::lround(sx[col])), static_cast<int>(std::lround(sy[row])),
                     static_cast<int>(std::lround(sx[col + 1] - sx[col])),
                     static_cast<int>(std::lround(sy[row + 1] - sy[row]))};
        SDL_FRect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
        if (src.w > 0 && src.h > 0) copy(s->texture, &src, dst, pivotPx, angle, SDL_FLIP_NONE, true);
      }
    return;
  }

  SDL_FRect dst{px.x, px.y, px.w, px.h};
  if (img.preserveAspect && s->width > 0 && s->height > 0) {
    float k = std::min(px.w / s->width, px.h / s->height);
    float w = s->width * k, h = s->height * k;
    dst = {px.x + (px.w - w) * 0.5f, px.y + (px.h - h) * 0.5f, w, h};
  }
  SDL_Rect src{0, 0, s->width, s->height};
  if (fill < 1.f) {
    src.w = std::max(1, static_cast<int>(std::lround(s->width * fill)));
    dst.w *= fill;
  }
  // A negative scale mirrors the picture (an arrow made from its opposite).
  const Vec2 ws = n.worldScale();
  const int flip = (ws.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (ws.y < 0 ? SDL_FLIP_VERTICAL : 0);
  copy(s->texture, &src, dst, pivotPx, angle, static_cast<SDL_RendererFlip>(flip), true);
}

const TextTexture* SdlRenderer::layoutText(const Node& n, const Rect& px, SDL_Color tint, SDL_FRect& dst) {
  const TextPart& tp = *n.text;
  const Vec2 ws = n.worldScale();
  const float sx = std::fabs(ws.x), sy = std::fabs(ws.y);
  if (sx <= 0 || sy <= 0) return nullptr;
  TextStyle st;
  st.pixelSize = std::clamp(static_cast<int>(std::lround(tp.fontSize * view_.scale())), 4, 512);
  st.bold = tp.bold;
  st.align = tp.align;
  st.wrapWidth = std::max(0, static_cast<int>(std::lround(px.w / sx)));
  if (tp.outline.a > 0) {
    st.outline = toSdl(tp.outline, 1);
    st.fill = SDL_Color{tint.r, tint.g, tint.b, 255};
  }
  if (tp.fit && st.wrapWidth > 0) {
    // The box in unscaled pixels, so a popup growing in keeps one layout all along.
    const int boxH = std::max(1, static_cast<int>(std::lround(px.h / sy)));
    const int floorPx = std::clamp(static_cast<int>(std::lround(tp.minFontSize * view_.scale())), 4, st.pixelSize);
    st.breakBetweenLetters = true;
    st.pixelSize = texts_.fit(tp.text, st, st.wrapWidth, boxH, floorPx).pixelSize;
  }
  const TextTexture* t = texts_.get(tp.text, st);
  if (!t || !t->texture) return nullptr;
  float w = t->width * sx, h = t->height * sy;
  if (w > px.w && px.w > 0) {  // a word longer than the box: shrink to fit its width
    float k = px.w / w;
    w *= k;
    h *= k;
  }
  if (tp.fit && h > px.h && px.h > 0) {  // too tall even at the floor: never spill out
    float k = px.h / h;
    w *= k;
    h *= k;
  }
  float x = tp.align == TextAlign::Left ? px.x : tp.align == TextAlign::Right ? px.x + px.w - w : px.x + (px.w - w) * 0.5f;
  dst = SDL_FRect{x, px.y + (px.h - h) * 0.5f, w, h};
  return t;
}

void SdlRenderer::drawText(const Node& n, const Rect& px, Vec2 pivotPx, float angle, SDL_Color tint) {
  SDL_FRect dst{};
  const TextTexture* t = layoutText(n, px, tint, dst);
  if (!t) return;
  if (t->tintable) SDL_SetTextureColorMod(t->texture, tint.r, tint.g, tint.b);
  else SDL_SetTextureColorMod(t->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(t->texture, tint.a);
  copy(t->texture, nullptr, dst, pivotPx, angle);
}

void SdlRenderer::linePixels(const Node& n, Vec2 pivot, float rot) {
  const LinePart& lp = *n.line;
  const Vec2 ws = n.worldScale();
  const float rad = rot * 3.14159265f / 180.f;
  const float cs = std::cos(rad), sn = std::sin(rad);
  linePoints_.clear();
  for (const Vec2& p : lp.points) {
    Vec2 local{p.x * ws.x, p.y * ws.y};
    Vec2 c{pivot.x + local.x * cs - local.y * sn, pivot.y + local.x * sn + local.y * cs};
    linePoints_.push_back(view_.toPixel(c));
  }
}

void SdlRenderer::drawLine(const Node& n, Vec2 pivot, float rot, SDL_Color tint) {
  const LinePart& lp = *n.line;
  const Vec2 ws = n.worldScale();
  linePixels(n, pivot, rot);
  const float width = lp.width * view_.scale() * std::fabs(ws.x);
  if (tint.a >= 255) {
    geometry_.polyline(linePoints_, width, tint);
    geometry_.flush(renderer_);
    return;
  }
  // Translucent: draw opaque into a scratch layer, then blend the layer once, so the joins
  // (where segments and discs overlap) are not darker than the rest of the line.
  int w = view_.outputWidth(), h = view_.outputHeight();
  if (!layer_ || layerW_ != w || layerH_ != h) {
    if (layer_) SDL_DestroyTexture(layer_);
    layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    layerW_ = w;
    layerH_ = h;
    if (layer_) SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_BLEND);
  }
  SDL_Color opaque{tint.r, tint.g, tint.b, 255};
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (!layer_ || SDL_SetRenderTarget(renderer_, layer_) != 0) {
    geometry_.polyline(linePoints_, width, tint);  // no target support: overlaps show a little
    geometry_.flush(renderer_);
    return;
  }
  SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, 0);
  SDL_RenderClear(renderer_);
  geometry_.polyline(linePoints_, width, opaque);
  geometry_.flush(renderer_);
  SDL_SetRenderTarget(renderer_, previous);
  applyClip();
  SDL_SetTextureAlphaMod(layer_, tint.a);
  SDL_RenderCopy(renderer_, layer_, nullptr, nullptr);
}

void SdlRenderer::drawParticles(const Node& n, Vec2 pivot, SDL_Color tint) {
  const ParticlePart& pp = *n.particles;
  const Vec2 ws = n.worldScale();
  const SpriteTexture* s = nullptr;
  // One texture serves the whole burst, so it is requested at the size of the largest particle.
  const float maxSize = [&] {
    float m = 0;
    for (const auto& p : pp.particles) m = std::max(m, p.size);
    return m;
  }();
  if (!pp.sprite.empty()) s = sprites_.get(pp.sprite, maxSize * view_.scale(), maxSize * view_.scale());
  for (const Particle& p : pp.particles) {
    float fade = particleFade(p);
    if (fade <= 0.f) continue;
    // Particle offsets follow the node's position and scale, but not its rotation.
    Vec2 c = view_.toPixel({pivot.x + p.pos.x * ws.x, pivot.y + p.pos.y * ws.y});
    float half = p.size * 0.5f * view_.scale() * std::fabs(ws.x);
    // Node tint, particle colour and fade multiply, and the cast truncates: alpha 255 with 0.5 and
    // a fade of 0.5 gives 63.
    SDL_Color col{static_cast<Uint8>(tint.r * std::clamp(p.color.r, 0.f, 1.f)),
                  static_cast<Uint8>(tint.g * std::clamp(p.color.g, 0.f, 1.f)),
                  static_cast<Uint8>(tint.b * std::clamp(p.color.b, 0.f, 1.f)),
                  static_cast<Uint8>(tint.a * std::clamp(p.color.a, 0.f, 1.f) * fade)};
    if (s && s->texture) {
      // The sign is changed because canvas angles run counter-clockwise, while rotateAround turns
      // clockwise on screen.
      float rad = -p.angle * 3.14159265f / 180.f;
      float cs = std::cos(rad), sn = std::sin(rad);
      Vec2 q[4] = {{c.x - half, c.y - half}, {c.x + half, c.y - half}, {c.x + half, c.y + half}, {c.x - half, c.y + half}};
      for (auto& v : q) v = rotateAround(v, c, cs, sn);
      static const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      geometry_.texturedQuad(q, uv, col);
    } else {
      geometry_.circle(c, half, col);
    }
  }
  if (s && s->texture) {
    // The colours are already in the vertices, so the texture's own modulation goes back to
    // neutral.
    SDL_SetTextureColorMod(s->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(s->texture, 255);
  }
  // The whole burst goes out in one call, since its particles share one texture or, as plain
  // discs, none.
  geometry_.flush(renderer_, s ? s->texture : nullptr);
}

}  // namespace eng
