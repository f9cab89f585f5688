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
bool startScreenInteractive(eng::Engine& e) {
  if (e.scenes().currentName() != "Start2") return false;
  eng::Node* play = e.findNode("playBtn");
  if (!play || !play->activeInHierarchy() || !play->interactableInHierarchy()) return false;
  const eng::Rect r = play->worldRect();
  if (r.w <= 0 || r.h <= 0) return false;
  return e.hitTest({r.x + r.w / 2, r.y + r.h / 2}) == play;
}

// --exit-when-interactive: one line with the wall time since the process started, then quit.
void reportInteractive(eng::Engine& e) {
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
  std::printf("interactive wall_ms=%.1f virtual_s=%.3f frames=%llu\n", ms, e.timePrecise(),
              static_cast<unsigned long long>(e.frame()));
  std::fflush(stdout);
  e.quit();
}

}  // namespace

GameApp::GameApp(Options options) : opt_(std::move(options)) {}

GameApp::~GameApp() {
  plat::Prefs::shared().flush();
  engine_.reset();
}

std::string GameApp::resourceRoot(const Options& o) {
  if (!o.resources.empty()) return o.resources;
  return wg::build::kSourceResources;
}

bool GameApp::boot() {
  if (!plat::DataDir::init(opt_.dataDir)) {
    eng::log::error("cannot use the data folder '" + opt_.dataDir + "'");
    return false;
  }
  auto store = plat::DataDir::file("prefs.db");
  if (!store || !plat::Prefs::shared().open(*store))
    eng::log::warn("the preference store could not be opened; progress of this run is not kept");
  engine_ = std::make_unique<eng::Engine>();
  startGame();
  return true;
}

void GameApp::startGame() {
  BootOptions b;
  b.resourceRoot = resourceRoot(opt_);
  b.lang = opt_.lang;
  b.firstScene = opt_.scene.empty() ? std::string("Splash") : opt_.scene;
  bootGame(*engine_, b);
}

int GameApp::runHeadless() {
  eng::Engine& e = *engine_;
  if (opt_.exitWhenInteractive) {
    while (!e.quitRequested() && e.time() < 60.f) {
      e.step();
      if (startScreenInteractive(e)) reportInteractive(e);
    }
    if (e.quitRequested()) return 0;
    eng::log::error("the start screen did not become interactive within 60 s of virtual time");
    return 1;
  }
  const float limit = opt_.quitAfter > 0 ? opt_.quitAfter : opt_.after;
  if (limit <= 0) {
    eng::log::info("headless run: give --quit-after SECONDS to run the game on virtual time");
    e.step();
    return 0;
  }
  while (!e.quitRequested() && e.time() < limit) e.step();
  return 0;
}

int GameApp::runWindow() {
#ifdef WG_HAVE_SDL
  eng::SdlAppOptions o;
  o.title = "Word Wheel";
  o.softwareRenderer = opt_.softwareRenderer;
  o.screenshotFile = opt_.screenshot;
  o.screenshotAfter = opt_.after;
  o.screenshotWidth = opt_.shotWidth;
  o.screenshotHeight = opt_.shotHeight;
  o.quitAfter = opt_.quitAfter;
  o.windowShotFile = opt_.windowShot;
  o.resourceRoot = WG_FONT_ROOT;
  if (!opt_.swipe.empty()) o.beforeStep = game::ScriptedSwipe(opt_.swipe, opt_.swipeAt);
  if (opt_.exitWhenInteractive)  // checked before each step: the frame drawn last was interactive
    o.beforeStep = [inner = o.beforeStep](eng::Engine& e) {
      if (startScreenInteractive(e)) reportInteractive(e);
      if (inner) inner(e);
    };
  if (opt_.verbose && opt_.screenshot.empty()) {
    o.audio = false;  // the traced mixer below instead
    engine_->setAudio(std::make_unique<game::AudioTrace>(std::make_unique<eng::SdlAudio>(engine_->resources())));
  }
  eng::SdlApp window(*engine_, o);
  return window.run();
#else
  eng::log::error("this build has no window back end; use --headless");
  return 1;
#endif
}

}  // namespace app
