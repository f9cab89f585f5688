/*
 * Runs the engine either in a window or once off screen to save a PNG. The constructor cleans up
 * the options, then run() picks the mode from whether a screenshot file is named. Both modes
 * advance the game through step() by the same fixed kStep and draw it with an SdlRenderer, so game
 * time depends on the number of steps and not on the frame rate. The window loop turns elapsed
 * real time into steps, draws, takes requested shots, and only then presents. Both modes return 0
 * for success and 1 for failure, which run() passes on.
 */
#include "engine/sdl/sdl_app.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sdl/event_mapper.h"
#include "engine/sdl/renderer.h"
#include "engine/sdl/sdl_audio.h"

namespace eng {

SdlApp::SdlApp(Engine& engine, SdlAppOptions options) : engine_(engine), opt_(std::move(options)) {
  if (opt_.resourceRoot.empty()) opt_.resourceRoot = engine_.resources().root();
  // Each side is clamped by itself, so the proportions can change: 10000 by 5000 becomes 8192 by
  // 5000.
  opt_.windowWidth = std::clamp(opt_.windowWidth, 90, 8192);
  opt_.windowHeight = std::clamp(opt_.windowHeight, 160, 8192);
  opt_.screenshotWidth = std::clamp(opt_.screenshotWidth, 9, 8192);
  opt_.screenshotHeight = std::clamp(opt_.screenshotHeight, 16, 8192);
  // The finite test also catches NaN, which the comparison with 0 would let through.
  if (!std::isfinite(opt_.screenshotAfter) || opt_.screenshotAfter < 0) {
    log::warn("screenshot time must be a non-negative number of seconds; using 0");
    opt_.screenshotAfter = 0;
  }
  // Installed here so effects the game registers after making the app reach the mixer.
  // Its device is opened once the window's first frame is up (runWindow).
  if (opt_.audio && opt_.screenshotFile.empty())
    engine_.setAudio(std::make_unique<SdlAudio>(engine_.resources(), /*openNow=*/false));
}

SdlApp::~SdlApp() = default;

void SdlApp::step() {
  if (opt_.beforeStep) opt_.beforeStep(engine_);
  engine_.step(kStep);
}

bool SdlApp::saveRendererPng(SDL_Renderer* r, const std::string& file) {
  int w = 0, h = 0;
  // Without a usable output size this returns false with nothing logged; a failed read or write
  // further down does log.
  if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  SDL_RenderFlush(r);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!s) return false;
  // The read must ask for the surface's own format, as the rows are copied straight into its
  // pixels. A failed read skips the PNG write.
  bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, file.c_str()) == 0;
  if (!ok) log::error("screenshot \"" + file + "\" could not be written: " + SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

int SdlApp::run() {
  IMG_Init(IMG_INIT_PNG);
  int rc = opt_.screenshotFile.empty() ? runWindow() : runScreenshot();
  IMG_Quit();
  return rc;
}

int SdlApp::runScreenshot() {
  // Off-screen surface and software renderer: no window, no GPU, same pixels everywhere.
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, opt_.screenshotWidth, opt_.screenshotHeight, 32,
                                                       SDL_PIXELFORMAT_ARGB8888);
  if (!target) {
    log::error(std::string("screenshot surface could not be made: ") + SDL_GetError());
    return 1;
  }
  // SDL reads this hint when a texture is created, so it has to be set before any sprite or text
  // texture is made.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  if (!r) {
    log::error(std::string("software renderer could not start: ") + SDL_GetError());
    SDL_FreeSurface(target);
    return 1;
  }
  // The small subtraction absorbs rounding: a quotient of 3.0004 gives 3 steps where a bare ceil
  // would give 4, while 3.5 still rounds up to 4. A time of 0 gives no steps, and the initial
  // state is drawn.
  const int steps = static_cast<int>(std::ceil(opt_.screenshotAfter / kStep - 1e-3f));
  for (int i = 0; i < steps && !engine_.quitRequested(); ++i) step();
  int rc = 0;
  {
    // The inner scope destroys this object before SDL_DestroyRenderer runs, since that call frees
    // the textures belonging to r.
    SdlRenderer renderer(r, engine_.resources(), FontLocator(opt_.resourceRoot));
    renderer.setBackground(opt_.background);
    renderer.render(engine_);
    rc = saveRendererPng(r, opt_.screenshotFile) ? 0 : 1;
  }
  if (rc == 0) log::info("screenshot written: " + opt_.screenshotFile);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  return rc;
}

int SdlApp::runWindow() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    log::error(std::string("no video: ") + SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive as fingers only
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_Window* window = SDL_CreateWindow(opt_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        opt_.windowWidth, opt_.windowHeight,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    log::error(std::string("the window could not be opened: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    return 1;
  }
  Uint32 flags = (opt_.softwareRenderer ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) |
                 (opt_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
  if (!r && !opt_.softwareRenderer) {
    log::warn(std::string("no accelerated renderer (") + SDL_GetError() + "); using the software renderer");
    r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) {
    log::error(std::string("no renderer: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    return 1;
  }
  // Ask what was actually granted: the fallback renderer is created without the vsync flag, and a
  // driver may ignore the request.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r, &info);
  const bool vsynced = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  log::info(std::string("window renderer: ") + (info.name ? info.name : "?") + (vsynced ? ", vsync" : ""));

  int rc = 0;
  {
    SdlRenderer renderer(r, engine_.resources(), FontLocator(opt_.resourceRoot));
    renderer.setBackground(opt_.background);
    EventMapper events(engine_);
    events.setFitCanvas(opt_.fitCanvas);
    SDL_StartTextInput();  // typed letters of any layout or input method arrive as text
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    events.setWindowSize(ww, wh);

    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double acc = 0;
    bool running = true;
    bool audioStarted = false;
    while (running) {
      SDL_Event e;
      // The clock and backlog are reset on each pass, so time spent minimised is not replayed as a
      // burst of steps afterwards.
      if (events.minimised()) {  // nothing to draw: sleep until something happens
        if (SDL_WaitEventTimeout(&e, 100)) running = events.handle(e);
        last = SDL_GetPerformanceCounter();
        acc = 0;
      }
      while (running && SDL_PollEvent(&e)) running = events.handle(e);
      if (!running) break;

      Uint64 now = SDL_GetPerformanceCounter();
      acc += static_cast<double>(now - last) / static_cast<double>(freq);
      last = now;
      int steps = 0;
      // Leftover time below kStep stays in acc for the next frame: 2.5 steps' worth runs two steps
      // and carries half a step over.
      while (acc >= kStep && steps < kMaxCatchUpSteps) {
        step();
        acc -= kStep;
        ++steps;
      }
      if (steps == kMaxCatchUpSteps && acc >= kStep) acc = 0;  // too slow: drop the backlog
      // Clearing running here still lets this pass draw, so the closing shot below shows the final
      // state. When handle() returns false, the loop is left before any drawing.
      if (engine_.quitRequested() || (opt_.quitAfter > 0 && engine_.time() >= opt_.quitAfter)) running = false;

      if (!events.minimised()) {
        renderer.render(engine_);
        // Shots are read before SDL_RenderPresent, because the back buffer's contents are
        // undefined after it.
        if (opt_.shotRequest)
          if (const std::string file = opt_.shotRequest(); !file.empty() && saveRendererPng(r, file))
            log::info("window shot written: " + file);
        if (!running && !opt_.windowShotFile.empty())
          rc = saveRendererPng(r, opt_.windowShotFile) ? 0 : 1;
        SDL_RenderPresent(r);
        if (opt_.afterPresent) opt_.afterPresent();
        if (!audioStarted) {
          engine_.audio().start();
          audioStarted = true;
        }
      }
      // Keep to about 60 frames a second when vsync is missing or only claimed (some drivers
      // report it but present at once); a real vsync wait makes the frame long enough already.
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
      // With vsync reported, only frames shorter than half a step are delayed: one taking 0.3 of
      // kStep sleeps for the other 0.7, one taking 0.6 is left alone.
      if (!vsynced ? spent < kStep : spent < kStep * 0.5)
        SDL_Delay(static_cast<Uint32>((kStep - spent) * 1000.0));
    }
  }
  SDL_StopTextInput();
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  return rc;
}

}  // namespace eng
