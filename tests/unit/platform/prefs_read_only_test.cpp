// A store in a folder that cannot be written (a read-only mount): every value is read, also
// what the write-ahead log of an earlier run holds, and nothing is ever written there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/prefs.h"
#include "tests/helpers/small_mount.h"

namespace fs = std::filesystem;
using plat::Prefs;

namespace {

class PrefsReadOnlyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log::setQuiet(true);
    eng::log::setSink([this](eng::log::Level level, std::string_view line) {
      logged.push_back({level, std::string(line)});
    });
  }
  void TearDown() override {
    eng::log::setSink(nullptr);
    eng::log::setQuiet(false);
  }
  int countLogged(eng::log::Level level) const {
    int n = 0;
    for (const auto& l : logged) n += l.first == level;
    return n;
  }
  std::vector<std::pair<eng::log::Level, std::string>> logged;
};

// How the earlier run left the store: still running when it was copied (as after a crash:
// its committed frames only in the write-ahead log), with or without the log's index, or
// closed properly (everything in the store file).
enum class LeftAs { LogAndIndex, LogWithoutIndex, LogWithZeroedIndex, Closed };

TEST_F(PrefsReadOnlyTest, EveryValueIsReadAndNothingWritten) {
  struct Case { const char* name; LeftAs left; };
  const Case cases[] = {
      {"log and its index", LeftAs::LogAndIndex},
      {"log without its index", LeftAs::LogWithoutIndex},
      {"log with a zeroed index", LeftAs::LogWithZeroedIndex},
      {"closed store", LeftAs::Closed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_helpers::SmallMount mount(4 << 20);
    if (!mount.skipReason().empty()) GTEST_SKIP() << mount.skipReason();
    const fs::path source = fs::path(mount.path()).parent_path() /
                            ("wg_prefs_ro_source_" + std::to_string(::getpid()));
    fs::remove_all(source);
    fs::create_directories(source);
    const std::string sourceFile = (source / "prefs.db").string();
    {
      Prefs earlier;
      ASSERT_TRUE(earlier.open(sourceFile));
      earlier.SetInt("finishnum", 120);
      earlier.SetFloat("banben", 7.5f);
      earlier.SetString("progress", "EAT,TEA;0R0");
      earlier.endFrame();
      earlier.SetInt("Totalcoin", 4321);  // a later frame
      earlier.endFrame();
      if (c.left == LeftAs::Closed) earlier.close();
      for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path from = sourceFile + suffix;
        if (!fs::exists(from)) continue;
        if (c.left == LeftAs::LogWithoutIndex && std::string(suffix) == "-shm") continue;
        fs::copy_file(from, mount.path() + "/prefs.db" + suffix);
      }
      if (c.left == LeftAs::LogWithZeroedIndex) {
        const auto size = fs::file_size(mount.path() + "/prefs.db-shm");
        std::ofstream(mount.path() + "/prefs.db-shm", std::ios::binary) << std::string(size, '\0');
      }
    }
    fs::remove_all(source);
    if (c.left != LeftAs::Closed) {
      ASSERT_GT(fs::file_size(mount.path() + "/prefs.db-wal"), 0u) << "the case needs a log";
    }
    ASSERT_TRUE(mount.remountReadOnly());
    logged.clear();

    Prefs p;
    ASSERT_TRUE(p.open(mount.path() + "/prefs.db"));
    EXPECT_EQ(p.saveState(), Prefs::SaveState::ReadOnly);
    EXPECT_EQ(p.saveProblem(), "cannot save progress: the data folder " + mount.path() + " is read-only");
    EXPECT_FALSE(p.isOpen());
    EXPECT_EQ(countLogged(eng::log::Level::Warn), 1);  // "opened store ... read-only"
    EXPECT_EQ(countLogged(eng::log::Level::Error), 0);
    EXPECT_EQ(p.GetInt("finishnum"), 120);
    EXPECT_EQ(p.GetFloat("banben"), 7.5f);
    EXPECT_EQ(p.GetString("progress"), "EAT,TEA;0R0");
    EXPECT_EQ(p.GetInt("Totalcoin"), 4321);

    // Play goes on in memory.
    p.SetInt("Totalcoin", 5000);
    p.DeleteKey("progress");
    p.endFrame();
    EXPECT_EQ(p.GetInt("Totalcoin"), 5000);
    EXPECT_FALSE(p.HasKey("progress"));
    EXPECT_EQ(p.saveState(), Prefs::SaveState::ReadOnly);
    EXPECT_EQ(countLogged(eng::log::Level::Error), 0);
    p.close();
  }
}

// A read-only folder that holds no store yet: nothing to read, values live in memory, and the
// player is told why.
TEST_F(PrefsReadOnlyTest, NoStoreInAReadOnlyFolder) {
  test_helpers::SmallMount mount(1 << 20);
  if (!mount.skipReason().empty()) GTEST_SKIP() << mount.skipReason();
  ASSERT_TRUE(mount.remountReadOnly());
  Prefs p;
  EXPECT_FALSE(p.open(mount.path() + "/prefs.db"));
  EXPECT_EQ(p.saveState(), Prefs::SaveState::MemoryOnly);
  EXPECT_EQ(p.saveProblem(), "cannot save progress: the data folder " + mount.path() + " is read-only");
  EXPECT_EQ(countLogged(eng::log::Level::Error), 1);
  p.SetInt("k", 3);
  p.endFrame();
  EXPECT_EQ(p.GetInt("k"), 3);
  EXPECT_TRUE(fs::is_empty(mount.path()));
}

// A damaged store on a read-only mount is left where it is (it cannot be moved aside).
TEST_F(PrefsReadOnlyTest, DamagedStoreOnAReadOnlyMountIsLeftAlone) {
  test_helpers::SmallMount mount(1 << 20);
  if (!mount.skipReason().empty()) GTEST_SKIP() << mount.skipReason();
  std::ofstream(mount.path() + "/prefs.db", std::ios::binary) << std::string(8192, '\x5a');
  ASSERT_TRUE(mount.remountReadOnly());
  Prefs p;
  EXPECT_FALSE(p.open(mount.path() + "/prefs.db"));
  EXPECT_EQ(p.saveState(), Prefs::SaveState::MemoryOnly);
  EXPECT_NE(p.saveProblem().find("cannot save progress: the store " + mount.path() + "/prefs.db cannot be opened"),
            std::string::npos)
      << p.saveProblem();
  EXPECT_EQ(countLogged(eng::log::Level::Error), 1);
  EXPECT_EQ(countLogged(eng::log::Level::Warn), 0);  // no "damaged, moved aside"
  p.SetInt("k", 3);
  p.endFrame();
  EXPECT_EQ(p.GetInt("k"), 3);
}

}  // namespace
