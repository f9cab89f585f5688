// Runs tests/helpers/store_holder as "another copy of the game" holding a lock, for as long as
// the object lives (or until release()): the helper lets go when its input is closed.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace test_helpers {

class HolderProcess {
 public:
  // mode: "folder-lock", "write-lock" or "read-lock" (see store_holder.cpp).
  HolderProcess(const std::string& mode, const std::string& target) {
    // Close-on-exec, so that a second helper does not keep the first one's input open.
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
      ::close(in[0]);
      ::close(in[1]);
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    const std::string program = std::string(WG_HELPER_DIR) + "/store_holder";
    std::string arg0 = program, arg1 = mode, arg2 = target;
    char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
  }
  ~HolderProcess() {
    release();
    if (fromChild_ >= 0) ::close(fromChild_);
  }
  HolderProcess(const HolderProcess&) = delete;
  HolderProcess& operator=(const HolderProcess&) = delete;

  // The helper's first line: "held" once it holds the lock ("" when it ended, or said nothing
  // for a long while, which only a broken helper does).
  std::string firstLine() {
    std::string line;
    char c;
    while (fromChild_ >= 0) {
      pollfd p{fromChild_, POLLIN, 0};
      if (::poll(&p, 1, 30000) <= 0 || ::read(fromChild_, &c, 1) != 1 || c == '\n') break;
      line += c;
    }
    return line;
  }
  bool held() { return firstLine() == "held"; }

  // Lets go of the lock and waits for the helper to end; its exit status (-1 when it did not
  // exit by itself or was never started).
  int release() {
    if (pid_ <= 0) return -1;
    if (toChild_ >= 0) ::close(toChild_);
    toChild_ = -1;
    int status = 0;
    const bool ended = ::waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
};

}  // namespace test_helpers
