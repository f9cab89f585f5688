// Test base for the store: a fresh folder per test for the store file (dir/prefs.db), removed
// afterwards, and every log line captured with its level.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace test_helpers {

class StoreFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("wg_store_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    file = (dir / "prefs.db").string();
    eng::log::setQuiet(true);
    eng::log::setSink([this](eng::log::Level level, std::string_view line) { logged.emplace_back(level, line); });
  }
  void TearDown() override {
    eng::log::setSink(nullptr);
    eng::log::setQuiet(false);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Lines of `level` that contain `part` (every line of the level for an empty part).
  int linesWith(eng::log::Level level, const std::string& part = {}) const {
    int n = 0;
    for (const auto& l : logged) n += l.first == level && l.second.find(part) != std::string::npos;
    return n;
  }

  std::filesystem::path dir;
  std::string file;
  std::vector<std::pair<eng::log::Level, std::string>> logged;
};

}  // namespace test_helpers
