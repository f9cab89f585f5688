/*
 * Checks that the logger hands each message to the installed sink and also writes it to stderr
 * unless quiet is set. The sink and the quiet flag outlive a test, so each test puts back what it
 * changed.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Log, SinkSeesEveryLevelAndQuietSilencesStderrOnly) {
  std::vector<std::string> got;
  eng::log::setSink([&](eng::log::Level l, std::string_view m) {
    // The level's number goes in front of the text: "0a" is info, "1b" warn and "2c" error.
    got.push_back(std::to_string(static_cast<int>(l)) + std::string(m));
  });
  eng::log::setQuiet(true);
  testing::internal::CaptureStderr();
  eng::log::info("a");
  eng::log::warn("b");
  eng::log::error("c");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  eng::log::setQuiet(false);
  testing::internal::CaptureStderr();
  eng::log::warn("loud");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[warn] loud\n");
  // The sink holds `got` by reference, so it must be removed before the test returns.
  eng::log::setSink(nullptr);
  eng::log::setQuiet(true);
  eng::log::info("after");
  eng::log::setQuiet(false);
  EXPECT_EQ(got, (std::vector<std::string>{"0a", "1b", "2c", "1loud"}));
}

TEST(Log, TaggedLinesCarryTheSubsystemInBrackets) {
  std::vector<std::string> got;
  eng::log::setSink([&](eng::log::Level, std::string_view m) { got.emplace_back(m); });
  testing::internal::CaptureStderr();
  eng::log::warn("board", "level line without words");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[warn] [board] level line without words\n");
  eng::log::setSink(nullptr);
  EXPECT_EQ(got, (std::vector<std::string>{"[board] level line without words"}));
}

}  // namespace
