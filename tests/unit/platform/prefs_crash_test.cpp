// Kills a program that keeps writing preference frames at random moments and checks after
// each kill that the store is intact and holds exactly one whole, committed frame.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/log.h"
#include "platform/prefs.h"
#include "tests/helpers/prefs_crash_frame.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Starts the writer with its stdout on a pipe; returns the pid (or -1) and the pipe's read end.
pid_t startWriter(const std::string& store, int& readFd) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  const std::string program = std::string(WG_HELPER_DIR) + "/prefs_crash_writer";
  std::string arg0 = program, arg1 = store;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    return -1;
  }
  readFd = fds[0];
  return pid;
}

// Collects what the writer prints; the last complete line is the last committed counter.
struct WriterOutput {
  int fd = -1;
  std::string text;

  // Reads until the first complete line arrived; false when the writer ended or printed
  // nothing within the time limit.
  bool waitForFirstCommit(int limitMs) {
    while (text.find('\n') == std::string::npos) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, limitMs) <= 0) return false;
      char buf[4096];
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) return false;
      text.append(buf, static_cast<std::size_t>(n));
    }
    return true;
  }
  // Reads the rest (after the writer is gone) and returns the last committed counter.
  int lastReported() {
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    const std::size_t end = text.rfind('\n');
    if (end == std::string::npos) return 0;
    const std::size_t start = end == 0 ? std::string::npos : text.rfind('\n', end - 1);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    return std::stoi(text.substr(from, end - from));
  }
};

TEST(PrefsCrash, KillAtRandomMomentsLosesAtMostTheOpenFrame) {
  const fs::path dir = fs::temp_directory_path() / ("wg_prefs_crash_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string store = (dir / "prefs.db").string();
  ASSERT_TRUE(fs::exists(std::string(WG_HELPER_DIR) + "/prefs_crash_writer"));

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("random seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayMs(5, 60);
  eng::log::setQuiet(true);
  int previous = 0;
  int runsWithProgress = 0;
  for (int run = 0; run < 40; ++run) {
    WriterOutput out;
    const pid_t pid = startWriter(store, out.fd);
    ASSERT_GT(pid, 0);
    // Even runs kill at any moment from the start (also while the store is being opened);
    // odd runs first wait until a frame was committed, so the kill lands among frames.
    if (run % 2 == 1) {
      if (!out.waitForFirstCommit(20000)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        FAIL() << "run " << run << ": the writer committed nothing";
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // Killed, not ended by itself (an early exit would mean the writer failed).
    ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run << " exit status " << status;
    const int reported = out.lastReported();

    plat::Prefs prefs;
    ASSERT_TRUE(prefs.open(store)) << "run " << run;
    ASSERT_TRUE(prefs.integrityOk()) << "run " << run;
    const int n = prefs.GetInt("n");
    // Everything reported as committed is there; at most the frame in flight is missing.
    EXPECT_GE(n, reported) << "run " << run;
    EXPECT_GE(n, previous) << "run " << run;
    if (n > 0) {
      EXPECT_EQ(prefs.GetString("word"), crash_frame::wordOf(n)) << "run " << run;
      EXPECT_EQ(prefs.GetString("blob"), crash_frame::blobOf(n)) << "run " << run;
      EXPECT_EQ(prefs.GetFloat("half"), crash_frame::halfOf(n)) << "run " << run;
      EXPECT_EQ(prefs.GetInt("check"), crash_frame::checkOf(n)) << "run " << run;
      EXPECT_EQ(prefs.HasKey("even"), n % 2 == 0) << "run " << run;
      if (n % 2 == 0) {
        EXPECT_EQ(prefs.GetInt("even"), n) << "run " << run;
      }
    }
    runsWithProgress += n > previous;
    previous = n;
    prefs.close();
    // No store file was ever found damaged and moved aside.
    for (const auto& e : fs::directory_iterator(dir)) {
      EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos);
    }
  }
  eng::log::setQuiet(false);
  // Every odd run committed at least one frame before it was killed.
  EXPECT_GE(runsWithProgress, 20) << "final counter " << previous;
  fs::remove_all(dir);
}

}  // namespace
