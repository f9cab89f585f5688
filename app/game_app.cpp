#include "app/game_app.h"

#include "app/account_link.h"
#include "app/reminder_link.h"


#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/account_link.h"
#include "app/another_copy_screen.h"
#include "app/boot.h"
#include "app/data_folder_start.h"
#include "app/picture_file.h"
#include "core/core_hooks.h"
#include "board/audio_trace.h"
#include "board/scripted_swipe.h"
#include "ui/popup.h"
#include "build_settings.h"
#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/http_client.h"
#include "platform/prefs.h"

#ifdef WG_HAVE_SDL
#include <SDL2/SDL_image.h>

#include "engine/sdl/renderer.h"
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
  // A button without an area has no centre to tap, so it counts as not ready yet.
  if (area.w <= 0 || area.h <= 0) return false;
  // The hit test finds what a tap would really reach: with x 100 and width 50 it asks at x 125,
  // and a popup lying over the button makes the answer false.
  return engine.hitTest({area.x + area.w / 2, area.y + area.h / 2}) == play;
}

double wallMsSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
}

// --exit-when-interactive: one line with the wall time since the process started when the
// first frame is done (presented in the window; stepped headless), printed once.
void reportFirstFrame() {
  static bool reported = false;
  if (reported) return;
  reported = true;
  std::printf("first_frame wall_ms=%.1f\n", wallMsSinceStart());
  std::fflush(stdout);
}

// --exit-when-interactive: one line with the wall time since the process started, then quit.
void reportInteractive(eng::Engine& engine) {
  const double wallMs = wallMsSinceStart();
  std::printf("interactive wall_ms=%.1f virtual_s=%.3f frames=%llu\n", wallMs, engine.timePrecise(),
              static_cast<unsigned long long>(engine.frame()));
  std::fflush(stdout);
  engine.quit();
}

// While a network transfer runs, headless game time may not run ahead of the wall clock, so a
// time-out on the game's clock means real seconds there too, as in the window. Without a
// transfer the headless run goes as fast as it can.
class NetworkPace {
 public:
  // Call after each step. The first step that sees a transfer only notes both clocks; later ones
  // sleep until the wall clock has caught up. If pacing began at game time 10.0 and the game is
  // now at 10.5, it sleeps until 0.5 s after wallStart_. When the wall clock is already past that
  // point, sleep_until returns at once.
  void afterStep(const eng::Engine& engine) {
    if (plat::HttpClient::running() == 0) {
      // Forgets the old starting points, so the next transfer measures from its own beginning and
      // not from time that ran unpaced.
      pacing_ = false;
      return;
    }
    if (!pacing_) {
      pacing_ = true;
      wallStart_ = std::chrono::steady_clock::now();
      gameStart_ = engine.timePrecise();
      return;
    }
    const auto gameAhead = std::chrono::duration<double>(engine.timePrecise() - gameStart_);
    std::this_thread::sleep_until(wallStart_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(gameAhead));
  }

 private:
  bool pacing_ = false;
  std::chrono::steady_clock::time_point wallStart_;
  double gameStart_ = 0;
};

}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {}

GameApp::~GameApp() {
  if (engine_) game::saveAccountAtExit();
  plat::Prefs::shared().flush();
  engine_.reset();
}

std::string GameApp::resourceRoot(const Options& options) {
  if (!options.resources.empty()) return options.resources;
  return wg::build::kSourceResources;
}

int GameApp::boot() {
  DataFolderStart start;
  switch (start.open(options_.dataDir, "app")) {
    case DataFolderStart::Result::FolderUnusable:
      return 1;
    case DataFolderStart::Result::HeldByAnother:
      // The conditions run left to right: headless and screenshot runs show nothing, and the
      // game's own window opens only after the message box has failed.
      if (!options_.headless && options_.screenshot.empty() &&
          !tellOnScreen("Word Wheel", DataFolderStart::heldByAnotherMessage(plat::DataDir::path()) + "."))
        showAnotherCopyWindow();
      return DataFolderStart::kExitHeldByAnother;
    // A store that did not open does not stop the game; the player goes on without kept progress.
    case DataFolderStart::Result::StoreNotOpened:
    case DataFolderStart::Result::Opened:
      break;
  }
  engine_ = std::make_unique<eng::Engine>();
  startGame();
  return 0;
}

bool GameApp::tellOnScreen(const std::string& title, const std::string& text) {
#ifdef WG_HAVE_SDL
  // SDL returns 0 on success. The null parent lets the box appear before any window exists.
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0) return true;
  eng::log::info("app", std::string("no message box could be shown: ") + SDL_GetError());
#else
  (void)title;
  (void)text;
#endif
  return false;
}

void GameApp::showAnotherCopyWindow() {
#ifdef WG_HAVE_SDL
  // Without a message box the window itself says it; nothing of the store is touched (it is
  // never opened), and the window closes by OK, by its close button or after a minute.
  engine_ = std::make_unique<eng::Engine>();
  installServices(*engine_, resourceRoot(options_));
  const std::string folder = plat::DataDir::path();
  engine_->scenes().registerScene("AnotherCopy", [folder](eng::Node& root) { buildAnotherCopyScreen(root, folder); });
  engine_->scenes().load("AnotherCopy");
  eng::SdlAppOptions window;
  window.title = "Word Wheel";
  window.softwareRenderer = options_.softwareRenderer;
  // The minute is an upper limit: a quitAfter of 10 stays 10, 90 becomes 60, and 0 (not set)
  // becomes 60.
  window.quitAfter = options_.quitAfter > 0 ? std::min(options_.quitAfter, 60.f) : 60.f;
  window.resourceRoot = WG_FONT_ROOT;
  if (!options_.windowShot.empty()) window.windowShotFile = options_.windowShot;
  eng::SdlApp app(*engine_, window);
  app.run();
  engine_.reset();
#endif
}

void GameApp::useScript(InputScript script) { script_ = std::make_unique<ScriptPlayer>(std::move(script)); }

int GameApp::withScriptResult(int exitCode) const {
  if (!script_) return exitCode;
  // The player quit the game (its quit question): the steps after that are not missed.
  const bool playerQuit = engine_ && engine_->quitRequested() && !script_->quitStepRan();
  if (!script_->finished() && playerQuit)
    eng::log::info("script", script_->script().fileName() + ": the game was quit before the script's last step");
  else if (!script_->finished())
    eng::log::warn("script", script_->script().fileName() + ": the run ended before the script's last step");
  if (script_->failures() > 0)
    eng::log::error("script", script_->script().fileName() + ": " + std::to_string(script_->failures()) +
                                  " step(s) could not be done");
  const bool failed = script_->failures() > 0 || (!script_->finished() && !playerQuit);
  return exitCode != 0 ? exitCode : failed ? 1 : 0;
}

void GameApp::startGame() {
  if (options_.verbose) {
    engine_->scenes().setLogSwitches(true);
    game::Popup::stacks().logChanges = true;
  }
  // Headless pictures are drawn at --shot-size: the screens are laid out on a canvas of that
  // shape, as a window's are on the window's (runWindow).
  engine_->setCanvasSize(eng::Engine::fittedCanvas(options_.shotWidth, options_.shotHeight));
  BootOptions boot;
  boot.resourceRoot = resourceRoot(options_);
  boot.lang = options_.lang;
  boot.firstScene = options_.scene.empty() ? std::string("Splash") : options_.scene;
  boot.saveNoticeWhenMemoryOnly = true;
  boot.configServerUrl = configServerUrl(options_.configUrl);
  boot.configTimeoutSeconds = configTimeoutSetting();
  boot.configMaxBytes = configMaxBytesSetting();
  if (options_.ads) boot.ads = options_.adSettings;
  if (options_.store) boot.store = options_.storeSettings;
  boot.syncFolder = options_.syncFolder;
  boot.statsFolder = plat::DataDir::path();
  boot.statsCollectorUrl = statsCollectorUrl(options_.statsUrl);
  boot.testMode = options_.testMode;
  if (options_.offerwall) {
    boot.offerwall = options_.offerwallSettings;
    boot.offerwall->serverFile = plat::DataDir::path() + "/offerwall_server.json";
  }
  bootGame(*engine_, boot);
  // A game played in its window reminds the player on the desktop while it is in the background.
  if (!options_.headless && options_.screenshot.empty()) game::linkReminders(*engine_);
#ifdef WG_HAVE_SDL
  // Pictures the game makes for the player (the puzzle for asking friends) are drawn by the
  // same off-screen renderer as the screenshots.
  game::coreHooks().savePicture = [this](const eng::Node& root, int width, int height, const std::string& path) {
    return drawOffscreen(path, width, height, [&root](eng::SdlRenderer& drawer) { drawer.renderRoots(&root, nullptr); });
  };
#endif
}

int GameApp::runHeadless() {
  eng::Engine& engine = *engine_;
  NetworkPace pace;
  if (options_.exitWhenInteractive) {
    while (!engine.quitRequested() && engine.time() < 60.f) {
      engine.step();
      reportFirstFrame();
      pace.afterStep(engine);
      if (startScreenInteractive(engine)) reportInteractive(engine);
    }
    if (engine.quitRequested()) return 0;
    eng::log::error("app", "the start screen did not become interactive within 60 s of virtual time");
    return 1;
  }
  if (script_) {
    const float limit = options_.quitAfter;
    while (!engine.quitRequested() && (limit <= 0 || engine.time() < limit)) {
      (*script_)(engine);
      engine.step();
      pace.afterStep(engine);
      if (const auto file = script_->takeShotRequest())
        script_->shotTaken(drawPicture(*file, options_.shotWidth, options_.shotHeight));
      if (limit <= 0 && script_->finished()) break;
    }
    return withScriptResult(0);
  }
  const float limit = options_.quitAfter > 0 ? options_.quitAfter : options_.after;
  if (limit <= 0) {
    eng::log::info("app", "headless run: give --quit-after SECONDS to run the game on virtual time");
    engine.step();
    return 0;
  }
  while (!engine.quitRequested() && engine.time() < limit) {
    engine.step();
    pace.afterStep(engine);
  }
  return 0;
}

bool GameApp::drawPicture(const std::string& file, int width, int height) {
#ifdef WG_HAVE_SDL
  return drawOffscreen(file, width, height, [this](eng::SdlRenderer& drawer) { drawer.render(*engine_); });
#else
  return drawOffscreen(file, width, height, {});
#endif
}

bool GameApp::drawOffscreen(const std::string& file, int width, int height,
                            const std::function<void(eng::SdlRenderer&)>& draw) {
#ifdef WG_HAVE_SDL
  // Drawn off-screen with the software renderer: no window, no GPU, the same pixels everywhere.
  PictureFile picture(file);
  if (!picture.ready()) return false;
  IMG_Init(IMG_INIT_PNG);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  bool saved = false;
  if (!renderer) {
    eng::log::error("app", std::string("the picture cannot be drawn: ") + SDL_GetError());
  } else {
    eng::SdlRenderer drawer(renderer, engine_->resources(), eng::FontLocator(WG_FONT_ROOT));
    drawer.setBackground(eng::SdlAppOptions{}.background);
    draw(drawer);
    saved = eng::SdlApp::saveRendererPng(renderer, picture.temporary());
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  if (target) SDL_FreeSurface(target);
  IMG_Quit();
  return saved && picture.commit("app");
#else
  (void)width;
  (void)height;
  (void)draw;
  eng::log::error("app", "this build has no window back end; no picture can be drawn for " + file);
  return false;
#endif
}

int GameApp::runScreenshot() {
#ifdef WG_HAVE_SDL
  {
    // Checked before the run, so a folder that cannot take the picture fails at once.
    PictureFile picture(options_.screenshot);
    // The block ends after this test, so this PictureFile is gone before drawPicture makes its own
    // for the same name.
    if (!picture.ready()) return 1;
  }
  eng::Engine& engine = *engine_;
  std::function<void(eng::Engine&)> beforeStep;
  if (!options_.swipe.empty()) beforeStep = game::ScriptedSwipe(options_.swipe, options_.swipeAt);
  // Rounds up to whole steps, with a small allowance for float error: a quotient of 60.0001
  // becomes 59.9991 and gives 60 steps, not 61, while 60.5 still gives 61.
  const int steps = static_cast<int>(std::ceil(options_.after / eng::SdlApp::kStep - 1e-3f));
  NetworkPace pace;
  for (int i = 0; i < steps && !engine.quitRequested(); ++i) {
    if (beforeStep) beforeStep(engine);
    engine.step(eng::SdlApp::kStep);
    pace.afterStep(engine);
  }
  if (!drawPicture(options_.screenshot, options_.shotWidth, options_.shotHeight)) {
    eng::log::error("app", "no screenshot was written to " + options_.screenshot);
    return 1;
  }
  eng::log::info("app", "screenshot written: " + options_.screenshot);
  return 0;
#else
  eng::log::error("app", "this build has no window back end; --screenshot needs it");
  return 1;
#endif
}

int GameApp::runWindow() {
#ifdef WG_HAVE_SDL
  if (!options_.screenshot.empty()) return runScreenshot();
  eng::SdlAppOptions window;
  window.title = "Word Wheel";
  window.softwareRenderer = options_.softwareRenderer;
  window.fitCanvas = true;
  window.quitAfter = options_.quitAfter;
  // The last frame goes to a temporary file first and is checked before it takes the name.
  std::unique_ptr<PictureFile> lastFrame;
  if (!options_.windowShot.empty()) {
    lastFrame = std::make_unique<PictureFile>(options_.windowShot);
    if (!lastFrame->ready()) return 1;
    window.windowShotFile = lastFrame->temporary();
  }
  window.resourceRoot = WG_FONT_ROOT;
  if (!options_.swipe.empty()) window.beforeStep = game::ScriptedSwipe(options_.swipe, options_.swipeAt);
  if (options_.exitWhenInteractive)  // checked before each step: the frame drawn last was interactive
    window.beforeStep = [inner = window.beforeStep](eng::Engine& engine) {
      if (startScreenInteractive(engine)) reportInteractive(engine);
      if (inner) inner(engine);
    };
  if (options_.exitWhenInteractive) window.afterPresent = reportFirstFrame;
  // Pictures of the script's shot steps come from the window's own renderer; each is committed
  // at the next frame (or after the loop), once the window has saved it.
  std::unique_ptr<PictureFile> scriptShot;
  auto commitScriptShot = [&] {
    if (!scriptShot) return;
    script_->shotTaken(scriptShot->commit("script"));
    scriptShot.reset();
  };
  if (script_) {
    window.beforeStep = [player = script_.get()](eng::Engine& engine) { (*player)(engine); };
    window.shotRequest = [&]() -> std::string {
      commitScriptShot();
      const auto file = script_->takeShotRequest();
      if (!file) return {};
      scriptShot = std::make_unique<PictureFile>(*file);
      if (scriptShot->ready()) return scriptShot->temporary();
      scriptShot.reset();
      script_->shotTaken(false);
      return {};
    };
  }
  if (options_.verbose) {
    window.audio = false;  // the traced mixer below instead
    engine_->setAudio(std::make_unique<game::AudioTrace>(std::make_unique<eng::SdlAudio>(engine_->resources(), /*openNow=*/false)));
  }
  eng::SdlApp app(*engine_, window);
  const int exitCode = app.run();
  commitScriptShot();
  if (lastFrame) {
    if (exitCode != 0 || !lastFrame->commit("app")) {
      eng::log::error("app", "no window shot was written to " + options_.windowShot);
      return exitCode != 0 ? exitCode : 1;
    }
    eng::log::info("app", "window shot written: " + options_.windowShot);
  }
  return withScriptResult(exitCode);
#else
  eng::log::error("app", "this build has no window back end; use --headless");
  return 1;
#endif
}

}  // namespace app
