// Test helpers for the renderer's frame tests: a folder of small sprites that show scaling and
// blending, a sprite node, and the largest channel difference between two drawn frames.
#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/node.h"

namespace eng::test {

// Sprites/ramp.png (16 x 16, a colour ramp with a transparent corner) and Sprites/disc.svg
// (a translucent orange disc) under `root`; false when the PNG could not be written.
inline bool writeRampAndDisc(const std::filesystem::path& root) {
  std::filesystem::create_directories(root / "Sprites");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      SDL_Rect p{x, y, 1, 1};
      const Uint8 a = (x < 4 && y < 4) ? 0 : static_cast<Uint8>(120 + x * 8);
      SDL_FillRect(s, &p, SDL_MapRGBA(s->format, static_cast<Uint8>(x * 16), static_cast<Uint8>(y * 16), 200, a));
    }
  const bool saved = IMG_SavePNG(s, (root / "Sprites" / "ramp.png").c_str()) == 0;
  SDL_FreeSurface(s);
  std::ofstream(root / "Sprites" / "disc.svg", std::ios::binary)
      << "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
         "<circle cx='20' cy='20' r='18' fill='#ff8800' fill-opacity='0.8'/></svg>";
  return saved;
}

// A child sprite centred at `centre` (canvas units, from the lower-left corner).
inline Node& addSprite(Node& parent, const std::string& path, Vec2 centre, Vec2 size, Color tint) {
  NodePtr n = parent.addChild("Sprite");
  n->anchor = {0, 0};
  n->position = centre;
  n->size = size;
  n->color = tint;
  n->setImage(path);
  return *n;
}

// The largest difference of one colour channel between two frames (0 to 255); alpha counts
// when `withAlpha`.
inline int worstDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b, bool withAlpha = true) {
  if (a.size() != b.size()) return 255;
  int worst = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    for (int shift : {0, 8, 16, 24}) {
      if (shift == 24 && !withAlpha) continue;
      worst = std::max(worst, std::abs(static_cast<int>((a[i] >> shift) & 255) - static_cast<int>((b[i] >> shift) & 255)));
    }
  return worst;
}

}  // namespace eng::test
