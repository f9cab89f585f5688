#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/boot.h"
#include "board/audio_trace.h"
#include "board/scripted_swipe.h"
#include "build_settings.h"
#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/prefs.h"

#ifdef WG_HAVE_SDL
#include "engine/sdl/sdl_app.h"
#include "engine/sdl/sdl_audio.h"
#endif

namespace app {

namespace {

// Set while the program's statics are made, just after the process starts.
const auto kProcessStart = std::chrono::steady_clock::now();

// True when the start screen is on and a tap at the centre of its Play button reaches it.
bool startScreenInteractive(eng::Engine& engine) {
  if (engine.scenes().currentName() != "Start2") return false;
  eng::Node* play = engine.findNode("playBtn");
  if (!play || !play->activeInHierarchy() || !play->interactableInHierarchy()) return false;
  const eng::Rect area = play->worldRect();
  if (area.w <= 0 || area.h <= 0) return false;
  return engine.hitTest({area.x + area.w / 2, area.y + area.h / 2}) == play;
}

// --exit-when-interactive: one line with the wall time since the process started, then quit.
void reportInteractive(eng::Engine& engine) {
  const double wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
  std::printf("interactive wall_ms=%.1f virtual_s=%.3f frames=%llu\n", wallMs, engine.timePrecise(),
              static_cast<unsigned long long>(engine.frame()));
  std::fflush(stdout);
  engine.quit();
}

}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {}

GameApp::~GameApp() {
  plat::Prefs::shared().flush();
  engine_.reset();
}

std::string GameApp::resourceRoot(const Options& options) {
  if (!options.resources.empty()) return options.resources;
  return wg::build::kSourceResources;
}

bool GameApp::boot() {
  if (!plat::DataDir::init(options_.dataDir)) {
    eng::log::error("app", "cannot use the data folder '" + options_.dataDir + "'");
    return false;
  }
  auto store = plat::DataDir::file("prefs.db");
  if (!store || !plat::Prefs::shared().open(*store))
    eng::log::warn("app", "the preference store could not be opened; progress of this run is not kept");
  engine_ = std::make_unique<eng::Engine>();
  startGame();
  return true;
}

void GameApp::startGame() {
  BootOptions boot;
  boot.resourceRoot = resourceRoot(options_);
  boot.lang = options_.lang;
  boot.firstScene = options_.scene.empty() ? std::string("Splash") : options_.scene;
  bootGame(*engine_, boot);
}

int GameApp::runHeadless() {
  eng::Engine& engine = *engine_;
  if (options_.exitWhenInteractive) {
    while (!engine.quitRequested() && engine.time() < 60.f) {
      engine.step();
      if (startScreenInteractive(engine)) reportInteractive(engine);
    }
    if (engine.quitRequested()) return 0;
    eng::log::error("app", "the start screen did not become interactive within 60 s of virtual time");
    return 1;
  }
  const float limit = options_.quitAfter > 0 ? options_.quitAfter : options_.after;
  if (limit <= 0) {
    eng::log::info("app", "headless run: give --quit-after SECONDS to run the game on virtual time");
    engine.step();
    return 0;
  }
  while (!engine.quitRequested() && engine.time() < limit) engine.step();
  return 0;
}

int GameApp::runWindow() {
#ifdef WG_HAVE_SDL
  eng::SdlAppOptions window;
  window.title = "Word Wheel";
  window.softwareRenderer = options_.softwareRenderer;
  window.screenshotFile = options_.screenshot;
  window.screenshotAfter = options_.after;
  window.screenshotWidth = options_.shotWidth;
  window.screenshotHeight = options_.shotHeight;
  window.quitAfter = options_.quitAfter;
  window.windowShotFile = options_.windowShot;
  window.resourceRoot = WG_FONT_ROOT;
  if (!options_.swipe.empty()) window.beforeStep = game::ScriptedSwipe(options_.swipe, options_.swipeAt);
  if (options_.exitWhenInteractive)  // checked before each step: the frame drawn last was interactive
    window.beforeStep = [inner = window.beforeStep](eng::Engine& engine) {
      if (startScreenInteractive(engine)) reportInteractive(engine);
      if (inner) inner(engine);
    };
  if (options_.verbose && options_.screenshot.empty()) {
    window.audio = false;  // the traced mixer below instead
    engine_->setAudio(std::make_unique<game::AudioTrace>(std::make_unique<eng::SdlAudio>(engine_->resources())));
  }
  eng::SdlApp app(*engine_, window);
  return app.run();
#else
  eng::log::error("app", "this build has no window back end; use --headless");
  return 1;
#endif
}

}  // namespace app
