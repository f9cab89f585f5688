// Commits that cannot go through: another process holding the store's write lock, a full
// disk. Nothing queued may be dropped, and saving must resume by itself.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "store_folder_test_base.h"
#include "platform/prefs.h"
#include "tests/helpers/holder_process.h"
#include "tests/helpers/small_mount.h"

namespace fs = std::filesystem;
using plat::Prefs;
using test_helpers::HolderProcess;

namespace {

class PrefsSaveFailureTest : public test_helpers::StoreFolderTest {
 protected:
};

// The string values a second connection reads from the file (committed data only).
std::vector<std::pair<std::string, std::string>> committedStrings(const std::string& file) {
  std::vector<std::pair<std::string, std::string>> out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, sval FROM kv WHERE type = 2 ORDER BY key", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
      out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                       reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

TEST_F(PrefsSaveFailureTest, WriteLockOfAnotherProcessHoldsTheFramesInMemoryUntilItGoes) {
  const std::string file = (dir / "prefs.db").string();
  Prefs p;
  ASSERT_TRUE(p.open(file));
  p.SetString("before", "saved");
  p.SetString("gone", "soon deleted");
  p.endFrame();
  ASSERT_EQ(p.saveState(), Prefs::SaveState::Saving);

  HolderProcess other("write-lock", file);
  ASSERT_TRUE(other.held());
  // Many frames while the lock is held. Were a commit to wait for the lock (the old 2 s busy
  // time-out), these frames alone would outlast the test's time limit.
  for (int frame = 1; frame <= 200; ++frame) {
    p.SetInt("coins", frame);                            // the same key every frame: last wins
    p.SetString("level" + std::to_string(frame % 5), "frame " + std::to_string(frame));
    if (frame == 100) p.DeleteKey("gone");
    p.endFrame();
    ASSERT_EQ(p.saveState(), Prefs::SaveState::Failing) << "frame " << frame;
  }
  EXPECT_EQ(p.saveProblem(),
            "cannot save progress: another program holds a lock on the store (kept in memory, trying again)");
  EXPECT_EQ(p.pendingWrites(), 7u);  // coins, level0..4, the delete
  EXPECT_EQ(p.GetInt("coins"), 200);
  EXPECT_FALSE(p.HasKey("gone"));
  // Nothing of it reached the file yet.
  EXPECT_EQ(committedStrings(file),
            (std::vector<std::pair<std::string, std::string>>{{"before", "saved"}, {"gone", "soon deleted"}}));
  EXPECT_EQ(linesWith(eng::log::Level::Error, "cannot save to " + file), 1);

  EXPECT_EQ(other.release(), 0);
  p.endFrame();  // a frame without writes of its own commits what was held
  EXPECT_EQ(p.saveState(), Prefs::SaveState::Saving);
  EXPECT_EQ(p.saveProblem(), "");
  EXPECT_EQ(p.pendingWrites(), 0u);
  EXPECT_EQ(linesWith(eng::log::Level::Info, "works again"), 1);
  EXPECT_EQ(linesWith(eng::log::Level::Error, "cannot save"), 1);
  p.close();

  ASSERT_TRUE(p.open(file));
  EXPECT_EQ(p.GetInt("coins"), 200);
  EXPECT_EQ(p.GetString("before"), "saved");
  EXPECT_FALSE(p.HasKey("gone"));
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(p.GetString("level" + std::to_string(k)), "frame " + std::to_string(k == 0 ? 200 : 195 + k));
  }
}

// Frames much larger than the log's limit: the log is folded back after each commit and never
// keeps more than the limit and one frame (SQLite's default would let it reach about 4 MB).
TEST_F(PrefsSaveFailureTest, WriteAheadLogStaysBounded) {
  const std::string file = (dir / "prefs.db").string();
  const std::size_t frameBytes = 96 << 10;
  Prefs p;
  ASSERT_TRUE(p.open(file));
  long long largest = 0;
  for (int frame = 0; frame < 40; ++frame) {
    p.SetString("blob" + std::to_string(frame), std::string(frameBytes, static_cast<char>('a' + frame % 26)));
    p.endFrame();
    ASSERT_EQ(p.saveState(), Prefs::SaveState::Saving);
    std::error_code ec;
    largest = std::max<long long>(largest, static_cast<long long>(fs::file_size(file + "-wal", ec)));
  }
  EXPECT_GT(largest, 0);
  EXPECT_LE(largest, Prefs::kWalLimitBytes + 2 * static_cast<long long>(frameBytes));
  p.close();
  ASSERT_TRUE(p.open(file));
  EXPECT_EQ(p.GetString("blob39"), std::string(frameBytes, static_cast<char>('a' + 39 % 26)));
}

// A reader that keeps its snapshot stops the log from being folded back; once it is gone the
// next commit folds it back, without waiting for it meanwhile.
TEST_F(PrefsSaveFailureTest, LogIsFoldedBackOnceAReaderLetsGo) {
  const std::string file = (dir / "prefs.db").string();
  Prefs p;
  ASSERT_TRUE(p.open(file));
  p.SetInt("start", 1);
  p.endFrame();
  const std::size_t frameBytes = 128 << 10;
  {
    HolderProcess reader("read-lock", file);
    ASSERT_TRUE(reader.held());
    for (int frame = 0; frame < 16; ++frame) {
      p.SetString("blob" + std::to_string(frame), std::string(frameBytes, 'r'));
      p.endFrame();
      ASSERT_EQ(p.saveState(), Prefs::SaveState::Saving);
    }
    EXPECT_GT(static_cast<long long>(fs::file_size(file + "-wal")), Prefs::kWalLimitBytes);
    EXPECT_EQ(reader.release(), 0);
  }
  p.SetInt("after", 1);
  p.endFrame();
  EXPECT_LE(static_cast<long long>(fs::file_size(file + "-wal")), Prefs::kWalLimitBytes);
}

// A small file system filled up: the commit fails, everything is kept; space comes back, the
// next frame writes everything held, and a reopened store shows it.
TEST_F(PrefsSaveFailureTest, FullDiskKeepsTheFramesAndSavingResumesWhenSpaceComesBack) {
  test_helpers::SmallMount mount(4 << 20);
  if (!mount.skipReason().empty()) GTEST_SKIP() << mount.skipReason();
  const std::string file = mount.path() + "/prefs.db";
  const std::string filler = mount.path() + "/filler";
  {
    Prefs p;
    ASSERT_TRUE(p.open(file));
    p.SetInt("coins", 10);
    p.SetString("progress", "level 3");
    p.endFrame();
    ASSERT_EQ(p.saveState(), Prefs::SaveState::Saving);
    {
      std::ofstream fill(filler, std::ios::binary);
      const std::string chunk(4096, 'f');
      while (fill.write(chunk.data(), static_cast<std::streamsize>(chunk.size())) && fill.flush()) {
      }
    }
    const std::string big(512 << 10, 'b');  // more than any free space left in the log
    for (int frame = 1; frame <= 5; ++frame) {
      p.SetInt("coins", 10 + frame);
      p.SetString("big", big + std::to_string(frame));
      p.endFrame();
      ASSERT_EQ(p.saveState(), Prefs::SaveState::Failing) << "frame " << frame;
    }
    EXPECT_EQ(p.saveProblem(), "cannot save progress: the disk is full (kept in memory, trying again)");
    EXPECT_EQ(p.GetInt("coins"), 15);
    EXPECT_EQ(p.pendingWrites(), 2u);
    EXPECT_EQ(linesWith(eng::log::Level::Error, "cannot save"), 1);

    ASSERT_TRUE(fs::remove(filler));
    p.endFrame();
    EXPECT_EQ(p.saveState(), Prefs::SaveState::Saving);
    EXPECT_EQ(p.pendingWrites(), 0u);
    EXPECT_EQ(linesWith(eng::log::Level::Info, "works again"), 1);
    EXPECT_TRUE(p.integrityOk());
  }
  Prefs reopened;
  ASSERT_TRUE(reopened.open(file));
  EXPECT_EQ(reopened.GetInt("coins"), 15);
  EXPECT_EQ(reopened.GetString("progress"), "level 3");
  EXPECT_EQ(reopened.GetString("big"), std::string(512 << 10, 'b') + "5");
  EXPECT_TRUE(reopened.integrityOk());
}

}  // namespace
