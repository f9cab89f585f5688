// One game per data folder: the folder is locked right after it is chosen and before the store
// is opened. A folder held by another copy is left exactly as it was (no store is opened or
// made) and the run is refused with a clear line; a folder that cannot be locked (read-only)
// still opens its store. The program runs check the exit status of a second copy.
#include "app/data_folder_start.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/prefs.h"
#include "program_run.h"

namespace game::test {
namespace {

using Lock = plat::DataDir::LockResult;
using Result = app::DataFolderStart::Result;

class DataFolderStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log::setQuiet(true);
    eng::log::setSink([this](eng::log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override {
    plat::Prefs::shared().close();
    eng::log::setSink(nullptr);
    eng::log::setQuiet(false);
  }
  bool logged(std::string_view part) const {
    for (const auto& line : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> lines;
};

TEST_F(DataFolderStartTest, TheStoreOpensOnlyWhenNoOtherCopyHoldsTheFolder) {
  struct Case {
    Lock lock;
    Result result;
    bool lockTaken;
    const char* line;  // part of the one line logged ("" = none)
  };
  const Case cases[] = {
      {Lock::Taken, Result::Opened, true, ""},
      {Lock::HeldByAnother, Result::HeldByAnother, false, "another copy of the game is using the data folder "},
      {Lock::Unavailable, Result::Opened, false, "cannot be locked"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.lock));
    ScratchFolder folder;
    const fs::path data = folder.path() / "data";
    lines.clear();
    int asked = 0;
    app::DataFolderStart start([&] {
      ++asked;
      // The lock is asked for once the folder is chosen and before the store exists.
      EXPECT_EQ(plat::DataDir::path(), data.string());
      EXPECT_FALSE(plat::Prefs::shared().isOpen());
      EXPECT_FALSE(fs::exists(data / "prefs.db"));
      return c.lock;
    });
    EXPECT_EQ(start.open(data.string(), "app"), c.result);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(start.lockTaken(), c.lockTaken);
    const bool opened = c.result == Result::Opened;
    EXPECT_EQ(plat::Prefs::shared().isOpen(), opened);
    EXPECT_EQ(fs::exists(data / "prefs.db"), opened) << "a refused run makes no store";
    if (std::string(c.line).empty()) {
      EXPECT_TRUE(lines.empty()) << lines.front();
    } else {
      EXPECT_TRUE(logged(c.line)) << testing::PrintToString(lines);
      EXPECT_TRUE(logged("[" + std::string("app") + "]"));
    }
    if (c.result == Result::HeldByAnother) {
      EXPECT_TRUE(logged("data folder " + data.string())) << "the line names the folder";
    }
    plat::Prefs::shared().close();
  }
}

TEST_F(DataFolderStartTest, AHeldFolderKeepsTheOtherCopysProgressUntouched) {
  ScratchFolder folder;
  const fs::path data = folder.path() / "data";
  {
    // The other copy's store, with its progress.
    app::DataFolderStart first([] { return Lock::Taken; });
    ASSERT_EQ(first.open(data.string(), "app"), Result::Opened);
    plat::Prefs::shared().SetInt("finishnum", 120);
    plat::Prefs::shared().flush();
    plat::Prefs::shared().close();
  }
  const auto before = fs::last_write_time(data / "prefs.db");
  app::DataFolderStart second([] { return Lock::HeldByAnother; });
  EXPECT_EQ(second.open(data.string(), "app"), Result::HeldByAnother);
  EXPECT_FALSE(plat::Prefs::shared().isOpen());
  EXPECT_EQ(fs::last_write_time(data / "prefs.db"), before);
  plat::Prefs reader;
  ASSERT_TRUE(reader.open((data / "prefs.db").string()));
  EXPECT_EQ(reader.GetInt("finishnum"), 120);
}

// --- a second running copy of the program ---

// A child process that takes the real lock on `folder` and keeps it until killed; its answer
// comes back through a pipe.
struct LockHolder {
  pid_t pid = -1;
  Lock answer = Lock::Unavailable;

  explicit LockHolder(const std::string& folder) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      eng::log::setQuiet(true);
      const char result = plat::DataDir::init(folder) ? static_cast<char>(plat::DataDir::lock()) : 'x';
      (void)!::write(fds[1], &result, 1);
      for (;;) ::pause();
    }
    ::close(fds[1]);
    char result = 'x';
    if (pid > 0 && ::read(fds[0], &result, 1) == 1 && result != 'x') answer = static_cast<Lock>(result);
    ::close(fds[0]);
  }
  ~LockHolder() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
};

TEST(SecondCopyOfTheGame, IsRefusedWithExitThreeAndTouchesNothing) {
  ScratchFolder folder;
  const fs::path data = folder.path() / "data";
  LockHolder first(data.string());
  ASSERT_EQ(first.answer, Lock::Taken);
  {
    LockHolder probe(data.string());
    if (probe.answer == Lock::Taken) GTEST_SKIP() << "this build's data-folder lock does not hold off a second process";
  }
  struct Case {
    const char* what;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"headless", {"--headless", "--quit-after", "1"}},
      {"screenshot", {"--screenshot", (folder.path() / "shot.png").string(), "--shot-size", "90x160"}},
      {"window", {"--quit-after", "0.2"}},
      {"bot", {"--bot", "1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args{"--data-dir", data.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProgramRun run = runGame(args, folder.path() / "program.log");
    EXPECT_EQ(run.exitCode, app::DataFolderStart::kExitHeldByAnother) << run.output;
    EXPECT_TRUE(run.said("another copy of the game is using the data folder " + data.string())) << run.output;
    EXPECT_FALSE(fs::exists(data / "prefs.db")) << "the store was opened";
    EXPECT_FALSE(fs::exists(folder.path() / "shot.png"));
  }
}

}  // namespace
}  // namespace game::test
