/*
 * Finds the game's data folder, turns relative names into full paths inside it, and reads,
 * replaces, deletes and locks files there. The chosen folder is one process-wide string: init()
 * sets it, and path() calls init() itself if that has not happened, so file() and lock() work
 * without set-up. writeAtomic(), read() and remove() take full paths and do not consult that
 * string. The lock state is a second process-wide object with its own mutex, which does not guard
 * the folder string.
 */
#include "platform/data_dir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/log.h"

namespace plat {
namespace {

// Empty means init() has not run yet; path() relies on that.
std::string& folder() {
  static std::string f;
  return f;
}

// Tries XDG_DATA_HOME, then HOME, then the working directory. With only HOME=/home/u set, the
// result is /home/u/.local/share/wordgame.
std::string defaultFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is to be ignored (XDG base directory rules).
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + DataDir::kGameFolder;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') {
    return std::string(home) + "/.local/share/" + DataDir::kGameFolder;
  }
  return std::string("./") + DataDir::kGameFolder;
}

std::string errnoText() { return std::strerror(errno); }

// A rename or unlink changes the folder, not the file, so it is the folder that must be flushed
// for the change to survive a power loss. A bare file name has no parent part and stands for ".".
bool fsyncDirOf(const std::string& path) {
  const std::string dir = std::filesystem::path(path).parent_path().string();
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

bool DataDir::init(const std::string& overridePath) {
  std::string chosen = overridePath.empty() ? defaultFolder() : overridePath;
  while (chosen.size() > 1 && chosen.back() == '/') chosen.pop_back();
  std::error_code ec;
  std::filesystem::create_directories(chosen, ec);
  if (ec || !std::filesystem::is_directory(chosen, ec)) {
    eng::log::error("data folder " + chosen + " cannot be created: " + ec.message());
    // Stored even on failure, so that path() does not find an empty string and switch to the
    // default folder.
    folder() = chosen;
    return false;
  }
  folder() = chosen;
  return true;
}

// The reference is to the shared string itself, so a later init() changes what a holder of it
// sees.
const std::string& DataDir::path() {
  if (folder().empty()) init();
  return folder();
}

std::optional<std::string> DataDir::file(std::string_view name) {
  if (!name.empty() && name.front() == '/') name.remove_prefix(1);
  // One leading slash was dropped above, so "//x" still starts with one and is refused. A NUL
  // would cut the path short once it is passed on as a C string.
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  // Every part must be a plain name: no "..", no ".", no empty part ("a//b"), no backslash.
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = name.find('/', start);
    const std::string_view part = name.substr(start, slash == std::string_view::npos
                                                         ? std::string_view::npos
                                                         : slash - start);
    // A trailing slash is caught here too: for "a/" the second round starts at 2, the end of the
    // text, and gets an empty part.
    if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos) {
      return std::nullopt;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return path() + "/" + std::string(name);
}

bool DataDir::writeAtomic(const std::string& fullPath, std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  // Process id and counter keep two writers of the same target from sharing a temporary file:
  // process 4120 uses ".tmp-4120-0", then ".tmp-4120-1".
  const std::string tmp = fullPath + ".tmp-" + std::to_string(::getpid()) + "-" +
                          std::to_string(counter.fetch_add(1));
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    eng::log::error("cannot write " + fullPath + ": " + errnoText());
    return false;
  }
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  bool ok = true;
  // write() may take only part of the data: if 4096 of 10000 bytes go out, the next round offers
  // the remaining 5904. Empty input skips the loop and gives an empty file.
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // Must come before the rename; otherwise a crash could leave the new name pointing at contents
  // that never reached the disk.
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (!ok || ::rename(tmp.c_str(), fullPath.c_str()) != 0) {
    eng::log::error("cannot write " + fullPath + ": " + errnoText());
    ::unlink(tmp.c_str());
    return false;
  }
  // The new file is already in place here, so a failed flush is only logged and the write still
  // counts as done.
  if (!fsyncDirOf(fullPath)) {
    eng::log::warn("cannot flush the folder of " + fullPath + ": " + errnoText());
  }
  return true;
}

std::optional<std::string> DataDir::read(const std::string& fullPath) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(fullPath, ec)) return std::nullopt;
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  // For an empty file this sets the fail bit of ss, which is not looked at, so the caller gets an
  // empty string and not nullopt.
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

bool DataDir::remove(const std::string& fullPath) {
  if (::unlink(fullPath.c_str()) == 0) {
    fsyncDirOf(fullPath);
    return true;
  }
  // errno still comes from unlink() here, as the flush runs only on the success path.
  return errno == ENOENT;
}

namespace {

// The descriptor that holds the data-folder lock (-1: not held) and the file it locks.
struct HeldLock {
  // Guards fd and file against other threads of this process; other processes are kept out by
  // flock().
  std::mutex mutex;
  int fd = -1;
  std::string file;
};

HeldLock& heldLock() {
  static HeldLock held;
  return held;
}

// The process id written into the lock file by the copy that holds it; 0 when unknown.
long lockHolder(int fd) {
  char buf[32] = {};
  // Reads at most 31 bytes, so the zero-filled buffer stays terminated. An empty file, as when the
  // holder has locked it but not yet written its id, gives 0.
  const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return 0;
  char* end = nullptr;
  const long pid = std::strtol(buf, &end, 10);
  return pid > 0 ? pid : 0;
}

}  // namespace

DataDir::LockResult DataDir::lock() {
  HeldLock& held = heldLock();
  std::lock_guard guard(held.mutex);
  const std::string file = path() + "/" + kLockFile;
  // flock() belongs to the open file, not the process: locking again through a new descriptor
  // would clash with our own lock and look like another copy.
  if (held.fd >= 0) {
    if (held.file == file) return LockResult::Taken;
    ::close(held.fd);  // the folder changed: the old one is let go
    held.fd = -1;
  }
  bool writable = true;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    // A read-only folder may still hold the lock file of an earlier run; a lock on it keeps
    // two copies apart just as well (flock needs no write access).
    const int createError = errno;
    // No O_CREAT this time: only a file that already exists will do. The first errno was saved
    // because this call may overwrite it.
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      eng::log::warn("data", "cannot make the lock file " + file + " (" +
                                 std::strerror(createError) +
                                 "); going on without the one-copy lock");
      return LockResult::Unavailable;
    }
    writable = false;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved before lockHolder() and close() can change errno.
    const int lockError = errno;
    if (lockError == EWOULDBLOCK) {
      const long pid = lockHolder(fd);
      ::close(fd);
      eng::log::warn("data", "another copy of the game is using the data folder " + path() +
                                 (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string()));
      return LockResult::HeldByAnother;
    }
    ::close(fd);
    eng::log::warn("data", "cannot lock " + file + " (" + std::strerror(lockError) +
                               "); going on without the one-copy lock");
    return LockResult::Unavailable;
  }
  if (writable) {
    // Who holds it, for the message of a second copy. Not needed for the lock itself.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // A failure costs only the number in another copy's message; the lock is already held and
    // stays so.
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
      eng::log::info("data", "cannot write the process id into " + file);
    }
  }
  held.fd = fd;
  held.file = file;
  return LockResult::Taken;
}

// The lock file and the id in it stay on disk. That does not block a later lock(), which goes by
// flock() and not by the contents.
void DataDir::releaseLock() {
  HeldLock& held = heldLock();
  std::lock_guard guard(held.mutex);
  if (held.fd < 0) return;
  ::close(held.fd);  // closing the only descriptor of the open file drops the lock
  held.fd = -1;
  held.file.clear();
}

}  // namespace plat
