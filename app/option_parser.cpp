// Reads the command line into Options. Every number is checked for its form and its range:
// a value that is not a number says so, a number outside what the option can use says "out
// of range" with the range, and nothing is clamped behind the player's back.
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

#include "app/options.h"

#include <cstdlib>

#include "engine/date.h"
#include "engine/log.h"
#include "build_settings.h"
#include "platform/text.h"

namespace app {

namespace {

// The two failures are kept apart because callers word them differently: "12a" is not a number,
// while 99 where 0 to 5 is allowed is out of range.
enum class NumberRead { Ok, NotANumber, OutOfRange };

// One leading '+' is taken, as from_chars does not.
std::string_view numberText(std::string_view text) {
  // "+7" becomes "7"; a lone "+", "+-7" and "++7" are left whole, so from_chars refuses them.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

// Writes out only on Ok, so a refused value leaves the option as it was. The bounds have to fit an
// int, as the result is narrowed to one after the range check.
NumberRead readWholeNumber(std::string_view text, long long lowest, long long highest, int& out) {
  text = numberText(text);
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Tested before the overflow: twenty nines are consumed to the end and go on to the out-of-range
  // answer, while the same digits with an x behind them are no number. "12.5" stops at the point
  // and fails here too.
  if (text.empty() || end != text.data() + text.size()) return NumberRead::NotANumber;
  if (ec == std::errc::result_out_of_range) return NumberRead::OutOfRange;
  if (ec != std::errc()) return NumberRead::NotANumber;
  if (value < lowest || value > highest) return NumberRead::OutOfRange;
  out = static_cast<int>(value);
  return NumberRead::Ok;
}

// lowestIncluded decides whether the lower bound itself is good: with lowest 0, "0" passes when it
// is true and is out of range when it is false. The value is checked as a double and only then
// narrowed to float.
NumberRead readSecondsValue(std::string_view text, double lowest, bool lowestIncluded, double highest, float& out) {
  text = numberText(text);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (text.empty() || end != text.data() + text.size()) return NumberRead::NotANumber;
  if (ec == std::errc::result_out_of_range) return NumberRead::OutOfRange;
  // from_chars reads "nan" without an error, and NaN would slip through the comparisons below, so
  // it is caught here; "inf" is left to the isfinite test and counts as out of range.
  if (ec != std::errc() || std::isnan(value)) return NumberRead::NotANumber;
  if (!std::isfinite(value) || value > highest || value < lowest || (!lowestIncluded && value == lowest))
    return NumberRead::OutOfRange;
  out = static_cast<float>(value);
  return NumberRead::Ok;
}

// A share 0..1 (also written as a percentage "25%").
NumberRead readShare(std::string_view text, double& out) {
  bool percent = false;
  if (!text.empty() && text.back() == '%') {
    // The sign comes off before the number is read: "25%" gives 25 and then 0.25, "150%" gives 1.5
    // and is out of range, and so is a plain "25". A lone "%" leaves an empty text, which is no
    // number.
    percent = true;
    text.remove_suffix(1);
  }
  text = numberText(text);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (text.empty() || end != text.data() + text.size() || ec != std::errc() || std::isnan(value)) return NumberRead::NotANumber;
  if (percent) value /= 100.0;
  if (!(value >= 0.0 && value <= 1.0)) return NumberRead::OutOfRange;
  out = value;
  return NumberRead::Ok;
}

// For values fixed at build time: a text that is empty, malformed or out of range gives the
// fallback without a message. text has to be a terminated string, not null.
double buildNumber(const char* text, double fallback, double lowest, double highest) {
  std::string_view t = text;
  double value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
  // The range is tested in negated form so that NaN, for which both comparisons are false, also
  // ends in the fallback.
  if (t.empty() || end != t.data() + t.size() || ec != std::errc() || !(value >= lowest && value <= highest)) return fallback;
  return value;
}

}  // namespace

// The struct's own defaults serve as fallbacks, so a bad build value leaves just that field at its
// default. Loading may take up to an hour, showing an ad up to ten minutes.
plat::AdServiceSettings adSettingsFromBuild() {
  plat::AdServiceSettings s;
  s.fillRate = buildNumber(wg::build::kAdFillRate, s.fillRate, 0, 1);
  s.loadSeconds = buildNumber(wg::build::kAdLoadSeconds, s.loadSeconds, 0, 3600);
  s.showFailureRate = buildNumber(wg::build::kAdShowFailureRate, s.showFailureRate, 0, 1);
  s.breakOffRate = buildNumber(wg::build::kAdBreakOffRate, s.breakOffRate, 0, 1);
  s.interstitialSeconds = static_cast<float>(buildNumber(wg::build::kAdInterstitialSeconds, s.interstitialSeconds, 0, 600));
  s.rewardedSeconds = static_cast<float>(buildNumber(wg::build::kAdRewardedSeconds, s.rewardedSeconds, 0, 600));
  return s;
}

plat::StoreSettings storeSettingsFromBuild() {
  plat::StoreSettings s;
  // An unknown mode keeps the struct's own default and is logged, unlike the numbers, which fall
  // back silently.
  if (auto mode = plat::storeModeFromText(wg::build::kStoreMode)) s.mode = *mode;
  else eng::log::warn("app", std::string("STORE_MODE \"") + wg::build::kStoreMode + "\" is not ask, buy, cancel, fail or pending; using ask");
  s.pendingSeconds = buildNumber(wg::build::kStorePendingSeconds, s.pendingSeconds, 0, 3600 * 24);
  return s;
}

// Values come in layers: the build settings first, then the arguments in order, so the later of
// --ads and --no-ads wins, then the environment for the sync folder, and last the checks between
// options. The first problem found is the one reported, since the loop and the later checks stop
// once error is filled.
Options parseOptions(const std::vector<std::string>& args) {
  Options options;
  options.ads = std::string_view(wg::build::kAdEnabled) != "0";
  options.adSettings = adSettingsFromBuild();
  options.store = std::string_view(wg::build::kStoreEnabled) != "0";
  options.storeSettings = storeSettingsFromBuild();
  // Moves i onto the value, so the loop does not read it as an option. Whatever follows is taken,
  // even another flag: "--data-dir --headless" names a folder "--headless". The caller's arg
  // refers to the flag's own element and still names it afterwards.
  auto valueAfter = [&](std::size_t& i, const std::string& flag) -> std::optional<std::string> {
    if (i + 1 >= args.size()) {
      options.error = flag + " needs a value";
      return std::nullopt;
    }
    return args[++i];
  };
  // Seconds of virtual time; `fromZero` admits 0 itself (--after 0: the first frame).
  auto readSeconds = [&](const std::string& flag, const std::string& value, float& out, bool fromZero) {
    const std::string range = fromZero ? "0 to " : "more than 0 and at most ";
    switch (readSecondsValue(value, 0.0, fromZero, static_cast<double>(kMaxSeconds), out)) {
      case NumberRead::Ok: break;
      case NumberRead::NotANumber: options.error = flag + ": not a number: " + value; break;
      case NumberRead::OutOfRange:
        options.error = flag + ": out of range (" + range + std::to_string(static_cast<long long>(kMaxSeconds)) +
                        " seconds, 31 days): " + value;
        break;
    }
  };
  auto readWhole = [&](const std::string& flag, const std::string& value, long long lowest, long long highest,
                       int& out) {
    switch (readWholeNumber(value, lowest, highest, out)) {
      case NumberRead::Ok: break;
      case NumberRead::NotANumber: options.error = flag + ": not a whole number: " + value; break;
      case NumberRead::OutOfRange:
        options.error = flag + ": out of range (" + std::to_string(lowest) + " to " + std::to_string(highest) +
                        "): " + value;
        break;
    }
  };
  // --help does not end the loop, so a wrong argument after it is still an error, which main()
  // reports before it looks at help.
  for (std::size_t i = 0; i < args.size() && options.error.empty(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") options.help = true;
    else if (arg == "--headless") options.headless = true;
    else if (arg == "--software") options.softwareRenderer = true;
    else if (arg == "--data-dir") { if (auto value = valueAfter(i, arg)) options.dataDir = *value; }
    else if (arg == "--resources") { if (auto value = valueAfter(i, arg)) options.resources = *value; }
    else if (arg == "--screenshot") { if (auto value = valueAfter(i, arg)) options.screenshot = *value; }
    else if (arg == "--after") { if (auto value = valueAfter(i, arg)) readSeconds(arg, *value, options.after, true); }
    else if (arg == "--quit-after") {
      if (auto value = valueAfter(i, arg)) readSeconds(arg, *value, options.quitAfter, false);
    }
    else if (arg == "--scene") { if (auto value = valueAfter(i, arg)) options.scene = *value; }
    else if (arg == "--lang") {
      if (auto value = valueAfter(i, arg)) readWhole(arg, *value, 0, kLanguageCount - 1, options.lang);
    }
    else if (arg == "--shot-size") {
      if (auto value = valueAfter(i, arg)) {
        auto sides = plat::text::split(*value, "x");
        // Width and height have different lower limits, 9 and 16. A good width is stored even when
        // the height is then refused, but the error keeps main() from going on.
        if (sides.size() != 2 || readWholeNumber(sides[0], 9, 8192, options.shotWidth) != NumberRead::Ok ||
            readWholeNumber(sides[1], 16, 8192, options.shotHeight) != NumberRead::Ok)
          options.error = "--shot-size needs WIDTHxHEIGHT (9x16 to 8192x8192): " + *value;
      }
    }
    else if (arg == "--window-shot") { if (auto value = valueAfter(i, arg)) options.windowShot = *value; }
    else if (arg == "--swipe") { if (auto value = valueAfter(i, arg)) options.swipe = *value; }
    else if (arg == "--swipe-at") {
      if (auto value = valueAfter(i, arg)) readSeconds(arg, *value, options.swipeAt, true);
    }
    else if (arg == "--config-url") { if (auto value = valueAfter(i, arg)) options.configUrl = *value; }
    else if (arg == "--stats-url") { if (auto value = valueAfter(i, arg)) options.statsUrl = *value; }
    else if (arg == "--script") { if (auto value = valueAfter(i, arg)) options.script = *value; }
    else if (arg == "--verbose") options.verbose = true;
    else if (arg == "--bot") { if (auto value = valueAfter(i, arg)) readWhole(arg, *value, 1, kMaxBotLevels, options.bot); }
    else if (arg == "--bot-daily") {
      if (auto value = valueAfter(i, arg)) readWhole(arg, *value, 1, kMaxBotLevels, options.botDaily);
    }
    else if (arg == "--bot-seed") {
      if (auto value = valueAfter(i, arg)) readWhole(arg, *value, kMinWholeValue, kMaxWholeValue, options.botSeed);
    }
    else if (arg == "--bot-trace") options.botTrace = true;
    else if (arg == "--bot-report-every") {
      if (auto value = valueAfter(i, arg)) readWhole(arg, *value, 0, kMaxBotLevels, options.botReportEvery);
    }
    else if (arg == "--date") {
      if (auto value = valueAfter(i, arg)) {
        int y = 0, m = 0, d = 0;
        // Only the text is kept; applyStartDay() reads it again when it sets the day.
        if (readDayText(*value, y, m, d)) options.date = *value;
        else options.error = "--date needs a day as YYYY-MM-DD: " + *value;
      }
    }
    else if (arg == "--exit-when-interactive") options.exitWhenInteractive = true;
    else if (arg == "--window") options.window = true;
    else if (arg == "--no-ads") options.ads = false;
    else if (arg == "--ads") options.ads = true;
    else if (arg == "--ad-fill-rate" || arg == "--ad-show-failure-rate" || arg == "--ad-break-off-rate") {
      if (auto value = valueAfter(i, arg)) {
        // One reading path serves three flags by binding to the field to fill. The last branch
        // takes whatever is left, so a flag added to the condition above needs its own branch here
        // or it would set breakOffRate.
        double& out = arg == "--ad-fill-rate" ? options.adSettings.fillRate
                      : arg == "--ad-show-failure-rate" ? options.adSettings.showFailureRate
                                                        : options.adSettings.breakOffRate;
        switch (readShare(*value, out)) {
          case NumberRead::Ok: break;
          case NumberRead::NotANumber: options.error = arg + ": not a number: " + *value; break;
          case NumberRead::OutOfRange: options.error = arg + ": out of range (0 to 1, or 0% to 100%): " + *value; break;
        }
      }
    }
    else if (arg == "--ad-load-seconds" || arg == "--ad-late-reward") {
      if (auto value = valueAfter(i, arg)) {
        // readSeconds writes a float, so the value goes through a local one. After a bad value the
        // 0 is stored, but error is then set and main() ends the run.
        float seconds = 0;
        readSeconds(arg, *value, seconds, true);
        (arg == "--ad-load-seconds" ? options.adSettings.loadSeconds : options.adSettings.lateRewardSeconds) = seconds;
      }
    }
    else if (arg == "--ad-seconds") {
      if (auto value = valueAfter(i, arg)) {
        float seconds = 0;
        readSeconds(arg, *value, seconds, true);
        options.adSettings.interstitialSeconds = seconds;
        options.adSettings.rewardedSeconds = seconds;
      }
    }
    else if (arg == "--ad-repeat-callbacks") options.adSettings.repeatCallbacks = true;
    else if (arg == "--no-offerwall") options.offerwall = false;
    else if (arg == "--test-mode") options.testMode = true;
    else if (arg == "--offerwall-earns" || arg == "--offerwall-balance") {
      if (auto value = valueAfter(i, arg))
        readWhole(arg, *value, 0, 1000000000,
                  arg == "--offerwall-earns" ? options.offerwallSettings.visitEarns : options.offerwallSettings.startBalance);
    }
    else if (arg == "--offerwall-spend-failure-rate") {
      if (auto value = valueAfter(i, arg)) {
        switch (readShare(*value, options.offerwallSettings.spendFailureRate)) {
          case NumberRead::Ok: break;
          case NumberRead::NotANumber: options.error = arg + ": not a number: " + *value; break;
          case NumberRead::OutOfRange: options.error = arg + ": out of range (0 to 1, or 0% to 100%): " + *value; break;
        }
      }
    }
    else if (arg == "--offerwall-repeat-callbacks") options.offerwallSettings.repeatCallbacks = true;
    else if (arg == "--ad-seed") {
      if (auto value = valueAfter(i, arg)) {
        // The lower bound 0 keeps the conversion to unsigned from wrapping a negative seed into a
        // large one.
        int seed = 0;
        readWhole(arg, *value, 0, kMaxWholeValue, seed);
        options.adSettings.seed = static_cast<std::uint32_t>(seed);
      }
    }
    else if (arg == "--no-store") options.store = false;
    else if (arg == "--store") options.store = true;
    else if (arg == "--store-mode") {
      if (auto value = valueAfter(i, arg)) {
        if (auto mode = plat::storeModeFromText(*value)) options.storeSettings.mode = *mode;
        else options.error = arg + ": one of ask, buy, cancel, fail, pending: " + *value;
      }
    }
    else if (arg == "--store-pending-seconds") {
      if (auto value = valueAfter(i, arg)) {
        float seconds = 0;
        readSeconds(arg, *value, seconds, true);
        options.storeSettings.pendingSeconds = seconds;
      }
    }
    else if (arg == "--store-repeat-callbacks") options.storeSettings.repeatCallbacks = true;
    else if (arg == "--shots-dir") { if (auto value = valueAfter(i, arg)) options.shotsDir = *value; }
    else if (arg == "--sync-folder") { if (auto value = valueAfter(i, arg)) options.syncFolder = *value; }
    else if (arg == "--export-save") { if (auto value = valueAfter(i, arg)) options.exportSave = *value; }
    else if (arg == "--import-save") { if (auto value = valueAfter(i, arg)) options.importSave = *value; }
    else options.error = "unknown option: " + arg;
  }
  // Stands before the --window check, so --bot-daily with --window gets this message instead of
  // being told to add --bot.
  if (options.error.empty() && options.botDaily > 0 && (options.bot > 0 || options.window || !options.script.empty()))
    options.error = "--bot-daily goes with none of --bot, --window and --script";
  // The command line wins; a variable set to nothing counts as not set.
  if (options.syncFolder.empty())
    if (const char* env = std::getenv("WORDGAME_SYNC_FOLDER"); env && *env) options.syncFolder = env;
  if (options.error.empty() && !options.exportSave.empty() && !options.importSave.empty())
    options.error = "--export-save and --import-save go one at a time";
  // Comes after the arguments, so it overrides an explicit --ads.
  if (options.bot > 0 || options.botDaily > 0) options.ads = false;  // the bots play without ads
  if (options.bot > 0 || options.botDaily > 0) options.offerwall = false;
  if (options.error.empty() && options.window && options.bot == 0) options.error = "--window goes with --bot N";
  // With no error so far, --window is known to have --bot, so testing for the window covers both.
  if (options.error.empty() && !options.shotsDir.empty() && !options.window)
    options.error = "--shots-dir goes with --bot N --window";
  // --window needs no test here: without --bot it was refused above, and with --bot the first test
  // refuses it.
  if (options.error.empty() && !options.script.empty()) {
    if (options.bot > 0) options.error = "--script does not go with --bot";
    else if (!options.screenshot.empty()) options.error = "--script does not go with --screenshot (use a shot step)";
    else if (!options.swipe.empty()) options.error = "--script does not go with --swipe (use a swipe step)";
    else if (options.exitWhenInteractive) options.error = "--script does not go with --exit-when-interactive";
  }
  return options;
}

// Takes exactly ten characters: "2024-2-03" is refused for its length. The form is checked here,
// the day itself by eng::date::valid. The outputs are written before that last check, so use them
// only when the answer is true.
bool readDayText(const std::string& text, int& year, int& month, int& day) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return false;
  // The loop above let through digits only, so stoi cannot throw, and four digits cannot overflow
  // an int.
  year = std::stoi(text.substr(0, 4));
  month = std::stoi(text.substr(5, 2));
  day = std::stoi(text.substr(8, 2));
  return eng::date::valid(eng::DateTime{year, month, day, 0, 0, 0});
}

// --date goes before WG_DATE. An options.date from parseOptions() has already passed
// readDayText(), so a failure here comes from the environment and the message names that variable.
// main() calls this before the save program, the bots or the game start, so the day is set by
// then.
bool applyStartDay(const Options& options, std::string& error) {
  std::string text = options.date;
  if (text.empty())
    if (const char* env = std::getenv("WG_DATE"); env && *env) text = env;
  // No day given is no failure: the engine's date is left alone.
  if (text.empty()) return true;
  int y = 0, m = 0, d = 0;
  if (!readDayText(text, y, m, d)) {
    error = "WG_DATE needs a day as YYYY-MM-DD: " + text;
    return false;
  }
  eng::date::setStartDay(eng::DateTime{y, m, d, 0, 0, 0});
  return true;
}

}  // namespace app
