// The window back end's program loop: opens a resizable window showing the portrait canvas
// scaled to fit and letter-boxed, feeds mouse, touch and keys to the engine, advances it in
// fixed 1/60 s steps against real time (catch-up capped), draws and presents with vsync.
// Screenshot mode instead runs the engine for a span of virtual time as fast as it can, draws
// one frame with the software renderer into an off-screen surface and saves it as PNG; it needs
// no window, so it works under Xvfb and with SDL's offscreen or dummy video drivers alike.
//
//   eng::SdlAppOptions opt;  opt.title = "...";
//   eng::SdlApp app(engine, opt);
//   return app.run();
#pragma once
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/math.h"

namespace eng {

class Engine;
class EventMapper;
class SdlRenderer;

struct SdlAppOptions {
  std::string title = "Word game";
  int windowWidth = 540;    // initial window size in points (half the canvas)
  int windowHeight = 960;
  bool softwareRenderer = false;
  // The engine's canvas takes the window's shape (and follows its resizing) instead of the
  // reference canvas letter-boxed in it.
  bool fitCanvas = false;
  bool vsync = true;
  bool audio = true;        // window mode: the constructor installs SdlAudio as the engine's audio
  Color background{0.08f, 0.09f, 0.12f, 1};  // canvas colour under the scene
  std::string resourceRoot; // where "Fonts/" is looked for; default: the engine's resources

  // Screenshot mode (when screenshotFile is set).
  std::string screenshotFile;
  float screenshotAfter = 0;   // virtual seconds to run first
  int screenshotWidth = 1080;  // size of the picture
  int screenshotHeight = 1920;

  // Window mode: quit after this much virtual time (0 = run until closed), and optionally
  // save what the window shows just before quitting (scripted runs under Xvfb).
  float quitAfter = 0;
  std::string windowShotFile;

  // Called before every engine step with the virtual time (scripted input in tools and tests).
  std::function<void(Engine&)> beforeStep;
  // Window mode: asked after each frame is drawn; when it returns a file name, that frame is
  // saved there as PNG (scripted runs taking pictures at moments of their own).
  std::function<std::string()> shotRequest;
  // Window mode: called after each frame has been presented (start-up timing).
  std::function<void()> afterPresent;
};

class SdlApp {
 public:
  SdlApp(Engine& engine, SdlAppOptions options);
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  // Runs the window loop or the screenshot; returns the process exit code (0 = fine).
  int run();

  static constexpr float kStep = 1.f / 60.f;
  static constexpr int kMaxCatchUpSteps = 5;

  // Saves what the renderer has drawn (its target or output) as a PNG. False on failure.
  static bool saveRendererPng(SDL_Renderer* r, const std::string& file);

 private:
  int runScreenshot();
  int runWindow();
  void step();
  Engine& engine_;
  SdlAppOptions opt_;
};

}  // namespace eng
