// Reads the command line into Options. Every number is checked for its form and its range:
// a value that is not a number says so, a number outside what the option can use says "out
// of range" with the range, and nothing is clamped behind the player's back.
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

#include "app/options.h"
#include "platform/game_clock.h"
#include "platform/text.h"

namespace app {

namespace {

enum class NumberRead { Ok, NotANumber, OutOfRange };

// One leading '+' is taken, as from_chars does not.
std::string_view numberText(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

NumberRead readWholeNumber(std::string_view text, long long lowest, long long highest, int& out) {
  text = numberText(text);
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || end != text.data() + text.size()) return NumberRead::NotANumber;
  if (ec == std::errc::result_out_of_range) return NumberRead::OutOfRange;
  if (ec != std::errc()) return NumberRead::NotANumber;
  if (value < lowest || value > highest) return NumberRead::OutOfRange;
  out = static_cast<int>(value);
  return NumberRead::Ok;
}

NumberRead readSecondsValue(std::string_view text, double lowest, bool lowestIncluded, double highest, float& out) {
  text = numberText(text);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (text.empty() || end != text.data() + text.size()) return NumberRead::NotANumber;
  if (ec == std::errc::result_out_of_range) return NumberRead::OutOfRange;
  if (ec != std::errc() || std::isnan(value)) return NumberRead::NotANumber;
  if (!std::isfinite(value) || value > highest || value < lowest || (!lowestIncluded && value == lowest))
    return NumberRead::OutOfRange;
  out = static_cast<float>(value);
  return NumberRead::Ok;
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
  Options options;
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
    else if (arg == "--date") {
      if (auto value = valueAfter(i, arg)) {
        if (plat::game_clock::parseDay(*value)) options.date = *value;
        else options.error = "--date needs a calendar day YYYY-MM-DD: " + *value;
      }
    }
    else if (arg == "--shot-size") {
      if (auto value = valueAfter(i, arg)) {
        auto sides = plat::text::split(*value, "x");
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
    else if (arg == "--script") { if (auto value = valueAfter(i, arg)) options.script = *value; }
    else if (arg == "--verbose") options.verbose = true;
    else if (arg == "--bot") { if (auto value = valueAfter(i, arg)) readWhole(arg, *value, 1, kMaxBotLevels, options.bot); }
    else if (arg == "--bot-seed") {
      if (auto value = valueAfter(i, arg)) readWhole(arg, *value, kMinWholeValue, kMaxWholeValue, options.botSeed);
    }
    else if (arg == "--bot-trace") options.botTrace = true;
    else if (arg == "--bot-report-every") {
      if (auto value = valueAfter(i, arg)) readWhole(arg, *value, 0, kMaxBotLevels, options.botReportEvery);
    }
    else if (arg == "--exit-when-interactive") options.exitWhenInteractive = true;
    else if (arg == "--window") options.window = true;
    else if (arg == "--shots-dir") { if (auto value = valueAfter(i, arg)) options.shotsDir = *value; }
    else options.error = "unknown option: " + arg;
  }
  if (options.error.empty() && options.window && options.bot == 0) options.error = "--window goes with --bot N";
  if (options.error.empty() && !options.shotsDir.empty() && !options.window)
    options.error = "--shots-dir goes with --bot N --window";
  if (options.error.empty() && !options.script.empty()) {
    if (options.bot > 0) options.error = "--script does not go with --bot";
    else if (!options.screenshot.empty()) options.error = "--script does not go with --screenshot (use a shot step)";
    else if (!options.swipe.empty()) options.error = "--script does not go with --swipe (use a swipe step)";
    else if (options.exitWhenInteractive) options.error = "--script does not go with --exit-when-interactive";
  }
  return options;
}

}  // namespace app
