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

  // One game per data folder: an exclusive lock on the file "wordgame.lock" in the folder,
  // held until releaseLock() or the end of the process. HeldByAnother: another running copy
  // holds it. Unavailable: the lock file cannot be made (a read-only folder); the caller goes
  // on without the lock.
  enum class LockResult { Taken, HeldByAnother, Unavailable };
  static LockResult lock();
  static void releaseLock();
};

}  // namespace plat
