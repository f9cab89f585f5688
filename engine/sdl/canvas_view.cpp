/*
 * Converts between the canvas and output pixels using one scale and two offsets, which setOutput()
 * computes and the other methods only read.
 */
#include "engine/sdl/canvas_view.h"

#include <algorithm>

#include "engine/engine.h"

namespace eng {

void CanvasView::setOutput(int outputW, int outputH) {
  // At least 1, so the scale stays above zero and toCanvas can divide by it.
  outW_ = std::max(1, outputW);
  outH_ = std::max(1, outputH);
  // The smaller ratio fits both sides: 1920 x 1080 gives 0.5625 and side bars of 656.25 pixels.
  scale_ = std::min(outW_ / Engine::kCanvasWidth, outH_ / Engine::kCanvasHeight);
  offX_ = (outW_ - Engine::kCanvasWidth * scale_) * 0.5f;
  offY_ = (outH_ - Engine::kCanvasHeight * scale_) * 0.5f;
}

Vec2 CanvasView::toPixel(Vec2 c) const {
  return {offX_ + c.x * scale_, offY_ + (Engine::kCanvasHeight - c.y) * scale_};
}

Vec2 CanvasView::toCanvas(Vec2 p) const {
  return {(p.x - offX_) / scale_, Engine::kCanvasHeight - (p.y - offY_) / scale_};
}

Rect CanvasView::toPixelRect(const Rect& c) const {
  // Flipping y makes the canvas rect's upper edge, y + h, the pixel rect's origin.
  Vec2 topLeft = toPixel({c.x, c.y + c.h});
  return {topLeft.x, topLeft.y, c.w * scale_, c.h * scale_};
}

Rect CanvasView::canvasPixelRect() const {
  return {offX_, offY_, Engine::kCanvasWidth * scale_, Engine::kCanvasHeight * scale_};
}

}  // namespace eng
