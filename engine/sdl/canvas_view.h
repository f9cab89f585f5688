// Maps the canvas (y up; the 1080 x 1920 portrait reference unless set otherwise) onto a window
// or surface of any size: the canvas is scaled to fit, centred, and the rest is letter-box bars
// (none when the canvas has the output's shape, see Engine::fittedCanvas). Pixels have y down.
#pragma once
#include "engine/math.h"

namespace eng {

class CanvasView {
 public:
  CanvasView() { setOutput(1080, 1920); }
  CanvasView(int outputW, int outputH) { setOutput(outputW, outputH); }

  // Recomputes scale and bars for an output of that many pixels.
  void setOutput(int outputW, int outputH);
  // The canvas shown (sizes below one unit keep the one before).
  void setCanvas(Vec2 canvas);
  Vec2 canvas() const { return canvas_; }

  float scale() const { return scale_; }
  float offsetX() const { return offX_; }
  float offsetY() const { return offY_; }
  int outputWidth() const { return outW_; }
  int outputHeight() const { return outH_; }

  // Canvas point (y up) to output pixel (y down), and back.
  Vec2 toPixel(Vec2 canvas) const;
  Vec2 toCanvas(Vec2 pixel) const;
  // Canvas rect (lower-left origin) to pixel rect (x, y = top-left corner).
  Rect toPixelRect(const Rect& canvas) const;
  // The canvas area in pixels (inside the bars).
  Rect canvasPixelRect() const;

 private:
  void update();
  Vec2 canvas_{1080, 1920};
  int outW_ = 1080, outH_ = 1920;
  float scale_ = 1, offX_ = 0, offY_ = 0;
};

}  // namespace eng
