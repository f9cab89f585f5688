// A private folder per fuzzing process for targets that need files (a store file, its
// journal): on a memory file system when there is one, named <prefix><pid>, emptied before
// each input, removed at exit; folders of earlier runs whose process is gone (a crash, a
// time-out) are removed at start.
#pragma once
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace wgfuzz {

class WorkFolder {
 public:
  // Call once from LLVMFuzzerInitialize with the target's own prefix ("wg_fuzz_prefs_").
  static void setUp(const char* prefix) {
    prefix_() = prefix;
    removeStale();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(path(), ec);
    });
  }

  // The folder (made on first use); aborts when it cannot be made.
  static const std::filesystem::path& path() {
    static const std::filesystem::path dir = [] {
      std::filesystem::path d = base() / (prefix_() + std::to_string(getpid()));
      std::error_code ec;
      std::filesystem::create_directories(d, ec);
      if (ec) std::abort();
      return d;
    }();
    return dir;
  }

  // Removes everything inside the folder.
  static void empty() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(path(), ec)) std::filesystem::remove_all(e.path(), ec);
  }

 private:
  static std::string& prefix_() {
    static std::string prefix = "wg_fuzz_";
    return prefix;
  }
  static const std::filesystem::path& base() {
    static const std::filesystem::path b =
        std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    return b;
  }
  static void removeStale() {
    std::error_code ec;
    const std::string& prefix = prefix_();
    for (const auto& e : std::filesystem::directory_iterator(base(), ec)) {
      const std::string name = e.path().filename().string();
      if (name.rfind(prefix, 0) != 0) continue;
      const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
      if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) std::filesystem::remove_all(e.path(), ec);
    }
  }
};

}  // namespace wgfuzz
