/*
 * Fits the canvas into the output at one uniform scale and converts points both ways. Both setters
 * end in update(), whose scale and offsets the conversions share.
 */
#include "engine/sdl/canvas_view.h"

#include <algorithm>

#include "engine/engine.h"

namespace eng {

void CanvasView::setOutput(int outputW, int outputH) {
  // At least one pixel keeps the scale above zero, since toCanvas() divides by it.
  outW_ = std::max(1, outputW);
  outH_ = std::max(1, outputH);
  update();
}

void CanvasView::setCanvas(Vec2 canvas) {
  // Written as a negation so that NaN is refused too.
  if (!(canvas.x >= 1.f && canvas.y >= 1.f)) return;
  canvas_ = canvas;
  update();
}

void CanvasView::update() {
  // A 1080 x 1920 canvas in 1080 x 2400 pixels gets min(1, 1.25) = 1 and bars of 240 above and
  // below.
  scale_ = std::min(outW_ / canvas_.x, outH_ / canvas_.y);
  offX_ = (outW_ - canvas_.x * scale_) * 0.5f;
  offY_ = (outH_ - canvas_.y * scale_) * 0.5f;
}

Vec2 CanvasView::toPixel(Vec2 c) const {
  return {offX_ + c.x * scale_, offY_ + (canvas_.y - c.y) * scale_};
}

Vec2 CanvasView::toCanvas(Vec2 p) const {
  return {(p.x - offX_) / scale_, canvas_.y - (p.y - offY_) / scale_};
}

Rect CanvasView::toPixelRect(const Rect& c) const {
  Vec2 topLeft = toPixel({c.x, c.y + c.h});
  return {topLeft.x, topLeft.y, c.w * scale_, c.h * scale_};
}

Rect CanvasView::canvasPixelRect() const {
  return {offX_, offY_, canvas_.x * scale_, canvas_.y * scale_};
}

}  // namespace eng
