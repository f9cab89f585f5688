// Opens a link (http, https, mailto) with the desktop's opener ("xdg-open"), started with an
// argument list, never through a shell. The opener runs on its own; a detached thread waits
// for it to end, so it never stays behind as a zombie and the game never blocks on it.
#pragma once
#include <string>

#include <sys/types.h>

namespace game {

class DesktopOpener {
 public:
  DesktopOpener() = delete;

  static constexpr const char* kProgram = "xdg-open";

  // Whether `url` is a link the opener may be given (http, https, mailto).
  static bool allowedLink(const std::string& url);
  // Starts the desktop opener on `url`; false (with a log line) for a link of another kind or
  // when the opener cannot be started.
  static bool open(const std::string& url);
  // Shows a folder of the game's own making in the desktop's file manager; false (with a log
  // line) when it is not an existing folder given by its absolute path.
  static bool openFolder(const std::string& folder);
  // Starts `program url` (looked up on PATH) and has it reaped when it ends; the process id
  // goes to *spawned when given. The opener goes through here; tests start another program.
  static bool launch(const std::string& program, const std::string& url, pid_t* spawned = nullptr);
};

}  // namespace game
