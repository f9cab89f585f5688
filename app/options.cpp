// The option list printed by --help and after a wrong command line (the parser is in
// app/option_parser.cpp).
#include "app/options.h"

namespace app {

// Returns the whole text as one string, with a newline after each line and after the last, so a
// caller can print it as it is. Nothing is computed here: the limits and defaults are typed into
// the text, and whoever changes a constant or a default in app/options.h has to change the
// matching words too. For example, "at most 31 days" stands for kMaxSeconds, 31 * 24 * 3600 =
// 2678400 seconds; "0 English ... 16 Thai" follows from kLanguageCount = 17, whose last index is
// 17 - 1 = 16; "1 to 1000000" ends at kMaxBotLevels; and 1080x1920 repeats shotWidth and
// shotHeight.
std::string usage() {
  // The compiler joins neighbouring string literals, so no comma may stand between the lines: with
  // one, the comma operator would drop everything before it and return only the text after it.
  // Each literal needs its own \n, or two options run together on one line. Descriptions start at
  // column 23: two spaces, then the option padded to 21 characters, as in "--quit-after SECONDS "
  // with its 20 characters and one space. A longer option pushes its own description to the right.
  // Where a default comes from build.settings or an environment variable, the text names that
  // source, since the value can differ between runs.
  return "usage: wordgame [options]\n"
         "  --help               show this list\n"
         "  --data-dir DIR       keep the player's data in DIR (default $XDG_DATA_HOME/wordgame)\n"
         "  --resources DIR      packaged resources folder (default: the game's own)\n"
         "  --headless           run without a window, on virtual time\n"
         "  --quit-after SECONDS stop after this much virtual time (more than 0, at most 31 days)\n"
         "  --screenshot FILE    run --after SECONDS of virtual time, save one frame as PNG, exit\n"
         "  --after SECONDS      virtual time before the screenshot (default 0, at most 31 days)\n"
         "  --software           use SDL's software renderer in the window\n"
         "  --lang N             start in language N (0 English ... 16 Thai)\n"
         "  --scene NAME         first scene (development aid)\n"
         "  --shot-size WxH      size of the --screenshot picture (default 1080x1920)\n"
         "  --window-shot FILE   window mode: save the last frame as PNG before quitting\n"
         "  --swipe WORD         window mode: swipe across the wheel keys of WORD (development aid)\n"
         "  --swipe-at SECONDS   virtual time when the scripted swipe starts (default 1)\n"
         "  --script FILE        play the steps of input in FILE (tap, swipe, key, type, shot, quit; see README)\n"
         "  --config-url URL     configuration server (default: build.settings, or $WORDGAME_CONFIG_URL; none = no server)\n"
         "  --stats-url URL      statistics collector (default: build.settings, or $WORDGAME_STATS_URL; none = none)\n"
         "  --no-offerwall       run without the stand-in offerwall\n"
         "  --offerwall-earns N  currency one visit to the stand-in offerwall earns (default 0)\n"
         "  --offerwall-balance N  the stand-in offerwall server's balance when it has none stored yet\n"
         "  --offerwall-spend-failure-rate R  share of offerwall spends that fail (default 0)\n"
         "  --offerwall-repeat-callbacks  every offerwall callback comes twice\n"
         "  --test-mode          the test-mode trace in the log and the test buttons on screen\n"
         "  --no-ads, --ads      run without / with the stand-in ad library (default from build.settings)\n"
         "  --ad-fill-rate R     share of ad loads that fill, 0..1 or a percentage (default 1)\n"
         "  --ad-load-seconds S  seconds an ad load takes (default 1)\n"
         "  --ad-show-failure-rate R  share of ad shows refused (default 0)\n"
         "  --ad-break-off-rate R     share of shown ads failing half-way, without reward (default 0)\n"
         "  --ad-seconds S       countdown of the stand-in ad cards (defaults 3 and 5)\n"
         "  --ad-repeat-callbacks every ad library callback comes twice (testing)\n"
         "  --ad-late-reward S   the video's reward report comes S seconds after its close (testing)\n"
         "  --ad-seed N          the stand-in's random draws (0 = random)\n"
         "  --verbose            log every sound effect, scene switch and popup (with --bot: also one line per level)\n"
         "  --bot N              the bot plays N levels (1 to 1000000) from the splash (headless) and prints a summary\n"
         "  --bot-daily N        the daily bot plays N daily puzzles (moving the clock a day after each three) and prints stars and coins\n"
         "  --bot-seed S         seed of the bot's choices (default 1)\n"
         "  --bot-trace          with --bot: print a line after each frame that commits new progress\n"
         "  --bot-report-every N with --bot: print a line every N levels played\n"
         "  --window             with --bot: the bot plays in the window (--window-shot, --verbose apply)\n"
         "  --shots-dir DIR      with --bot --window: save splash, start, board, complete and level2 .png in DIR\n"
         "  --date YYYY-MM-DD    start the game's clock on that day (also the environment variable WG_DATE)\n"
         "  --exit-when-interactive  quit (printing the start-up time) once Play on the start screen can be tapped\n";
}

}  // namespace app
