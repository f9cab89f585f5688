// The preference store: int, float and string values by key, on SQLite in the data folder.
// Reads come from an in-memory copy; writes are queued and committed together, in one
// transaction, at the end of every frame (the engine calls endFrame()) and at every flush().
// A crash therefore loses at most the current frame's writes and never corrupts the store.
// Missing keys read as 0, 0.0 or "", and so does a key read with another type than it was
// stored with. Only bound parameters reach SQL. Safe to call from any thread.
// A store file that is corrupt is moved aside ("prefs.db.corrupt-<time>") with a log line and
// a new store is started.
//
// Saving never waits: a commit does not wait for a lock another process holds (no busy
// time-out). A commit that cannot take the lock, or fails (disk full, I/O error), keeps every
// queued write in memory (later writes of a key still replace earlier ones, reads see them)
// and is tried again at the next commit point; saveState() is then Failing and saveProblem()
// says why. One log line when saving starts failing, one when it works again. The
// write-ahead log is kept small (journal_size_limit, a low autocheckpoint, and a TRUNCATE
// checkpoint after a commit that left it over kWalLimitBytes), so a full disk costs at most
// the frames that could not be saved, and saving resumes by itself when space comes back.
// Only close() waits (up to 2 s) for a lock, so that the last frame is not lost at exit.
//
// A store that can be read but not written (a read-only mount, a folder or file this user may
// not write) is opened read-only: every value is loaded (also what a write-ahead log left by
// an earlier run holds; when SQLite cannot read that in place, a private copy in the temporary
// folder is read), saveState() is ReadOnly, and writes then stay in memory and never touch
// the file. Nothing is moved aside there, even when the file is damaged. A store SQLite will
// not write although its folder and file may be written (a header asking for a newer SQLite)
// is read, moved aside like a damaged one, and its values carried into a new store.
//
// Loading is guarded against values no game wrote: an integer outside the int range is
// clamped to it, a float that is not a number or infinite reads as 0 (one past the float
// range as the largest float), a string longer than kMaxStringBytes, a key longer than
// kMaxKeyBytes, and strings beyond kMaxLoadedBytes in all are left out (the key reads as
// absent); one log line per key, and the file is not changed. SetString() refuses a value
// longer than kMaxStringBytes with a log line and keeps the old one.
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <optional>
#include <variant>

namespace plat {

// The key-value preference store (see above); Prefs::shared() is the game's instance.
class Prefs {
 public:
  using Value = std::variant<int, float, std::string>;

  // Longest string value loaded or accepted by SetString() (far above any real value).
  static constexpr std::size_t kMaxStringBytes = std::size_t{4} << 20;
  // Longest key loaded from the file.
  static constexpr std::size_t kMaxKeyBytes = std::size_t{64} << 10;
  // Most key and string bytes loaded from the file in all.
  static constexpr std::size_t kMaxLoadedBytes = std::size_t{64} << 20;
  // Size of the write-ahead log above which a commit folds it back into the store.
  static constexpr long long kWalLimitBytes = 1LL << 20;

  // Opens (or creates) the store file and loads every value. Returns true when the values
  // were loaded: also when the store could only be opened read-only (saveState() tells).
  // Returns false (with a log line) when even a fresh store cannot be created or a read-only
  // one cannot be read; the store then works in memory only. A store that was never opened
  // also works in memory only (tests).
  bool open(const std::string& filePath);
  // Commits what is queued (waiting up to 2 s for a lock held by another process) and closes.
  void close();
  // Whether a store file is open for saving (false when read-only or in memory only).
  bool isOpen() const;
  const std::string& path() const { return path_; }

  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0.f) const;
  std::string GetString(const std::string& key, const std::string& def = {}) const;
  void SetInt(const std::string& key, int v);
  void SetFloat(const std::string& key, float v);
  void SetString(const std::string& key, const std::string& v);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Commits queued writes now.
  void Save();
  void flush() { Save(); }
  // Commit point of a frame (hooked to the engine's end of frame).
  void endFrame() { Save(); }

  // Whether what the game changes reaches the disk.
  enum class SaveState {
    Saving,      // every commit so far went through
    ReadOnly,    // the store could only be opened for reading: values are shown, nothing is saved
    Failing,     // the last commit failed (disk full, lock held, I/O error): the writes are kept
                 // in memory and retried on later frames until they go through
    MemoryOnly,  // no store file at all
  };
  SaveState saveState() const;
  // One line, for the player, saying why nothing is being saved now ("" while Saving):
  //   Failing:    "cannot save progress: <why> (kept in memory, trying again)", where <why> is
  //               "another program holds a lock on the store", "the disk is full",
  //               "the data folder cannot be written", "the disk reports an error (<sqlite>)"
  //               or SQLite's own message;
  //   ReadOnly:   "cannot save progress: the data folder <folder> is read-only" (or "... may not
  //               be written by this user");
  //   MemoryOnly: "cannot save progress: the store <file> cannot be opened (<error>)" after a
  //               failed open(); the folder wording of ReadOnly (or "... the data folder
  //               <folder> cannot be written (<system error>)") when the folder cannot be
  //               written and holds no readable store; "progress is not saved: no store file
  //               is open" when open() was never called or after close().
  std::string saveProblem() const;

  // Runs SQLite's integrity check on the open store; true when it answers "ok".
  bool integrityOk() const;
  // Writes queued for the next commit (a DeleteAll() counts as one).
  std::size_t pendingWrites() const;

  // The process-wide store game code uses.
  static Prefs& shared();

  Prefs();
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

 private:
  struct Db;
  std::unique_ptr<Db> db_;
  std::string path_;
  std::map<std::string, Value> values_;
  // key -> new value, or erase (nullopt)
  std::map<std::string, std::optional<Value>> pending_;
  bool readWithoutWriting(std::string& error, std::string& how);
  bool openReadOnly(const std::string& why);
};

}  // namespace plat
