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
    else o.error = "unknown option: " + a;
  }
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
         "  --scene NAME         first scene (development aid)\n";
}

}  // namespace app
