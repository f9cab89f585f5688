/*
 * Starts a program with its standard output on a pipe and hands that output to a callback line by
 * line, each with the time since the start. The constructor spawns the child, readLines() may then
 * be called repeatedly, and wait() or kill() collects the exit status. Unread text stays buffered
 * between calls, and the destructor kills a child nobody has waited for.
 */
#include "bench/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

extern char** environ;

namespace bench {

double nowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                           bool keepStderr) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  if (!keepStderr) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> env;
  for (char** entry = environ; *entry; ++entry) env.emplace_back(*entry);
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  // The pointers are gathered once env is complete, since a growing vector may move its strings.
  std::vector<char*> cargv, cenv;
  for (const auto& item : argv) cargv.push_back(const_cast<char*>(item.c_str()));
  cargv.push_back(nullptr);
  for (const auto& item : env) cenv.push_back(const_cast<char*>(item.c_str()));
  cenv.push_back(nullptr);
  startMs_ = nowMs();
  pid_t child = -1;
  // No PATH search is made. On failure pid_ stays -1 and started() is false.
  if (posix_spawn(&child, cargv[0], &actions, nullptr, cargv.data(), cenv.data()) == 0) pid_ = child;
  posix_spawn_file_actions_destroy(&actions);
  // While this end stayed open here, the reader would never see the end of the output.
  close(pipeEnds[1]);
  out_ = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !reaped_) kill();
  if (out_ >= 0) close(out_);
}

bool ChildProcess::readLines(const std::function<bool(const std::string&, double)>& onLine, double timeoutMs) {
  if (out_ < 0) return false;
  const double end = nowMs() + timeoutMs;
  char buffer[4096];
  for (;;) {
    for (auto newline = pending_.find('\n'); newline != std::string::npos; newline = pending_.find('\n')) {
      std::string line = pending_.substr(0, newline);
      pending_.erase(0, newline + 1);
      if (!onLine(line, nowMs() - startMs_)) return true;
    }
    const double remaining = end - nowMs();
    if (remaining <= 0) return false;
    pollfd pollEntry{out_, POLLIN, 0};
    // Rounds up, so a remainder below 1 ms doesn't become a zero timeout and a busy loop.
    int ready = poll(&pollEntry, 1, static_cast<int>(remaining) + 1);
    if (ready < 0) return false;
    if (ready == 0) continue;
    ssize_t count = read(out_, buffer, sizeof buffer);
    // A last line without a newline is not passed on.
    if (count <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(count));
  }
}

int ChildProcess::wait() {
  if (pid_ <= 0) return -1;
  if (!reaped_) {
    int status = 0;
    if (waitpid(pid_, &status, 0) == pid_) status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Once reaped, the pid may belong to another process, so kill() checks this flag first.
    reaped_ = true;
  }
  return status_;
}

void ChildProcess::kill() {
  if (pid_ <= 0 || reaped_) return;
  ::kill(pid_, SIGKILL);
  wait();
}

long ChildProcess::statusKb(const std::string& field) const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

}  // namespace bench
