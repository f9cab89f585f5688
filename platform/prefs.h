// The preference store: int, float and string values by key, on SQLite in the data folder.
// Reads come from an in-memory copy; writes are queued and committed together, in one
// transaction, at the end of every frame (the engine calls endFrame()) and at every flush().
// A crash therefore loses at most the current frame's writes and never corrupts the store.
// Missing keys read as 0, 0.0 or "", and so does a key read with another type than it was
// stored with. Only bound parameters reach SQL. Safe to call from any thread.
// A store file that is corrupt is moved aside ("prefs.db.corrupt-<time>") with a log line and
// a new store is started.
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

  // Opens (or creates) the store file and loads every value. Returns false (with a log line)
  // when even a fresh store cannot be created; the store then works in memory only. A store
  // that was never opened also works in memory only (tests).
  bool open(const std::string& filePath);
  void close();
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
  // One line saying why nothing is being saved now ("" while Saving).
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
  bool loadAll();
};

}  // namespace plat
