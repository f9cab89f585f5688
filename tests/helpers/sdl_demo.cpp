// Shows the window back end's test card. Screenshot mode:
//   sdl_demo --screenshot out.png [--after 0.5] [--click] [--size 540x960] [--resources DIR]
// Window mode (close the window, or --quit-after seconds, optional --window-shot file):
//   sdl_demo [--software] [--quit-after 3] [--window-shot shot.png] [--click]
// --click taps the demo button at 0.1 s (the button turns from blue to teal).
// --window-click does the same through SDL's event queue as left mouse button events at the
// button's window position, so the window loop's event mapping is exercised too.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sdl/canvas_view.h"
#include "engine/sdl/demo_scene.h"
#include "engine/sdl/sdl_app.h"

int main(int argc, char** argv) {
  eng::SdlAppOptions opt;
  opt.title = "Window back end test card";
  bool click = false, windowClick = false;
#ifdef WG_SOURCE_RESOURCES
  std::string resources = WG_SOURCE_RESOURCES;
#else
  std::string resources = "resources";
#endif
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (a == "--screenshot") opt.screenshotFile = next();
    else if (a == "--after") opt.screenshotAfter = std::strtof(next().c_str(), nullptr);
    else if (a == "--quit-after") opt.quitAfter = std::strtof(next().c_str(), nullptr);
    else if (a == "--window-shot") opt.windowShotFile = next();
    else if (a == "--software") opt.softwareRenderer = true;
    else if (a == "--resources") resources = next();
    else if (a == "--no-audio") opt.audio = false;
    else if (a == "--click") click = true;
    else if (a == "--window-click") windowClick = true;
    else if (a == "--size") {
      int w = 0, h = 0;
      if (std::sscanf(next().c_str(), "%dx%d", &w, &h) == 2) {
        opt.screenshotWidth = opt.windowWidth = w;
        opt.screenshotHeight = opt.windowHeight = h;
      }
    } else {
      std::fprintf(stderr, "unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  eng::Engine engine;
  engine.resources().setRoot(resources);
  eng::registerDemoScene(engine);
  engine.scenes().load("SdlDemo");
  if (click) {
    opt.beforeStep = [done = 0](eng::Engine& e) mutable {
      const eng::Vec2 at{eng::kDemoButtonX, eng::kDemoButtonY};
      if (done == 0 && e.time() >= 0.1f) { e.input().pushTouch({0, eng::TouchPhase::Down, at}); done = 1; }
      else if (done == 1) { e.input().pushTouch({0, eng::TouchPhase::Up, at}); done = 2; }
    };
  }
  if (windowClick) {
    eng::CanvasView view(opt.windowWidth, opt.windowHeight);
    eng::Vec2 at = view.toPixel({eng::kDemoButtonX, eng::kDemoButtonY});
    opt.beforeStep = [done = 0, at](eng::Engine& e) mutable {
      if (done >= 2 || e.time() < 0.1f) return;
      SDL_Event ev{};
      ev.type = done == 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      ev.button.button = SDL_BUTTON_LEFT;
      ev.button.x = static_cast<int>(at.x);
      ev.button.y = static_cast<int>(at.y);
      SDL_PushEvent(&ev);
      ++done;
    };
  }
  eng::SdlApp app(engine, opt);
  return app.run();
}
