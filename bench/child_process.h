// A program started by the benchmarks: its standard output is read line by line, each line
// stamped with the wall time since the start, so a measurement can stop at a line the child
// prints (and read the child's /proc entry while it runs).
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace bench {

class ChildProcess {
 public:
  // Starts `argv` (argv[0] is the program's path) with `extraEnv` ("NAME=value") added to this
  // process's environment; stderr goes to /dev/null unless `keepStderr`.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {},
               bool keepStderr = false);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Reads lines until onLine returns false, the output ends or `timeoutMs` passes; onLine gets
  // the line and the milliseconds since the start. False on timeout or end of output.
  bool readLines(const std::function<bool(const std::string&, double)>& onLine, double timeoutMs);
  // Waits for the child to end; its exit status (-1 when killed by a signal).
  int wait();
  // Sends SIGKILL and reaps the child.
  void kill();

  // A field of /proc/<pid>/status in kB ("VmRSS", "VmHWM"), -1 when unreadable.
  long statusKb(const std::string& field) const;

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_;
  double startMs_ = 0;
  bool reaped_ = false;
  int status_ = -1;
};

// Milliseconds on the monotonic clock.
double nowMs();

}  // namespace bench
