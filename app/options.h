// Command-line options of the game program.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/ad_service.h"
#include "platform/store_service.h"
#include "platform/offerwall_service.h"

namespace app {

// The largest span of virtual time an option takes (--after, --quit-after, --swipe-at): 31 days.
inline constexpr float kMaxSeconds = 31.f * 24 * 3600;
// The most levels --bot plays (and the largest --bot-report-every).
inline constexpr long long kMaxBotLevels = 1000000;
inline constexpr long long kLanguageCount = 17;  // --lang 0 ... 16
inline constexpr long long kMinWholeValue = -2147483648LL;
inline constexpr long long kMaxWholeValue = 2147483647LL;

struct Options {
  bool help = false;
  bool headless = false;
  std::string dataDir;          // empty = the XDG default
  std::string resources;        // empty = the packaged resources
  std::string screenshot;       // screenshot mode: PNG file to write
  float after = 0;              // virtual seconds before the screenshot / before quitting
  float quitAfter = 0;          // window or headless mode: stop after this much virtual time
  std::string scene;            // first scene (development aid)
  int lang = -1;                // language index to start in (-1 = the stored one)
  bool softwareRenderer = false;
  int shotWidth = 1080;         // --shot-size WxH: size of the --screenshot picture
  int shotHeight = 1920;
  std::string windowShot;       // window mode: PNG of the last frame before quitting
  std::string swipe;            // window mode: a scripted swipe across the keys of this word
  float swipeAt = 1;            // virtual seconds before the scripted swipe starts
  bool verbose = false;         // log every sound effect played
  int bot = 0;                  // --bot N: the bot plays N levels headless (0 = no bot)
  int botDaily = 0;             // --bot-daily N: the daily bot plays N daily puzzles headless
  int botSeed = 1;              // --bot-seed S: the bot's own choices
  bool botTrace = false;        // --bot-trace: a stdout line after each commit of progress
  int botReportEvery = 0;       // --bot-report-every N: a stdout line every N levels
  bool window = false;          // --window: with --bot, the bot plays in the window
  std::string shotsDir;         // --shots-dir DIR: with --bot --window, pictures of named moments
  std::string script;           // --script FILE: steps of input to play (app/input_script.h)
  // --date YYYY-MM-DD (else the environment variable WG_DATE): the day the platform clock
  // starts on for this run; empty = the real day.
  std::string date;
  bool exitWhenInteractive = false;  // quit at the first frame the start screen's Play can be tapped
  std::optional<std::string> configUrl;  // --config-url URL: the configuration server ("none" = no server)
  std::optional<std::string> statsUrl;   // --stats-url URL: the statistics collector ("none" = none)
  // The stand-in ad library: on (build.settings AD_ENABLED) unless --no-ads; --bot runs without
  // ads. The knobs start at their build.settings values.
  bool ads = true;
  plat::AdServiceSettings adSettings;
  // The stand-in app store: on (build.settings STORE_ENABLED) unless --no-store; its knobs
  // start at their build.settings values (--store-mode, --store-pending-seconds).
  bool store = true;
  plat::StoreSettings storeSettings;
  // The account's sync folder (--sync-folder DIR, else the environment variable
  // WORDGAME_SYNC_FOLDER); empty = no account on this computer.
  std::string syncFolder;
  std::string exportSave;       // --export-save FILE: write the saved-progress document and exit
  std::string importSave;       // --import-save FILE: restore a saved-progress document and exit
  // The stand-in offerwall: on unless --no-offerwall (--bot runs without it); its knobs.
  bool offerwall = true;
  plat::OfferwallSettings offerwallSettings;
  bool testMode = false;        // --test-mode: the test-mode trace in the log, the test buttons
  std::string error;            // set when the command line is wrong
};

// Reads the command line; on a wrong one, `error` says what is wrong (the program exits 2).
Options parseOptions(const std::vector<std::string>& args);
// "YYYY-MM-DD" as a real calendar day; false for anything else.
bool readDayText(const std::string& text, int& year, int& month, int& day);
// Starts the platform clock on the day of --date (or WG_DATE); false, with `error` set, when
// that text is not a day.
bool applyStartDay(const Options& options, std::string& error);
// The stand-in ad library's knobs from build.settings.
plat::AdServiceSettings adSettingsFromBuild();
// The stand-in store's knobs from build.settings.
plat::StoreSettings storeSettingsFromBuild();
std::string usage();

}  // namespace app
