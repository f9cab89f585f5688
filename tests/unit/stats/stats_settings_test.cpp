// Where the statistics go and the offerwall's knobs: option, then environment, then build
// setting; a collector that is neither https nor on this machine is not used.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <optional>
#include <string>

#include "app/boot.h"
#include "app/options.h"
#include "app/stats_link.h"
#include "core/game_state.h"
#include "platform/stats_sender.h"

namespace {

// These tests cover the way of a collector URL from its sources to the sender: statsCollectorUrl
// picks the source, parseOptions reads the command line, and linkStatistics decides whether the
// sender gets the URL. The environment belongs to the whole process, so the fixture saves and
// unsets the variable before each test and puts it back afterwards.
class StatsSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* v = std::getenv("WORDGAME_STATS_URL")) saved = v;
    ::unsetenv("WORDGAME_STATS_URL");
  }
  void TearDown() override {
    if (saved) ::setenv("WORDGAME_STATS_URL", saved->c_str(), 1);
    else ::unsetenv("WORDGAME_STATS_URL");
  }
  // Empty when the variable was not set at all, which differs from set to an empty text; TearDown
  // unsets it in the first case and restores the text in the second.
  std::optional<std::string> saved;
};

TEST_F(StatsSettings, OptionThenEnvironmentThenBuildSetting) {
  struct Case {
    const char* env;                    // nullptr = unset
    std::optional<std::string> option;  // --stats-url
    std::string url;
  };
  // An option of "none" is a choice in itself: it gives no collector and does not fall back to the
  // URL in the environment. Only a missing option lets the environment decide.
  const Case cases[] = {
      {nullptr, std::nullopt, ""},  // the build setting is "none"
      {"https://collect.example.org/in", std::nullopt, "https://collect.example.org/in"},
      {"", std::nullopt, ""},
      {"https://collect.example.org/in", std::string("http://127.0.0.1:9000"), "http://127.0.0.1:9000"},
      {"https://collect.example.org/in", std::string("none"), ""},
      {"none", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    if (c.env) ::setenv("WORDGAME_STATS_URL", c.env, 1);
    else ::unsetenv("WORDGAME_STATS_URL");
    EXPECT_EQ(app::statsCollectorUrl(c.option), c.url) << (c.env ? c.env : "(unset)");
  }
}

TEST_F(StatsSettings, CommandLineTakesTheUrlAndTheOfferwallKnobs) {
  EXPECT_EQ(app::parseOptions({"--stats-url", "https://c.example.org"}).statsUrl, "https://c.example.org");
  // A bad command line is reported through the `error` text, which stays empty when parsing
  // succeeds.
  EXPECT_EQ(app::parseOptions({"--stats-url"}).error, "--stats-url needs a value");
  const app::Options o = app::parseOptions(
      {"--offerwall-earns", "300", "--offerwall-balance", "50", "--offerwall-spend-failure-rate", "25%",
       "--offerwall-repeat-callbacks", "--test-mode"});
  EXPECT_EQ(o.error, "");
  EXPECT_EQ(o.offerwallSettings.visitEarns, 300);
  EXPECT_EQ(o.offerwallSettings.startBalance, 50);
  // The rate may be given as a percentage: "25%" is stored as 0.25.
  EXPECT_DOUBLE_EQ(o.offerwallSettings.spendFailureRate, 0.25);
  EXPECT_TRUE(o.offerwallSettings.repeatCallbacks);
  EXPECT_TRUE(o.testMode);
  EXPECT_TRUE(o.offerwall);
  EXPECT_FALSE(app::parseOptions({"--no-offerwall"}).offerwall);
  // A bot run turns the offerwall off without being told to.
  EXPECT_FALSE(app::parseOptions({"--bot", "3"}).offerwall);
  EXPECT_NE(app::parseOptions({"--offerwall-earns", "-1"}).error, "");
  // A rate of 2 would mean 200 percent and is refused.
  EXPECT_NE(app::parseOptions({"--offerwall-spend-failure-rate", "2"}).error, "");
}

TEST_F(StatsSettings, PlainHttpToAnotherMachineIsNotUsed) {
  struct Case {
    const char* url;
    bool used;
  };
  const Case cases[] = {{"https://collect.example.org/in", true},
                        {"http://127.0.0.1:9/in", true},
                        {"http://collect.example.org/in", false},
                        {"ftp://collect.example.org/in", false}};
  for (const Case& c : cases) {
    game::GameState state;
    const auto dir = std::filesystem::temp_directory_path() / ("wg_stats_settings_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    game::linkStatistics({dir.string(), c.url, 3600, 3600});
    // A URL that is turned down still leaves a working sender. Only its collector URL is empty, so
    // the events stay in the local log.
    ASSERT_NE(game::statisticsSender(), nullptr);
    EXPECT_EQ(game::statisticsSender()->settings().collectorUrl.empty(), !c.used) << c.url;
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
