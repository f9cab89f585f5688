// The per-user data folder: $XDG_DATA_HOME/<game> (else ~/.local/share/<game>), or the folder
// given with --data-dir. Files in it are written atomically: a temporary file in the same
// folder, flushed, then renamed over the target.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// Where the game keeps its per-user files, and how it reads and writes them safely.
class DataDir {
 public:
  static constexpr const char* kGameFolder = "wordgame";
  // Chooses the folder (creating it); empty = the XDG default. False (with a log line) when
  // the folder cannot be created; path() is still the chosen folder. path() before init()
  // initialises with the default.
  static bool init(const std::string& overridePath = {});
  static const std::string& path();
  // Full path of a file in the data folder. The name must be a plain relative name
  // (no "..", no absolute path); a leading "/" as in "/CalendarJson" is accepted and dropped.
  static std::optional<std::string> file(std::string_view name);

  // Writes a temporary file beside the target, flushes it to disk, renames it over the
  // target and flushes the folder: a reader sees the old file or the new one, never a part.
  static bool writeAtomic(const std::string& fullPath, std::string_view bytes);
  // Whole file; nullopt when it is missing, not a regular file or unreadable.
  static std::optional<std::string> read(const std::string& fullPath);
  // True when the file is gone afterwards (also when it never existed).
  static bool remove(const std::string& fullPath);

  // One game per data folder: an exclusive, non-blocking flock() on the file "wordgame.lock"
  // in the folder (path()), held by an open descriptor (close-on-exec, so a program the game
  // starts does not inherit it) until releaseLock() or the end of the process; the kernel
  // drops it when the process dies, however it dies. The holder writes its process id into
  // the file. Taken: this process holds it now (also when it already did). HeldByAnother:
  // another running process holds it (logged with its process id); the caller must not touch
  // the store. Unavailable: the lock file can neither be made nor opened (a read-only folder
  // without one) or the file system refuses locks (logged); the caller goes on without the
  // lock. On a read-only folder that still has the file of an earlier run, the lock is taken
  // on that file. After init() with another folder, lock() lets the old folder's lock go.
  static constexpr const char* kLockFile = "wordgame.lock";
  enum class LockResult { Taken, HeldByAnother, Unavailable };
  static LockResult lock();
  static void releaseLock();
};

}  // namespace plat
