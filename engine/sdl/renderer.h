// Draws the node tree with an SDL_Renderer: the current scene's root, then the persistent
// root, depth first in sibling order, skipping inactive nodes. Each node draws its image
// (sprite, filled rectangle, fill amount, nine-slice), its particles, its line and its text
// (laid out to fit its box when the text part asks for it), tinted by its colour and faded
// by its alpha times every group alpha above it, rotated around its pivot. clipChildren
// clips the children to the node's rectangle; a scroll area shifts its content (first
// child) by the scroll offset.
// With SDL's software renderer three things keep a frame cheap, none of which changes a pixel
// beyond rounding: still layers (renderRoots copies the nodes that did not change from a
// picture of them, see setStillLayer), pictures scaled once to the size they keep (fitted
// copies), and turned pictures sampled on the CPU in one pass (turned_picture.h).
#pragma once
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <map>
#include <tuple>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"
#include "engine/sdl/canvas_view.h"
#include "engine/sdl/font_cache.h"
#include "engine/sdl/geometry_builder.h"
#include "engine/sdl/sprite_cache.h"
#include "engine/sdl/text_renderer.h"

namespace eng {

class Engine;
class Node;
class ResourceStore;

class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, const ResourceStore& res, FontLocator fonts);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears the output and draws both roots. The scene's backdrop (see backdropOf) covers the
  // whole output, bars included, at any aspect ratio; the rest of the canvas keeps its fit.
  // Without a backdrop the bars are black and the canvas is in the background colour.
  void render(const Engine& engine);
  void renderRoots(const Node* sceneRoot, const Node* persistentRoot);
  // The scene's backdrop: its root's first active child when it is an image (or a filled
  // rectangle) as large as the canvas, whole and unturned
  // (the full-screen background every screen starts with); otherwise null.
  static const Node* backdropOf(const Node& sceneRoot);
  // Draws one tree without clearing (tests, tools). Call beginFrame first.
  void beginFrame();
  void drawTree(const Node& root);
  void endFrame();

  void setBackground(Color c) { background_ = c; }
  // Still layer: the nodes a frame starts with (the backdrop, a screen under a popup, the
  // popup's dimming mask) that look exactly as in the frame before are drawn once into a
  // picture of the output's size and copied from it while they hold still, so a frame draws
  // anew only what moves. On by default; renderRoots only.
  void setStillLayer(bool on) { stillLayerOn_ = on; }
  // Nodes taken from the still layer in the last frame (0: none), for tests.
  std::size_t stillNodesLastFrame() const { return stillUsed_; }
  const CanvasView& view() const { return view_; }
  SpriteCache& sprites() { return sprites_; }
  TextRenderer& texts() { return texts_; }
  SDL_Renderer* sdl() const { return renderer_; }

  // Share of its life a particle still shows (1 when born, 0 when gone).
  static float particleFade(const Particle& p);

 private:
  struct Xform {
    float groupAlpha = 1;
    float rotation = 0;  // degrees, counter-clockwise, accumulated
    Vec2 shift{0, 0};    // canvas offset of scroll areas above
  };
  void drawNode(const Node& n, const Xform& parent);
  void drawImage(const Node& n, const Rect& px, Vec2 pivotPx, float angle, SDL_Color tint);
  void drawText(const Node& n, const Rect& px, Vec2 pivotPx, float angle, SDL_Color tint);
  void drawLine(const Node& n, Vec2 pivot, float rot, SDL_Color tint);
  void drawParticles(const Node& n, Vec2 pivot, SDL_Color tint);
  void fillQuad(const Rect& px, Vec2 pivotPx, float angle, SDL_Color c);
  // `sprite`: t is a sprite cache texture (never replaced while the renderer lives), so an
  // unchanging draw of it may use a fitted copy.
  void copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, Vec2 pivotPx, float angle,
            SDL_RendererFlip flip = SDL_FLIP_NONE, bool sprite = false);
  bool pushClip(const Rect& px);
  void popClip();
  void applyClip();
  void drawBackdrop(const Node& n);
  void drawGround();
  // Signatures of what each node draws this frame, in drawing order (see stillPlan).
  void signFrame(const Node* sceneRoot, const Node* persistentRoot);
  void signNode(const Node& n, const Rect& px, Vec2 pivot, Vec2 pivotPx, float angle, SDL_Color tint, float alpha);
  void addSign(std::uint64_t sign, double area, SDL_Rect bounds);
  // Where the text of `n` in box `px` is drawn (its texture and place), as drawText draws it.
  const TextTexture* layoutText(const Node& n, const Rect& px, SDL_Color tint, SDL_FRect& dst);
  // The points of n's line in output pixels, into linePoints_.
  void linePixels(const Node& n, Vec2 pivot, float rot);
  struct StillLayer {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::size_t count = 0;    // nodes it holds, from the ground on (0: none)
    std::uint64_t sign = 0;   // their combined signature
    std::vector<std::uint64_t> signs;  // each node's signature and where it drew, as drawn into it
    std::vector<SDL_Rect> bounds;
  };
  void keepSigns(StillLayer& layer) const;
  void repairLayers(const Node* sceneRoot, const Node* persistentRoot);
  bool repair(StillLayer& layer, const Node* sceneRoot, const Node* persistentRoot);
  void clipWhole();
  struct StillPlan {
    // Reuse: the layer as made before; Extend: nodes at rest drawn onto the top layer; Branch:
    // the top layer drawn anew from the base; Build: the base drawn anew.
    enum Mode { None, Reuse, Extend, Branch, Build };
    int layer = 0;
    std::size_t count = 0;  // nodes taken from the layer this frame
    Mode mode = None;
  };
  StillPlan stillPlan() const;
  bool holds(const StillLayer& layer) const;
  void deepenBase(const Node* sceneRoot, const Node* persistentRoot);
  void copyStill(const StillLayer& layer);
  bool beginStill(int layer, std::size_t count);
  void endStill();
  struct Fitted;
  Fitted* fittedCopy(SDL_Texture* t, const SDL_Rect* src, int w, int h);
  bool drawPlain(SDL_Texture* t, const SDL_Rect& from, SDL_Texture* target, std::vector<Uint32>* pixels);
  static void copyMods(SDL_Texture* from, SDL_Texture* to);
  // Draws part `src` of sprite texture `t` at `dst` turned by `angle` about the pivot through
  // turnPicture; false when it cannot (its pixels unreadable), and the caller lets SDL turn it.
  bool drawTurned(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, Vec2 pivotPx, float angle);
  void dropUnusedFitted();

  SDL_Renderer* renderer_;
  bool software_ = false;  // SDL's software renderer: turned pictures are turned on the CPU
  CanvasView view_;
  FontCache fonts_;
  SpriteCache sprites_;
  TextRenderer texts_;
  GeometryBuilder geometry_;
  std::vector<SDL_Rect> clips_;
  std::vector<Vec2> linePoints_;
  SDL_Texture* layer_ = nullptr;  // scratch target for translucent lines
  int layerW_ = 0, layerH_ = 0;
  Color background_{0, 0, 0, 1};
  const Node* backdrop_ = nullptr;  // drawn over the whole output, skipped inside the canvas
  // Sprite pictures scaled once to the whole-pixel size they keep being drawn at, so a screen
  // that holds still blits them unscaled (a scaled, blended copy of the software renderer
  // costs several times an unscaled one). Made at a picture's second frame at one size;
  // dropped after a frame without it.
  struct FittedKey {
    SDL_Texture* texture;
    int x, y, w, h;  // source rectangle
    int outW, outH;
    bool operator<(const FittedKey& o) const {
      return std::tie(texture, x, y, w, h, outW, outH) < std::tie(o.texture, o.x, o.y, o.w, o.h, o.outW, o.outH);
    }
  };
  struct Fitted {
    SDL_Texture* texture = nullptr;  // null until the size is seen a second frame
    unsigned long long firstFrame = 0, lastFrame = 0;
  };
  // Pictures turned on the CPU (software renderer): a sprite's pixels, read back once, and the
  // texture they are turned into each frame. Dropped as fitted copies are.
  struct Turnable {
    std::vector<Uint32> pixels;
    int w = 0, h = 0;
    float reach = 0;  // of its visible pixels from its centre, in its pixels
    SDL_Texture* turned = nullptr;
    int turnedSize = 0;
    unsigned long long lastFrame = 0;
  };
  std::map<FittedKey, Turnable> turnables_;
  std::map<FittedKey, Fitted> fitted_;

  // The still layer. Node 0 is the ground (clear, background, backdrop); the scene's nodes
  // follow in drawing order. prefix_[i] is the combined signature of nodes 0..i, area_[i] an
  // estimate of the pixels they cover.
  enum class Pass { Draw, Sign };
  Pass pass_ = Pass::Draw;
  bool stillLayerOn_ = true;
  std::vector<std::uint64_t> prefix_;
  std::vector<double> area_;
  std::vector<std::uint64_t> signs_, lastSigns_, lastSigns2_;  // each node's own signature
  std::vector<SDL_Rect> bounds_, lastBounds_, lastBounds2_;      // the output pixels it may draw on
  bool limited_ = false;              // repairing a layer: every draw is clipped to limit_
  SDL_Rect limit_{0, 0, 0, 0};
  std::size_t nodeIndex_ = 0;
  std::size_t skipBelow_ = 0;     // nodes below this index come from the still layer
  std::size_t drawEnd_ = static_cast<std::size_t>(-1);  // nodes from this index on are not drawn
  std::size_t captureEnd_ = 0;    // while capturing: the still layer ends before this node
  bool capturing_ = false;
  SDL_Texture* captureTarget_ = nullptr;  // the target drawn to before capturing
  StillLayer layers_[2];           // the base and the top
  int captureLayer_ = 0;
  std::size_t stillUsed_ = 0;
  unsigned long long frameCount_ = 0;
};

}  // namespace eng
