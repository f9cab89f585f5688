// Entry point of the game: reads the command line, boots the game and runs it in the window
// (or headless with --headless).
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/bot_program.h"
#include "app/daily_bot.h"
#include "app/game_app.h"
#include "app/input_script.h"
#include "app/options.h"
#include "app/save_program.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::Options opt = app::parseOptions(args);
  if (!opt.error.empty()) {
    std::fprintf(stderr, "wordgame: %s\n%s", opt.error.c_str(), app::usage().c_str());
    return 2;
  }
  if (opt.help) {
    std::printf("%s", app::usage().c_str());
    return 0;
  }
  if (std::string dayError; !app::applyStartDay(opt, dayError)) {
    std::fprintf(stderr, "wordgame: %s\n", dayError.c_str());
    return 2;
  }
  if (!opt.exportSave.empty() || !opt.importSave.empty()) return app::runSaveProgram(opt);
  if (opt.bot > 0) return app::runBotProgram(opt);
  if (opt.botDaily > 0) return app::runDailyBotProgram(opt);
  // A wrong script stops the run before the game starts, like a wrong command line.
  std::optional<app::InputScript> script;
  if (!opt.script.empty()) {
    script = app::InputScript::load(opt.script);
    if (!script->ok()) {
      std::fprintf(stderr, "wordgame: %s\n", script->error().c_str());
      return 2;
    }
  }
  app::GameApp game(opt);
  if (script) game.useScript(std::move(*script));
  if (const int refused = game.boot(); refused != 0) return refused;
#ifdef WG_HAVE_SDL
  if (!opt.headless) return game.runWindow();
#endif
  return game.runHeadless();
}
