// One game per data folder: the lock on "wordgame.lock", seen from a second process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/data_dir.h"
#include "tests/helpers/holder_process.h"
#include "tests/helpers/small_mount.h"

namespace fs = std::filesystem;
using plat::DataDir;
using test_helpers::HolderProcess;

namespace {

// Gives each test a folder of its own and keeps the log lines in `logged`. The lock belongs to the
// whole process through DataDir's static functions, not to a fixture object, so whatever a test
// takes has to be given up in TearDown.
class DataDirLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test programs that run side by side out of each
    // other's folders.
    root = fs::temp_directory_path() /
           ("wg_lock_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    eng::log::setQuiet(true);
    // The sink captures `this`, so it has to be taken out again before the fixture object goes
    // away; TearDown does that.
    eng::log::setSink([this](eng::log::Level, std::string_view line) { logged.emplace_back(line); });
  }
  void TearDown() override {
    // Released before the folder is deleted, so that no lock on a removed file is carried into the
    // next test.
    DataDir::releaseLock();
    eng::log::setSink(nullptr);
    eng::log::setQuiet(false);
    fs::remove_all(root);
  }
  bool loggedLineWith(const std::string& part) const {
    for (const auto& l : logged)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  fs::path root;
  std::vector<std::string> logged;
};

// The descriptors of this process that are open on `file`.
std::vector<int> descriptorsOn(const fs::path& file) {
  std::vector<int> out;
  std::error_code ec;
  // Links under /proc/self/fd point at resolved paths, so the file's path is resolved too;
  // otherwise a symbolic link in the temporary folder's path would hide a match.
  const fs::path target = fs::canonical(file, ec);
  for (const auto& e : fs::directory_iterator("/proc/self/fd", ec)) {
    std::error_code ec2;
    if (fs::read_symlink(e.path(), ec2) == target) out.push_back(std::stoi(e.path().filename()));
  }
  return out;
}

TEST_F(DataDirLockTest, AnotherProcessHoldingTheLockIsSeenAndLetGo) {
  ASSERT_TRUE(DataDir::init(root.string()));
  {
    HolderProcess other("folder-lock", root.string());
    ASSERT_TRUE(other.held());
    EXPECT_EQ(DataDir::lock(), DataDir::LockResult::HeldByAnother);
    EXPECT_EQ(DataDir::lock(), DataDir::LockResult::HeldByAnother);  // no change by asking again
    // The message has to name the holder's process id, not this one's.
    EXPECT_TRUE(loggedLineWith("another copy of the game is using the data folder " + root.string() +
                               " (process " + std::to_string(other.pid()) + ")"));
    // The helper's exit code tells how it fared: 0 here, where it held the lock, and 1 below,
    // where it printed "not taken".
    EXPECT_EQ(other.release(), 0);
  }
  // Gone (as it would be after a crash too): the lock is free.
  EXPECT_EQ(DataDir::lock(), DataDir::LockResult::Taken);
  EXPECT_EQ(DataDir::lock(), DataDir::LockResult::Taken);  // taken once, kept
  {
    HolderProcess second("folder-lock", root.string());
    EXPECT_EQ(second.firstLine(), "not taken");
    EXPECT_EQ(second.release(), 1);
  }
  // This process lives on, so the third helper can only succeed if releaseLock itself frees the
  // lock.
  DataDir::releaseLock();
  HolderProcess third("folder-lock", root.string());
  EXPECT_TRUE(third.held());
}

TEST_F(DataDirLockTest, HeldByOneCloseOnExecDescriptorThatReleaseCloses) {
  ASSERT_TRUE(DataDir::init(root.string()));
  ASSERT_EQ(DataDir::lock(), DataDir::LockResult::Taken);
  const fs::path file = root / DataDir::kLockFile;
  ASSERT_TRUE(fs::is_regular_file(file));
  const std::vector<int> fds = descriptorsOn(file);
  ASSERT_EQ(fds.size(), 1u);
  EXPECT_NE(::fcntl(fds[0], F_GETFD) & FD_CLOEXEC, 0);  // a program the game starts gets no copy
  long pid = 0;
  // The lock file starts with its owner's process id in decimal.
  std::ifstream(file) >> pid;
  EXPECT_EQ(pid, ::getpid());
  DataDir::releaseLock();
  EXPECT_TRUE(descriptorsOn(file).empty());
}

TEST_F(DataDirLockTest, AnotherFolderMovesTheLock) {
  const std::string first = (root / "first").string(), second = (root / "second").string();
  ASSERT_TRUE(DataDir::init(first));
  ASSERT_EQ(DataDir::lock(), DataDir::LockResult::Taken);
  // Moving to another folder without calling releaseLock must still free the first one: a process
  // holds one folder at a time. The two helpers below check both sides of this.
  ASSERT_TRUE(DataDir::init(second));
  ASSERT_EQ(DataDir::lock(), DataDir::LockResult::Taken);
  HolderProcess onFirst("folder-lock", first);
  EXPECT_TRUE(onFirst.held());
  HolderProcess onSecond("folder-lock", second);
  EXPECT_EQ(onSecond.firstLine(), "not taken");
}

TEST_F(DataDirLockTest, ReadOnlyFolder) {
  struct Case { const char* name; bool lockFileFromEarlierRun; DataDir::LockResult expect; };
  const Case cases[] = {
      {"no lock file: cannot be made", false, DataDir::LockResult::Unavailable},
      {"lock file of an earlier run: locked all the same", true, DataDir::LockResult::Taken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_helpers::SmallMount mount(1 << 20);
    // GTEST_SKIP leaves the whole test, so the second case is not run either.
    if (!mount.skipReason().empty()) GTEST_SKIP() << mount.skipReason();
    // Written before the remount, since no file can be made afterwards. The temporary stream
    // closes at the end of the statement; a file still open for writing would stop the remount.
    if (c.lockFileFromEarlierRun) std::ofstream(fs::path(mount.path()) / DataDir::kLockFile) << "1\n";
    ASSERT_TRUE(mount.remountReadOnly());
    ASSERT_TRUE(DataDir::init(mount.path()));
    // Drops the first case's message, which would otherwise be found again in the second.
    logged.clear();
    EXPECT_EQ(DataDir::lock(), c.expect);
    EXPECT_EQ(loggedLineWith("cannot make the lock file"), c.expect == DataDir::LockResult::Unavailable);
    if (c.expect == DataDir::LockResult::Taken) {
      HolderProcess other("folder-lock", mount.path());
      EXPECT_EQ(other.firstLine(), "not taken");
    }
    // Closes the descriptor on the mount before `mount` is destroyed at the end of the pass.
    DataDir::releaseLock();
  }
}

}  // namespace
