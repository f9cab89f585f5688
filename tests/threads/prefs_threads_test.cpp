// The preference store written from several threads while the main thread commits each frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs.h"

namespace {

// Writes 3 * 300 = 900 integers into one preference store from three threads while the test's
// thread calls endFrame() 50 times. It then closes the store, opens the same file through a second
// object and expects each value back.
TEST(PrefsThreads, WritesFromOtherThreadsDuringCommitsAreAllKept) {
  const auto dir = std::filesystem::temp_directory_path() / ("wg_prefs_threads_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "prefs.db").string();
  constexpr int kThreads = 3, kEach = 300;
  {
    plat::Prefs prefs;
    ASSERT_TRUE(prefs.open(file));
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
      writers.emplace_back([&prefs, t] {
        // Thread and index both go into the key, such as "k2_17", so no two writes share one and a
        // lost write reads back as -1.
        for (int i = 0; i < kEach; ++i) prefs.SetInt("k" + std::to_string(t) + "_" + std::to_string(i), i);
      });
    // The main thread's frames meanwhile.
    for (int frame = 0; frame < 50; ++frame) prefs.endFrame();
    // Joined before close(), so no writer still uses the store.
    for (auto& w : writers) w.join();
    prefs.close();
  }
  plat::Prefs reopened;
  ASSERT_TRUE(reopened.open(file));
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kEach; ++i) EXPECT_EQ(reopened.GetInt("k" + std::to_string(t) + "_" + std::to_string(i), -1), i);
  reopened.close();
  std::filesystem::remove_all(dir);
}

}  // namespace
