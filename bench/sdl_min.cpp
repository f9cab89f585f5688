// The smallest SDL2 program the game's start-up is compared with: opens a window the size the
// game opens, with the same kind of renderer, presents one cleared frame and exits. It prints
// one line with the wall time since the process started when the frame has been presented.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {
const auto kProcessStart = std::chrono::steady_clock::now();
}

int main(int argc, char** argv) {
  bool software = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--software") == 0) software = true;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "sdl_min: no video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* w = SDL_CreateWindow("sdl_min", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) {
    std::fprintf(stderr, "sdl_min: no window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  const Uint32 flags = (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) | SDL_RENDERER_PRESENTVSYNC;
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, flags);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    std::fprintf(stderr, "sdl_min: no renderer: %s\n", SDL_GetError());
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 1;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(r, 20, 23, 31, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
  std::printf("presented wall_ms=%.1f\n", ms);
  std::fflush(stdout);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
