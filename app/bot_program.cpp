#include "app/bot_program.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/boot.h"
#include "app/bot.h"
#include "app/bot_tally.h"
#include "app/data_folder_start.h"
#include "app/game_app.h"
#include "app/options.h"
#include "app/picture_file.h"
#include "board/audio_trace.h"
#include "core/game_state.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "ui/popup.h"

#ifdef WG_HAVE_SDL
#include "engine/sdl/sdl_app.h"
#include "engine/sdl/sdl_audio.h"
#endif

namespace app {

namespace {

// A new folder under the system's temporary folder; empty when it cannot be made.
std::string freshDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "wordgame-bot-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// --window: the window loop steps the engine and the bot plays one frame before each step;
// the window closes when the bot is done. Pictures the bot asks for go to --shots-dir.
int playInWindow(eng::Engine& engine, Bot& bot, const Options& options) {
#ifdef WG_HAVE_SDL
  std::string shots = options.shotsDir;
  if (!shots.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(shots, ec);
    if (ec) {
      eng::log::error("bot", "cannot make the shots folder '" + shots + "': " + ec.message());
      return 1;
    }
  }
  eng::SdlAppOptions window;
  window.title = "Word Wheel (bot)";
  window.softwareRenderer = options.softwareRenderer;
  window.resourceRoot = WG_FONT_ROOT;
  // Every picture goes to a temporary file first and takes its name only once it is checked.
  std::unique_ptr<PictureFile> lastFrame;
  if (!options.windowShot.empty()) {
    lastFrame = std::make_unique<PictureFile>(options.windowShot);
    if (!lastFrame->ready()) return 1;
    window.windowShotFile = lastFrame->temporary();
  }
  std::vector<std::unique_ptr<PictureFile>> moments;  // handed to the window, saved or not yet
  int momentsFailed = 0;
  auto commitMoments = [&moments, &momentsFailed] {
    for (auto& picture : moments) {
      if (picture->commit("bot")) eng::log::info("bot", "picture written: " + picture->target());
      else ++momentsFailed;
    }
    moments.clear();
  };
  if (options.verbose) {
    window.audio = false;  // the traced mixer instead
    engine.setAudio(std::make_unique<game::AudioTrace>(std::make_unique<eng::SdlAudio>(engine.resources(), /*openNow=*/false)));
  }
  window.beforeStep = [&bot](eng::Engine& stepped) {
    if (!bot.frame()) stepped.quit();
  };
  if (!shots.empty())
    window.shotRequest = [&bot, shots, &moments, &commitMoments]() -> std::string {
      commitMoments();  // the window saved the last one handed out after the frame before
      const std::string name = bot.takeShot();
      if (name.empty()) return name;
      moments.push_back(std::make_unique<PictureFile>((std::filesystem::path(shots) / (name + ".png")).string()));
      return moments.back()->temporary();  // empty when it cannot be made: nothing is saved
    };
  eng::SdlApp app(engine, window);
  int exitCode = app.run();
  commitMoments();
  if (lastFrame) {
    if (exitCode == 0 && lastFrame->commit("bot")) {
      eng::log::info("bot", "window shot written: " + options.windowShot);
    } else {
      eng::log::error("bot", "no window shot was written to " + options.windowShot);
      if (exitCode == 0) exitCode = 1;
    }
  }
  if (momentsFailed > 0) {
    eng::log::error("bot", std::to_string(momentsFailed) + " pictures could not be written to " + shots);
    if (exitCode == 0) exitCode = 1;
  }
  if (!bot.done()) {
    eng::log::warn("bot", "the window was closed before the bot was done");
    return exitCode != 0 ? exitCode : 1;
  }
  return exitCode;
#else
  (void)engine;
  (void)bot;
  (void)options;
  eng::log::error("bot", "this build has no window back end; leave out --window");
  return 1;
#endif
}

}  // namespace

int runBotProgram(const Options& options) {
  const std::string dir = options.dataDir.empty() ? freshDataDir() : options.dataDir;
  if (dir.empty()) {
    eng::log::error("bot", "no fresh data folder could be made");
    return 1;
  }
  DataFolderStart start;
  switch (start.open(dir, "bot")) {
    case DataFolderStart::Result::FolderUnusable:
      return 1;
    case DataFolderStart::Result::HeldByAnother:
      if (options.window) GameApp::tellOnScreen("Word Wheel (bot)", DataFolderStart::heldByAnotherMessage(dir) + ".");
      return DataFolderStart::kExitHeldByAnother;
    case DataFolderStart::Result::StoreNotOpened:
      eng::log::error("bot", "the preference store in '" + dir + "' could not be opened");
      return 1;
    case DataFolderStart::Result::Opened:
      break;
  }
  const std::string storePath = plat::Prefs::shared().path();
  std::printf("bot: data folder %s\n", dir.c_str());
  // Every language's figure before the run; the one of the language played is reported.
  std::array<int, game::keys::kLanguageCount> finishBefore{};
  for (std::size_t language = 0; language < finishBefore.size(); ++language)
    finishBefore[language] = plat::Prefs::shared().GetInt(game::keys::kFinishedLevels[language]);
  int languagePlayed = 0;

  BotReport report;
  int windowExitCode = 0;
  std::string language;
  {
    // The engine's default audio only records; nothing is played or drawn.
    game::GameState state;  // outlives the engine: behaviours may use it while they go
    eng::Engine engine;
    BootOptions boot;
    boot.resourceRoot = GameApp::resourceRoot(options);
    boot.lang = options.lang;
    boot.firstScene = "Splash";
    // As the game itself: the statistics log (with the coin ledger) is kept in the data folder,
    // and a configuration server named with --config-url is asked.
    boot.statsFolder = dir;
    if (options.configUrl) boot.configServerUrl = configServerUrl(options.configUrl);
    if (options.verbose) {  // as for the game itself: every scene switch and popup named
      engine.scenes().setLogSwitches(true);
      game::Popup::stacks().logChanges = true;
    }
    if (!bootGame(engine, boot)) {
      plat::Prefs::shared().close();
      return 1;
    }
    BotConfig config;
    config.levels = options.bot;
    config.seed = static_cast<std::uint64_t>(options.botSeed);
    config.logLevels = options.verbose;
    config.trace = options.botTrace;
    config.reportEvery = options.botReportEvery;
    config.shots = options.window && !options.shotsDir.empty();
    Bot bot(engine, config);
    if (options.window) {
      windowExitCode = playInWindow(engine, bot, options);
      report = bot.report();
    } else {
      report = bot.run();
    }
    language = game::SharedState::languageName();
    languagePlayed = game::SharedState::currentLanguage();
    plat::Prefs::shared().flush();
  }
  plat::Prefs::shared().flush();
  const std::string saveProblem = plat::Prefs::shared().saveProblem();
  plat::Prefs::shared().close();
  // What the store file holds now, read afresh: the figures of the summary and its verdict.
  BotTally tally;
  tally.before = finishBefore[static_cast<std::size_t>(game::SharedState::validLanguage(languagePlayed) ? languagePlayed : 0)];
  tally.played = report.levelsPlayed;
  tally.after = BotTally::readBack(storePath, languagePlayed);

  const double perSecond = report.wallSeconds > 0 ? report.levelsPlayed / report.wallSeconds : 0;
  std::printf("bot: played %d levels of %s in %.1f s of virtual time, %.2f s of real time (%.2f s CPU): %.1f levels per second\n",
              report.levelsPlayed, language.c_str(), report.virtualSeconds, report.wallSeconds, report.cpuSeconds,
              perSecond);
  std::printf("bot: swipes: %d grid words, %d wrong, %d bonus words; %d hints; %d packs finished; %d popups closed\n",
              report.gridSwipes, report.wrongSwipes, report.bonusSwipes, report.hints, report.packsFinished,
              report.popupsClosed);
  std::printf("%s\n", tally.summaryLine().c_str());
  std::fflush(stdout);
  if (!tally.kept()) {
    std::fprintf(stderr, "%s\n", tally.shortfallLine(saveProblem).c_str());
    eng::log::error("bot", "the store does not hold the levels played");
  }
  if (report.stalled) {
    std::fprintf(stderr, "bot: stuck after %d levels: %s\n", report.levelsPlayed, report.stuck.c_str());
    return 1;
  }
  if (windowExitCode != 0) return windowExitCode;
  if (!tally.kept()) return BotTally::kExitProgressNotSaved;
  if (report.languageFinished && report.levelsPlayed < options.bot)
    std::printf("bot: every level of %s has been played; stopped after %d of %d levels\n", language.c_str(),
                report.levelsPlayed, options.bot);
  return 0;
}

}  // namespace app
