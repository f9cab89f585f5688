#include "app/bot_program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/boot.h"
#include "app/bot.h"
#include "app/game_app.h"
#include "app/options.h"
#include "board/audio_trace.h"
#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/prefs.h"
#include "platform/text.h"

#ifdef WG_HAVE_SDL
#include "engine/sdl/sdl_app.h"
#include "engine/sdl/sdl_audio.h"
#include "core/game_state.h"
#endif

namespace app {

namespace {

// A new folder under the system's temporary folder; empty when it cannot be made.
std::string freshDataDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "wordgame-bot-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return {};
  return tmpl;
}

// --window: the window loop steps the engine and the bot plays one frame before each step;
// the window closes when the bot is done. Pictures the bot asks for go to --shots-dir.
int playInWindow(eng::Engine& engine, Bot& bot, const Options& opt) {
#ifdef WG_HAVE_SDL
  std::string shots = opt.shotsDir;
  if (!shots.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(shots, ec);
    if (ec) {
      eng::log::error("bot: cannot make the shots folder '" + shots + "': " + ec.message());
      return 1;
    }
  }
  eng::SdlAppOptions o;
  o.title = "Word Wheel (bot)";
  o.softwareRenderer = opt.softwareRenderer;
  o.windowShotFile = opt.windowShot;
  o.resourceRoot = WG_FONT_ROOT;
  if (opt.verbose) {
    o.audio = false;  // the traced mixer instead
    engine.setAudio(std::make_unique<game::AudioTrace>(std::make_unique<eng::SdlAudio>(engine.resources())));
  }
  o.beforeStep = [&bot](eng::Engine& e) {
    if (!bot.frame()) e.quit();
  };
  if (!shots.empty())
    o.shotRequest = [&bot, shots]() -> std::string {
      const std::string name = bot.takeShot();
      return name.empty() ? name : (std::filesystem::path(shots) / (name + ".png")).string();
    };
  eng::SdlApp window(engine, o);
  const int rc = window.run();
  if (!bot.done()) {
    eng::log::warn("bot: the window was closed before the bot was done");
    return rc != 0 ? rc : 1;
  }
  return rc;
#else
  (void)engine;
  (void)bot;
  (void)opt;
  eng::log::error("bot: this build has no window back end; leave out --window");
  return 1;
#endif
}

}  // namespace

int runBotProgram(const Options& opt) {
  const std::string dir = opt.dataDir.empty() ? freshDataDir() : opt.dataDir;
  if (dir.empty() || !plat::DataDir::init(dir)) {
    eng::log::error("bot: cannot use the data folder '" + dir + "'");
    return 1;
  }
  auto store = plat::DataDir::file("prefs.db");
  if (!store || !plat::Prefs::shared().open(*store)) {
    eng::log::error("bot: the preference store in '" + dir + "' could not be opened");
    return 1;
  }
  std::printf("bot: data folder %s\n", dir.c_str());

  BotReport r;
  int windowRc = 0;
  std::string language;
  {
    // The engine's default audio only records; nothing is played or drawn.
    game::GameState state;  // outlives the engine: behaviours may use it while they go
    eng::Engine engine;
    BootOptions b;
    b.resourceRoot = GameApp::resourceRoot(opt);
    b.lang = opt.lang;
    b.firstScene = "Splash";
    if (!bootGame(engine, b)) {
      plat::Prefs::shared().close();
      return 1;
    }
    BotConfig cfg;
    cfg.levels = opt.bot;
    cfg.seed = static_cast<std::uint64_t>(opt.botSeed);
    cfg.logLevels = opt.verbose;
    cfg.trace = opt.botTrace;
    cfg.reportEvery = opt.botReportEvery;
    cfg.shots = opt.window && !opt.shotsDir.empty();
    Bot bot(engine, cfg);
    if (opt.window) {
      windowRc = playInWindow(engine, bot, opt);
      r = bot.report();
    } else {
      r = bot.run();
    }
    language = game::SharedState::Getlanguage();
    plat::Prefs::shared().flush();
  }
  plat::Prefs::shared().flush();
  plat::Prefs::shared().close();

  const double perSecond = r.wallSeconds > 0 ? r.levelsPlayed / r.wallSeconds : 0;
  std::printf("bot: played %d levels of %s in %.1f s of virtual time, %.2f s of real time (%.2f s CPU): %.1f levels per second\n",
              r.levelsPlayed, language.c_str(), r.virtualSeconds, r.wallSeconds, r.cpuSeconds, perSecond);
  std::printf("bot: swipes: %d grid words, %d wrong, %d bonus words; %d hints; %d packs finished; %d popups closed\n",
              r.gridSwipes, r.wrongSwipes, r.bonusSwipes, r.hints, r.packsFinished, r.popupsClosed);
  std::printf("bot: FINISHNUM %d -> %d (%+d)\n", r.finishBefore, r.finishAfter, r.finishAfter - r.finishBefore);
  std::fflush(stdout);
  if (r.stalled) {
    std::fprintf(stderr, "bot: stuck after %d levels: %s\n", r.levelsPlayed, r.stuck.c_str());
    return 1;
  }
  if (windowRc != 0) return windowRc;
  if (r.languageFinished && r.levelsPlayed < opt.bot)
    std::printf("bot: every level of %s has been played; stopped after %d of %d levels\n", language.c_str(),
                r.levelsPlayed, opt.bot);
  return 0;
}

}  // namespace app
