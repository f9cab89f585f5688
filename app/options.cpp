#include "app/options.h"

#include "platform/text.h"

namespace app {

Options parseOptions(const std::vector<std::string>& args) {
  Options options;
  auto valueAfter = [&](std::size_t& i, const std::string& flag) -> std::optional<std::string> {
    if (i + 1 >= args.size()) {
      options.error = flag + " needs a value";
      return std::nullopt;
    }
    return args[++i];
  };
  auto readSeconds = [&](const std::string& flag, const std::string& value, float& out) {
    if (!plat::text::parseFloat(value, out) || out < 0) options.error = flag + ": not a number: " + value;
  };
  auto readWhole = [&](const std::string& flag, const std::string& value, int& out) {
    if (!plat::text::parseInt(value, out)) options.error = flag + ": not a whole number: " + value;
  };
  for (std::size_t i = 0; i < args.size() && options.error.empty(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") options.help = true;
    else if (arg == "--headless") options.headless = true;
    else if (arg == "--software") options.softwareRenderer = true;
    else if (arg == "--data-dir") { if (auto value = valueAfter(i, arg)) options.dataDir = *value; }
    else if (arg == "--resources") { if (auto value = valueAfter(i, arg)) options.resources = *value; }
    else if (arg == "--screenshot") { if (auto value = valueAfter(i, arg)) options.screenshot = *value; }
    else if (arg == "--after") { if (auto value = valueAfter(i, arg)) readSeconds(arg, *value, options.after); }
    else if (arg == "--quit-after") {
      if (auto value = valueAfter(i, arg)) readSeconds(arg, *value, options.quitAfter);
    }
    else if (arg == "--scene") { if (auto value = valueAfter(i, arg)) options.scene = *value; }
    else if (arg == "--lang") {
      if (auto value = valueAfter(i, arg)) {
        readWhole(arg, *value, options.lang);
        if (options.error.empty() && (options.lang < 0 || options.lang > 16)) options.error = "--lang must be 0..16";
      }
    }
    else if (arg == "--shot-size") {
      if (auto value = valueAfter(i, arg)) {
        auto sides = plat::text::split(*value, "x");
        if (sides.size() != 2 || !plat::text::parseInt(sides[0], options.shotWidth) ||
            !plat::text::parseInt(sides[1], options.shotHeight) || options.shotWidth < 9 || options.shotHeight < 16 ||
            options.shotWidth > 8192 || options.shotHeight > 8192)
          options.error = "--shot-size needs WIDTHxHEIGHT (9x16 to 8192x8192): " + *value;
      }
    }
    else if (arg == "--window-shot") { if (auto value = valueAfter(i, arg)) options.windowShot = *value; }
    else if (arg == "--swipe") { if (auto value = valueAfter(i, arg)) options.swipe = *value; }
    else if (arg == "--swipe-at") { if (auto value = valueAfter(i, arg)) readSeconds(arg, *value, options.swipeAt); }
    else if (arg == "--verbose") options.verbose = true;
    else if (arg == "--bot") {
      if (auto value = valueAfter(i, arg)) {
        readWhole(arg, *value, options.bot);
        if (options.error.empty() && options.bot < 1) options.error = "--bot needs a level count of 1 or more";
      }
    }
    else if (arg == "--bot-seed") { if (auto value = valueAfter(i, arg)) readWhole(arg, *value, options.botSeed); }
    else if (arg == "--bot-trace") options.botTrace = true;
    else if (arg == "--bot-report-every") {
      if (auto value = valueAfter(i, arg)) readWhole(arg, *value, options.botReportEvery);
    }
    else if (arg == "--exit-when-interactive") options.exitWhenInteractive = true;
    else if (arg == "--window") options.window = true;
    else if (arg == "--shots-dir") { if (auto value = valueAfter(i, arg)) options.shotsDir = *value; }
    else options.error = "unknown option: " + arg;
  }
  if (options.error.empty() && options.window && options.bot == 0) options.error = "--window goes with --bot N";
  if (options.error.empty() && !options.shotsDir.empty() && !options.window)
    options.error = "--shots-dir goes with --bot N --window";
  return options;
}

std::string usage() {
  return "usage: wordgame [options]\n"
         "  --help               show this list\n"
         "  --data-dir DIR       keep the player's data in DIR (default $XDG_DATA_HOME/wordgame)\n"
         "  --resources DIR      packaged resources folder (default: the game's own)\n"
         "  --headless           run without a window, on virtual time\n"
         "  --quit-after SECONDS stop after this much virtual time\n"
         "  --screenshot FILE    run --after SECONDS of virtual time, save one frame as PNG, exit\n"
         "  --after SECONDS      virtual time before the screenshot (default 0)\n"
         "  --software           use SDL's software renderer in the window\n"
         "  --lang N             start in language N (0 English ... 16 Thai)\n"
         "  --scene NAME         first scene (development aid)\n"
         "  --shot-size WxH      size of the --screenshot picture (default 1080x1920)\n"
         "  --window-shot FILE   window mode: save the last frame as PNG before quitting\n"
         "  --swipe WORD         window mode: swipe across the wheel keys of WORD (development aid)\n"
         "  --swipe-at SECONDS   virtual time when the scripted swipe starts (default 1)\n"
         "  --verbose            log every sound effect played (with --bot: one line per level)\n"
         "  --bot N              the bot plays N levels from the splash (headless) and prints a summary\n"
         "  --bot-seed S         seed of the bot's choices (default 1)\n"
         "  --bot-trace          with --bot: print a line after each frame that commits new progress\n"
         "  --bot-report-every N with --bot: print a line every N levels played\n"
         "  --window             with --bot: the bot plays in the window (--window-shot, --verbose apply)\n"
         "  --shots-dir DIR      with --bot --window: save splash, start, board, complete and level2 .png in DIR\n"
         "  --exit-when-interactive  quit (printing the start-up time) once Play on the start screen can be tapped\n";
}

}  // namespace app
