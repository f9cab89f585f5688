// Where the configuration server's address comes from: --config-url, then the environment
// variable, then the build setting; "none" means no server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/boot.h"
#include "app/options.h"
#include "build_settings.h"

namespace {

// The environment belongs to the whole process, so each test starts with the variable unset and
// afterwards puts back what the process had.
class ConfigServerSetting : public ::testing::Test {
 protected:
  void SetUp() override {
    // The text is copied before the variable is removed, because getenv's pointer need not survive
    // the change. An empty optional means the variable was unset, which TearDown() keeps apart
    // from set but empty.
    if (const char* v = std::getenv("WORDGAME_CONFIG_URL")) saved = v;
    ::unsetenv("WORDGAME_CONFIG_URL");
  }
  void TearDown() override {
    if (saved) ::setenv("WORDGAME_CONFIG_URL", saved->c_str(), 1);
    else ::unsetenv("WORDGAME_CONFIG_URL");
  }
  std::optional<std::string> saved;
};

TEST_F(ConfigServerSetting, OptionThenEnvironmentThenBuildSetting) {
  struct Case {
    const char* env;                    // nullptr = unset
    std::optional<std::string> option;  // --config-url
    std::string url;
  };
  const std::string built = wg::build::kConfigServerUrl;
  // With an empty build setting, the rows that expect it could not be told from the "none" rows.
  ASSERT_FALSE(built.empty());
  const Case cases[] = {
      {nullptr, std::nullopt, built},
      {"", std::nullopt, built},   // set but empty counts as unset
      {"http://127.0.0.1:9000", std::nullopt, "http://127.0.0.1:9000"},
      {"http://127.0.0.1:9000", std::string("https://config.example.org"), "https://config.example.org"},
      {"none", std::nullopt, ""},
      {nullptr, std::string("none"), ""},
  };
  // Each row sets or clears the variable itself, so no row depends on what the one before it left
  // behind.
  for (const auto& c : cases) {
    if (c.env) ::setenv("WORDGAME_CONFIG_URL", c.env, 1);
    else ::unsetenv("WORDGAME_CONFIG_URL");
    EXPECT_EQ(app::configServerUrl(c.option), c.url) << (c.env ? c.env : "(unset)");
  }
}

TEST_F(ConfigServerSetting, CommandLineTakesTheUrl) {
  EXPECT_EQ(app::parseOptions({"--config-url", "http://127.0.0.1:8080"}).configUrl, "http://127.0.0.1:8080");
  EXPECT_FALSE(app::parseOptions({}).configUrl);
  EXPECT_EQ(app::parseOptions({"--config-url"}).error, "--config-url needs a value");
  EXPECT_FLOAT_EQ(app::configTimeoutSetting(), 4.f);
  // The cap is 1048576 bytes, one mebibyte.
  EXPECT_EQ(app::configMaxBytesSetting(), std::size_t{1} << 20);
}

}  // namespace
