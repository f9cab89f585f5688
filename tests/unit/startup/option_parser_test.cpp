// The command line: every number is checked for its form and its range, and a wrong value
// names the option, says what is wrong and quotes the value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace {

// Hands argument lists to app::parseOptions and examines the Options it returns, without starting
// the program. An empty error means success, so tests of accepted values look at that before they
// trust the fields. Refused rows compare the whole message, and Accepted rows compare the parsed
// numbers. Later tests cover the ad settings, the value left after a refusal, and dates, which are
// also given straight to app::readDayText.
struct Refused {
  std::vector<std::string> args;
  std::string message;  // the whole error text
};

// Many rows sit just outside a limit: 2678400.5, 1000001, 17 and 2147483648. Zero is refused for
// --quit-after but is a good value for --after, so the two options have different range texts.
TEST(OptionParser, RefusesValuesThatAreNotNumbersOrOutOfRange) {
  // The large whole numbers catch a value narrowed before its range is checked. 4294967296 is 2 to
  // the power 32 and would become 0 in 32 bits, which --bot-report-every accepts.
  // 99999999999999999999999 does not fit in 64 bits either, yet must be called out of range, not
  // malformed.
  const Refused cases[] = {
      {{"--quit-after", "1e30"}, "--quit-after: out of range (more than 0 and at most 2678400 seconds, 31 days): 1e30"},
      {{"--quit-after", "1e400"}, "--quit-after: out of range (more than 0 and at most 2678400 seconds, 31 days): 1e400"},
      {{"--quit-after", "inf"}, "--quit-after: out of range (more than 0 and at most 2678400 seconds, 31 days): inf"},
      {{"--quit-after", "0"}, "--quit-after: out of range (more than 0 and at most 2678400 seconds, 31 days): 0"},
      {{"--quit-after", "-3"}, "--quit-after: out of range (more than 0 and at most 2678400 seconds, 31 days): -3"},
      {{"--quit-after", "2678400.5"},
       "--quit-after: out of range (more than 0 and at most 2678400 seconds, 31 days): 2678400.5"},
      {{"--quit-after", "nan"}, "--quit-after: not a number: nan"},
      {{"--quit-after", "5s"}, "--quit-after: not a number: 5s"},
      {{"--quit-after", ""}, "--quit-after: not a number: "},
      {{"--after", "-0.5"}, "--after: out of range (0 to 2678400 seconds, 31 days): -0.5"},
      {{"--after", "1e30"}, "--after: out of range (0 to 2678400 seconds, 31 days): 1e30"},
      {{"--swipe-at", "-inf"}, "--swipe-at: out of range (0 to 2678400 seconds, 31 days): -inf"},
      {{"--bot", "99999999999"}, "--bot: out of range (1 to 1000000): 99999999999"},
      {{"--bot", "99999999999999999999999"}, "--bot: out of range (1 to 1000000): 99999999999999999999999"},
      {{"--bot", "1000001"}, "--bot: out of range (1 to 1000000): 1000001"},
      {{"--bot", "0"}, "--bot: out of range (1 to 1000000): 0"},
      {{"--bot", "2.5"}, "--bot: not a whole number: 2.5"},
      {{"--bot", "ten"}, "--bot: not a whole number: ten"},
      {{"--bot", "1", "--bot-report-every", "-1"}, "--bot-report-every: out of range (0 to 1000000): -1"},
      {{"--bot", "1", "--bot-report-every", "4294967296"}, "--bot-report-every: out of range (0 to 1000000): 4294967296"},
      {{"--bot-seed", "2147483648"}, "--bot-seed: out of range (-2147483648 to 2147483647): 2147483648"},
      {{"--lang", "17"}, "--lang: out of range (0 to 16): 17"},
      {{"--lang", "-1"}, "--lang: out of range (0 to 16): -1"},
      {{"--lang", "99999999999"}, "--lang: out of range (0 to 16): 99999999999"},
      {{"--shot-size", "99999999999x16"}, "--shot-size needs WIDTHxHEIGHT (9x16 to 8192x8192): 99999999999x16"},
      {{"--shot-size", "8x16"}, "--shot-size needs WIDTHxHEIGHT (9x16 to 8192x8192): 8x16"},
      {{"--quit-after"}, "--quit-after needs a value"},
      {{"--window"}, "--window goes with --bot N"},
      {{"--frobnicate"}, "unknown option: --frobnicate"},
      {{"--date", "2026-02-30"}, "--date needs a day as YYYY-MM-DD: 2026-02-30"},
      {{"--date", "24.12.2026"}, "--date needs a day as YYYY-MM-DD: 24.12.2026"},
      {{"--date", "2026-1-5"}, "--date needs a day as YYYY-MM-DD: 2026-1-5"},
      {{"--bot-daily", "0"}, "--bot-daily: out of range (1 to 1000000): 0"},
      {{"--bot-daily", "3", "--bot", "1"}, "--bot-daily goes with none of --bot, --window and --script"},
      {{"--ad-fill-rate", "1.5"}, "--ad-fill-rate: out of range (0 to 1, or 0% to 100%): 1.5"},
      {{"--ad-fill-rate", "120%"}, "--ad-fill-rate: out of range (0 to 1, or 0% to 100%): 120%"},
      {{"--ad-break-off-rate", "-0.1"}, "--ad-break-off-rate: out of range (0 to 1, or 0% to 100%): -0.1"},
      {{"--ad-show-failure-rate", "half"}, "--ad-show-failure-rate: not a number: half"},
      {{"--ad-load-seconds", "-1"}, "--ad-load-seconds: out of range (0 to 2678400 seconds, 31 days): -1"},
      {{"--ad-seed", "-1"}, "--ad-seed: out of range (0 to 2147483647): -1"},
  };
  for (const auto& c : cases) {
    // The list holds the options alone, with no program name in front.
    const app::Options options = app::parseOptions(c.args);
    EXPECT_EQ(options.error, c.message) << testing::PrintToString(c.args);
  }
}

// Each row gives a value for all five fields, so options missing from args are checked against
// their defaults: 0 for the times and the bot, -1 for lang and 1 for botSeed. The default lang of
// -1 lies outside the range 0 to 16, so it cannot be given on the command line.
struct Accepted {
  std::vector<std::string> args;
  float quitAfter, after;
  int bot, lang, botSeed;
};

// The limits themselves are allowed: 2678400, 1000000, 16 and 2147483647. A leading plus and an
// exponent are read as well, so "+4" gives 4 and "1.5e1" gives 15.
TEST(OptionParser, TakesValuesInsideTheirRanges) {
  const Accepted cases[] = {
      {{"--quit-after", "2678400"}, 2678400.f, 0.f, 0, -1, 1},
      {{"--quit-after", "0.02", "--after", "0"}, 0.02f, 0.f, 0, -1, 1},
      {{"--quit-after", "+4", "--after", "1.5e1"}, 4.f, 15.f, 0, -1, 1},
      {{"--bot", "1000000", "--lang", "16", "--bot-seed", "-7"}, 0.f, 0.f, 1000000, 16, -7},
      {{"--bot", "+3", "--lang", "0", "--bot-seed", "2147483647"}, 0.f, 0.f, 3, 0, 2147483647},
  };
  for (const auto& c : cases) {
    const app::Options options = app::parseOptions(c.args);
    SCOPED_TRACE(testing::PrintToString(c.args));
    // Stops at the first refused row, as the fields of a refused command line say nothing about
    // reading values.
    ASSERT_EQ(options.error, "");
    EXPECT_FLOAT_EQ(options.quitAfter, c.quitAfter);
    EXPECT_FLOAT_EQ(options.after, c.after);
    EXPECT_EQ(options.bot, c.bot);
    EXPECT_EQ(options.lang, c.lang);
    EXPECT_EQ(options.botSeed, c.botSeed);
  }
}

TEST(OptionParser, TheAdKnobsAndTheirSwitch) {
  // Rates can be written as a fraction or with a percent sign: "25%" becomes 0.25 and "0.5" stays
  // 0.5. A bare "1" means the full rate of 1.0, not one percent.
  const app::Options options = app::parseOptions({"--ad-fill-rate", "25%", "--ad-break-off-rate", "0.5",
                                                  "--ad-show-failure-rate", "1", "--ad-load-seconds", "2.5",
                                                  "--ad-seconds", "7", "--ad-repeat-callbacks", "--ad-late-reward", "3"});
  ASSERT_EQ(options.error, "");
  EXPECT_TRUE(options.ads);
  EXPECT_DOUBLE_EQ(options.adSettings.fillRate, 0.25);
  EXPECT_DOUBLE_EQ(options.adSettings.breakOffRate, 0.5);
  EXPECT_DOUBLE_EQ(options.adSettings.showFailureRate, 1.0);
  EXPECT_DOUBLE_EQ(options.adSettings.loadSeconds, 2.5);
  // The single --ad-seconds value sets the length of both kinds of ad.
  EXPECT_FLOAT_EQ(options.adSettings.interstitialSeconds, 7.f);
  EXPECT_FLOAT_EQ(options.adSettings.rewardedSeconds, 7.f);
  EXPECT_TRUE(options.adSettings.repeatCallbacks);
  EXPECT_DOUBLE_EQ(options.adSettings.lateRewardSeconds, 3.0);
  // Ads are on in the run above, so this shows the switch turning them off.
  EXPECT_FALSE(app::parseOptions({"--no-ads"}).ads);
  EXPECT_FALSE(app::parseOptions({"--bot", "2"}).ads);  // the bot plays without ads
  // Without options: the build settings' unobtrusive defaults.
  const app::Options plain = app::parseOptions({});
  EXPECT_DOUBLE_EQ(plain.adSettings.fillRate, 1.0);
  EXPECT_DOUBLE_EQ(plain.adSettings.breakOffRate, 0.0);
  EXPECT_FALSE(plain.adSettings.repeatCallbacks);
}

TEST(OptionParser, AFailedValueLeavesTheDefault) {
  // A refused value is never half-taken: the program exits on the error, but nothing reads
  // a clamped or wrapped number meanwhile.
  const app::Options options = app::parseOptions({"--bot", "99999999999"});
  EXPECT_FALSE(options.error.empty());
  // Zero rules out both kinds of damage: clamping would leave 1000000, and wrapping to 32 bits
  // would leave 1215752191.
  EXPECT_EQ(options.bot, 0);
}

}  // namespace

// Each text goes through two ways in, the reader itself and the --date option, and both must agree
// on whether it is a day. 2028 is a leap year and 2027 is not, so February 29 passes in the first
// and fails in the second. A trailing space is enough to refuse a text.
TEST(OptionParser, TheDayOfTheClockIsARealDay) {
  struct Case {
    const char* text;
    bool day;
  };
  for (const Case c : {Case{"2026-12-24", true}, Case{"2028-02-29", true}, Case{"2027-02-29", false}, Case{"2026-13-01", false},
                       Case{"2026-12-24 ", false}, Case{"0000-01-01", false}, Case{"", false}}) {
    int y = 0, m = 0, d = 0;
    EXPECT_EQ(app::readDayText(c.text, y, m, d), c.day) << c.text;
    const app::Options options = app::parseOptions({"--date", c.text});
    EXPECT_EQ(options.error.empty(), c.day) << c.text;
    if (c.day) {
      // The option keeps the day as the text that was given, not as three numbers.
      EXPECT_EQ(options.date, c.text);
    }
  }
  int y = 0, m = 0, d = 0;
  ASSERT_TRUE(app::readDayText("2026-12-24", y, m, d));
  // Packs the three parts into one number, so a single comparison checks them and their order:
  // 20260000 + 1200 + 24. With month and day swapped it would be 20262412.
  EXPECT_EQ(y * 10000 + m * 100 + d, 20261224);
}
