// Turning a picture on the CPU, for the software renderer: SDL's software path turns a texture
// through a new surface, a smoothed rotation and a blended blit every frame, which for a large
// picture that keeps turning (the rays behind a popup) costs several times this one pass. The
// result is the picture's bilinear sample at every pixel of a square box round the pivot,
// straight alpha, transparent where the picture is not, ready to be blended like the picture.
#pragma once
#include <SDL2/SDL.h>

#include "engine/math.h"

namespace eng {

// The output box a picture turning about a pivot sweeps at any angle: a square whose side holds
// the circle through the picture's farthest corner, or through the farthest of its visible
// pixels when `reach` (output pixels from the pivot) says they end sooner. The side does not
// change with the angle, so one texture of that side serves every frame of a turn.
struct TurnBox {
  int x = 0, y = 0;  // top-left output pixel
  int size = 0;      // side in pixels
};
TurnBox turnBox(Vec2 origin, Vec2 size, Vec2 pivot, float reach = 1e30f);

// How far from the picture's centre (in its pixels) its farthest visible pixel lies.
float visibleReach(const Uint32* src, int width, int height);

// `src`: width x height pixels (ARGB8888, straight alpha, rows packed) drawn scaled to `size`
// with their top-left corner at `origin` (output pixels) and turned clockwise on screen by
// `degrees` about `pivot`. Writes box.size x box.size pixels into `out` (rows `pitch` bytes
// apart).
void turnPicture(const Uint32* src, int width, int height, Vec2 origin, Vec2 size, Vec2 pivot, float degrees,
                 const TurnBox& box, Uint32* out, int pitch);

}  // namespace eng
