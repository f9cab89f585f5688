#include "core/desktop_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/log.h"

extern char** environ;

namespace game {

bool DesktopOpener::allowedLink(const std::string& url) {
  for (const char* s : {"http://", "https://", "mailto:"})
    if (url.rfind(s, 0) == 0) return true;
  return false;
}

bool DesktopOpener::open(const std::string& url) {
  if (!allowedLink(url)) {
    eng::log::warn("state", "refusing to open a link that is not http, https or mailto");
    return false;
  }
  return launch(kProgram, url);
}

bool DesktopOpener::openFolder(const std::string& folder) {
  std::error_code ec;
  if (folder.empty() || folder.front() != '/' || !std::filesystem::is_directory(folder, ec)) {
    eng::log::warn("state", "not a folder to show: " + folder);
    return false;
  }
  // A path that begins with "/" cannot be taken for an option of the opener.
  return launch(kProgram, folder);
}

bool DesktopOpener::launch(const std::string& program, const std::string& url, pid_t* spawned) {
  std::string prog = program;
  std::string arg = url;
  std::vector<char*> argv{prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    eng::log::warn("state", "could not start the desktop opener (" + program + "): " + std::strerror(rc));
    return false;
  }
  if (spawned) *spawned = pid;
  // The opener hands the link on and ends soon, but how soon is up to the desktop: waiting
  // for it here would stall a frame, so a thread of its own waits and reaps it.
  try {
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error& e) {
    // No thread to spare: reap it now if it already ended (it may stay a zombie until exit).
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    eng::log::warn("state", std::string("the desktop opener cannot be waited for: ") + e.what());
  }
  return true;
}

}  // namespace game
