#include "app/options.h"

#include "platform/text.h"

namespace app {

Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  auto need = [&](std::size_t& i, const std::string& flag) -> std::optional<std::string> {
    if (i + 1 >= args.size()) {
      o.error = flag + " needs a value";
      return std::nullopt;
    }
    return args[++i];
  };
  auto number = [&](const std::string& flag, const std::string& v, float& out) {
    if (!plat::text::parseFloat(v, out) || out < 0) o.error = flag + ": not a number: " + v;
  };
  auto integer = [&](const std::string& flag, const std::string& v, int& out) {
    if (!plat::text::parseInt(v, out)) o.error = flag + ": not a whole number: " + v;
  };
  for (std::size_t i = 0; i < args.size() && o.error.empty(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--software") o.softwareRenderer = true;
    else if (a == "--data-dir") { if (auto v = need(i, a)) o.dataDir = *v; }
    else if (a == "--resources") { if (auto v = need(i, a)) o.resources = *v; }
    else if (a == "--screenshot") { if (auto v = need(i, a)) o.screenshot = *v; }
    else if (a == "--after") { if (auto v = need(i, a)) number(a, *v, o.after); }
    else if (a == "--quit-after") { if (auto v = need(i, a)) number(a, *v, o.quitAfter); }
    else if (a == "--scene") { if (auto v = need(i, a)) o.scene = *v; }
    else if (a == "--lang") {
      if (auto v = need(i, a)) {
        integer(a, *v, o.lang);
        if (o.error.empty() && (o.lang < 0 || o.lang > 16)) o.error = "--lang must be 0..16";
      }
    }
    else if (a == "--shot-size") {
      if (auto v = need(i, a)) {
        auto parts = plat::text::split(*v, "x");
        if (parts.size() != 2 || !plat::text::parseInt(parts[0], o.shotWidth) ||
            !plat::text::parseInt(parts[1], o.shotHeight) || o.shotWidth < 9 || o.shotHeight < 16 ||
            o.shotWidth > 8192 || o.shotHeight > 8192)
          o.error = "--shot-size needs WIDTHxHEIGHT (9x16 to 8192x8192): " + *v;
      }
    }
    else if (a == "--window-shot") { if (auto v = need(i, a)) o.windowShot = *v; }
    else if (a == "--swipe") { if (auto v = need(i, a)) o.swipe = *v; }
    else if (a == "--swipe-at") { if (auto v = need(i, a)) number(a, *v, o.swipeAt); }
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--bot") {
      if (auto v = need(i, a)) {
        integer(a, *v, o.bot);
        if (o.error.empty() && o.bot < 1) o.error = "--bot needs a level count of 1 or more";
      }
    }
    else if (a == "--bot-seed") { if (auto v = need(i, a)) integer(a, *v, o.botSeed); }
    else if (a == "--bot-trace") o.botTrace = true;
    else if (a == "--bot-report-every") { if (auto v = need(i, a)) integer(a, *v, o.botReportEvery); }
    else if (a == "--exit-when-interactive") o.exitWhenInteractive = true;
    else if (a == "--window") o.window = true;
    else if (a == "--shots-dir") { if (auto v = need(i, a)) o.shotsDir = *v; }
    else o.error = "unknown option: " + a;
  }
  if (o.error.empty() && o.window && o.bot == 0) o.error = "--window goes with --bot N";
  if (o.error.empty() && !o.shotsDir.empty() && !o.window) o.error = "--shots-dir goes with --bot N --window";
  return o;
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
