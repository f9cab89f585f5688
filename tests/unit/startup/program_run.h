// Test helpers that run the game program itself: a fresh temporary folder, the program run
// with arguments (its stdout and stderr kept for the checks and failure messages, the SDL
// drivers set to dummy so no display or sound card is needed), and a small file system of a
// few kilobytes mounted in the folder (root only) to fill a disk on purpose.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace game::test {

namespace fs = std::filesystem;

// A temporary folder, removed with everything in it (after unmounting what is mounted in it).
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "wg_program_XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A tmpfs of `kilobytes` at `where` (made if missing), unmounted again when this goes, also
// when the test fails. mounted() is false when not root or when the mount was refused.
class SmallDisk {
 public:
  SmallDisk(fs::path where, int kilobytes) : where_(std::move(where)) {
    if (::geteuid() != 0) return;
    std::error_code ec;
    fs::create_directories(where_, ec);
    const std::string size = "size=" + std::to_string(kilobytes) + "k";
    mounted_ = ::mount("tmpfs", where_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_ && ::umount(where_.c_str()) != 0) ::umount2(where_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool mounted() const { return mounted_; }
  const fs::path& path() const { return where_; }

  // Fills the disk with one file until at most `leaveBytes` are free.
  void fillLeaving(std::uintmax_t leaveBytes) const {
    const fs::space_info space = fs::space(where_);
    if (space.available <= leaveBytes) return;
    std::ofstream out(where_ / "filler", std::ios::binary);
    const std::string block(1024, '\0');
    for (std::uintmax_t left = space.available - leaveBytes; left >= block.size(); left -= block.size())
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
  }

 private:
  fs::path where_;
  bool mounted_ = false;
};

// The game program's exit status and what it printed.
struct ProgramRun {
  int exitCode = -1;  // -1 when it did not run or did not exit by itself
  std::string output;
  bool said(std::string_view part) const { return output.find(part) != std::string::npos; }
};

// Runs the game program with `args`; its output goes to `logFile`. A run still going after
// `limitSeconds` is killed (a hang then fails the test instead of stalling the suite).
inline ProgramRun runGame(const std::vector<std::string>& args, const fs::path& logFile, int limitSeconds = 240) {
  std::vector<std::string> all{WG_GAME_PROGRAM};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<std::string> env{"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy"};
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("SDL_", 0) != 0) env.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  ProgramRun run;
  pid_t pid = 0;
  const int err = posix_spawn(&pid, WG_GAME_PROGRAM, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) return run;
  int status = 0;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return run;
    if (std::chrono::steady_clock::now() > giveUp) {
      ::kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      status = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::ifstream in(logFile);
  std::stringstream text;
  text << in.rdbuf();
  run.output = text.str();
  if (status != -1 && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

// Names in `folder` that contain `part` (left-over temporary files).
inline std::vector<std::string> filesWith(const fs::path& folder, std::string_view part) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().filename().string().find(part) != std::string::npos) found.push_back(entry.path().filename());
  return found;
}

}  // namespace game::test
