#include "platform/prefs.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "engine/log.h"

namespace plat {

bool loadStoredValues(sqlite3* db, std::map<std::string, Prefs::Value>& values);

// The SQLite side of the store. The store file runs in WAL mode with synchronous=FULL: a
// transaction is on disk when COMMIT returns, and a process killed at any moment leaves
// the file consistent (SQLite ignores an uncommitted tail of the log on the next open).
struct Prefs::Db {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;
  bool clearAll = false;          // DeleteAll() waiting for the next commit
  bool saveFailureLogged = false;  // one log line per run of failing commits
  SaveState state = SaveState::MemoryOnly;
  std::string problem = "progress is not saved: no store file is open";
  mutable std::recursive_mutex mutex;

  void closeDb() {
    for (sqlite3_stmt** s : {&upsert, &erase, &eraseAll}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }
};

namespace {

enum : int { kInt = 0, kFloat = 1, kString = 2 };

// What went wrong while opening: the file is damaged (move it aside) or cannot be used at
// all (work in memory).
enum class OpenResult { Ok, Corrupt, Failed };

bool isCorruptCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool exec(sqlite3* db, const char* sql, std::string& error) {
  char* msg = nullptr;
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
  if (rc != SQLITE_OK) {
    error = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return false;
  }
  return true;
}

// Runs PRAGMA integrity_check; true when its single answer is "ok".
bool integrityCheck(sqlite3* db, std::string& detail) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    detail = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    return false;
  }
  bool ok = false;
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    detail = text ? text : "";
    ok = detail == "ok" && sqlite3_step(st) == SQLITE_DONE;
  } else {
    detail = sqlite3_errmsg(db);
  }
  sqlite3_finalize(st);
  return ok;
}

// Moves a damaged store file (and its write-ahead log) aside; the shared-memory index is
// rebuilt by SQLite and is simply removed.
std::string moveAside(const std::string& path) {
  const std::string base = path + ".corrupt-" + std::to_string(std::time(nullptr));
  std::string target = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  std::filesystem::rename(path, target, ec);
  if (ec) {
    // Cannot rename (e.g. the folder is read-only): try removing so a fresh store can start.
    std::filesystem::remove(path, ec);
    target.clear();
  }
  if (std::filesystem::exists(path + "-wal", ec)) {
    std::error_code ec2;
    if (!target.empty()) std::filesystem::rename(path + "-wal", target + "-wal", ec2);
    if (target.empty() || ec2) std::filesystem::remove(path + "-wal", ec2);
  }
  std::filesystem::remove(path + "-shm", ec);
  std::filesystem::remove(path + "-journal", ec);
  return target;
}

// A key as it appears in a log line: at most 60 bytes, control bytes as '?'.
std::string keyForLog(std::string_view key) {
  std::string out = "'";
  for (std::size_t i = 0; i < key.size() && i < 60; ++i) {
    const auto c = static_cast<unsigned char>(key[i]);
    out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
  }
  if (key.size() > 60) out += "...";
  return out + "'";
}

// The folder of the store file ("." for a bare name).
std::string folderOf(const std::string& file) {
  const std::string dir = std::filesystem::path(file).parent_path().string();
  return dir.empty() ? std::string(".") : dir;
}

// Why the store at `file` cannot be written, or "" when it can: the folder (for the log and
// the journal files) and the file itself must be writable.
std::string whyNotWritable(const std::string& file) {
  const std::string dir = folderOf(file);
  auto reason = [&](int err) -> std::string {
    if (err == EROFS) return "the data folder " + dir + " is read-only";
    if (err == EACCES || err == EPERM) return "the data folder " + dir + " may not be written by this user";
    return "the data folder " + dir + " cannot be written (" + std::strerror(err) + ")";
  };
  if (::access(dir.c_str(), W_OK) != 0 && errno != ENOENT) return reason(errno);
  if (::access(file.c_str(), W_OK) != 0 && errno != ENOENT) return reason(errno);
  return {};
}

// What a failed commit reports to the player.
std::string describeSaveError(int code, const std::string& message) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program holds a lock on the store";
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_READONLY:
      return "the data folder cannot be written";
    case SQLITE_IOERR:
      return "the disk reports an error (" + message + ")";
    default:
      return message;
  }
}

long long fileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : 0;
}

// A private folder in the temporary folder, removed with its files when the object goes.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) return;
    std::string pattern = (tmp / "wg_prefs_copy_XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

Prefs::Prefs() : db_(std::make_unique<Db>()) {}

Prefs::~Prefs() { close(); }

Prefs& Prefs::shared() {
  static Prefs instance;
  return instance;
}

bool Prefs::isOpen() const { return db_->db != nullptr; }

bool Prefs::open(const std::string& filePath) {
  close();
  std::lock_guard lock(db_->mutex);
  path_ = filePath;
  values_.clear();
  pending_.clear();
  db_->clearAll = false;
  db_->saveFailureLogged = false;

  const std::filesystem::path parent = std::filesystem::path(filePath).parent_path();
  if (!parent.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
  }
  std::error_code existsError;
  const bool fileExists = std::filesystem::exists(filePath, existsError);

  // A store that cannot be written is read, never changed (and never moved aside).
  const std::string notWritable = whyNotWritable(filePath);
  if (!notWritable.empty()) {
    if (fileExists) return openReadOnly(notWritable);
    eng::log::error("prefs", "cannot create the store " + filePath + ": " + notWritable +
                                 "; values are kept in memory only for this run");
    db_->state = SaveState::MemoryOnly;
    db_->problem = "cannot save progress: " + notWritable;
    return false;
  }

  std::string error;
  int failCode = SQLITE_OK;
  auto attempt = [&]() -> OpenResult {
    const int rc = sqlite3_open_v2(filePath.c_str(), &db_->db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                       SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
      error = db_->db ? sqlite3_errmsg(db_->db) : sqlite3_errstr(rc);
      db_->closeDb();
      return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_->db, 1);
    // Start-up may wait a little for another process; commits later never do (see below).
    sqlite3_busy_timeout(db_->db, 2000);
    // The first statement reads the file header: "not a database" shows up here.
    if (!exec(db_->db, "PRAGMA journal_mode=WAL", error) ||
        !exec(db_->db, "PRAGMA synchronous=FULL", error)) {
      const int code = sqlite3_extended_errcode(db_->db);
      failCode = code;
      db_->closeDb();
      return isCorruptCode(code) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    // The log is folded back into the store every 256 pages and cut back to this size, so
    // it cannot take the last free space of a disk and keep it.
    const std::string bounds = "PRAGMA journal_size_limit=" + std::to_string(kWalLimitBytes) +
                               "; PRAGMA wal_autocheckpoint=256";
    if (!exec(db_->db, bounds.c_str(), error)) {
      db_->closeDb();
      return OpenResult::Failed;
    }
    std::string detail;
    if (!integrityCheck(db_->db, detail)) {
      error = "integrity check: " + detail;
      const int code = sqlite3_extended_errcode(db_->db);
      db_->closeDb();
      // A busy or locked file is not damaged; anything else the check reports is.
      const int primary = code & 0xff;
      return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? OpenResult::Failed
                                                                 : OpenResult::Corrupt;
    }
    // Readable, but SQLite will not write it (a header asking for a newer SQLite to write).
    if (sqlite3_db_readonly(db_->db, "main") == 1) {
      error = "attempt to write a readonly database";
      failCode = SQLITE_READONLY;
      db_->closeDb();
      return OpenResult::Failed;
    }
    if (!exec(db_->db,
              "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
              " ival INTEGER, fval REAL, sval TEXT)",
              error)) {
      const int code = sqlite3_extended_errcode(db_->db);
      db_->closeDb();
      return isCorruptCode(code) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    const unsigned persistent = SQLITE_PREPARE_PERSISTENT;
    if (sqlite3_prepare_v3(db_->db,
                           "INSERT OR REPLACE INTO kv(key, type, ival, fval, sval)"
                           " VALUES(?1, ?2, ?3, ?4, ?5)",
                           -1, persistent, &db_->upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_->db, "DELETE FROM kv WHERE key = ?1", -1, persistent, &db_->erase,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_->db, "DELETE FROM kv", -1, persistent, &db_->eraseAll, nullptr) !=
            SQLITE_OK) {
      // The file is a database but its kv table is not ours (other columns).
      error = sqlite3_errmsg(db_->db);
      db_->closeDb();
      return OpenResult::Corrupt;
    }
    if (!loadStoredValues(db_->db, values_)) {
      error = "the stored values cannot be read";
      db_->closeDb();
      return OpenResult::Corrupt;
    }
    // A commit runs on the main thread at the end of a frame: it must not wait for a lock.
    sqlite3_busy_timeout(db_->db, 0);
    return OpenResult::Ok;
  };

  OpenResult result = attempt();
  if (result == OpenResult::Corrupt) {
    const std::string aside = moveAside(filePath);
    eng::log::warn("prefs", "store " + filePath + " is damaged (" + error + "); " +
                                (aside.empty() ? std::string("removed it") : "moved it to " + aside) +
                                " and started a new store");
    values_.clear();
    result = attempt();
  }
  if (result != OpenResult::Ok && failCode == SQLITE_READONLY &&
      std::filesystem::exists(filePath, existsError)) {
    // The folder and the file may be written, yet SQLite will not write this file (its header
    // asks for a newer SQLite to write it): what it holds is read and carried into a new store.
    std::string readError, how;
    values_.clear();
    if (readWithoutWriting(readError, how)) {
      std::map<std::string, Value> kept = std::move(values_);
      values_.clear();
      const std::string aside = moveAside(filePath);
      if (attempt() == OpenResult::Ok) {
        for (const auto& [key, value] : kept) {
          values_[key] = value;
          pending_[key] = value;
        }
        db_->state = SaveState::Saving;
        db_->problem.clear();
        Save();
        eng::log::warn("prefs", "store " + filePath + " cannot be written (" + error + "); " +
                                    (aside.empty() ? std::string("removed it") : "moved it to " + aside) +
                                    " and started a new store with its " +
                                    std::to_string(kept.size()) + " values");
        return true;
      }
      // No new store either: show what was read.
      values_ = std::move(kept);
      db_->state = SaveState::ReadOnly;
      db_->problem = "cannot save progress: the store " + filePath + " cannot be written (" + error + ")";
      eng::log::warn("prefs", "opened store " + filePath + " read-only: " + db_->problem);
      return true;
    }
  }
  if (result != OpenResult::Ok) {
    // The file may still be readable where it cannot be opened for writing (another process
    // keeps it locked at start-up, say): read it, change nothing.
    if (fileExists && std::filesystem::exists(filePath, existsError)) {
      values_.clear();
      return openReadOnly("the store " + filePath + " cannot be written (" + error + ")");
    }
    eng::log::error("prefs", "cannot open store " + filePath + " (" + error +
                                 "); values are kept in memory only for this run");
    values_.clear();
    db_->state = SaveState::MemoryOnly;
    db_->problem = "cannot save progress: the store " + filePath + " cannot be opened (" + error + ")";
    return false;
  }
  db_->state = SaveState::Saving;
  db_->problem.clear();
  return true;
}

// Reads every value of a store that cannot be written, without changing anything on disk:
// first in place (SQLITE_OPEN_READONLY); when SQLite cannot read a write-ahead log there
// (it needs to make or lock the -shm index beside it), from a copy of the file and its log in
// a private temporary folder. The connection is closed again: nothing is ever saved.
bool Prefs::readWithoutWriting(std::string& error, std::string& how) {
  auto readFrom = [&](const std::string& file, int flags) {
    values_.clear();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    bool ok = rc == SQLITE_OK;
    if (ok) {
      sqlite3_extended_result_codes(db, 1);
      sqlite3_busy_timeout(db, 2000);
      std::string detail;
      ok = integrityCheck(db, detail);
      if (!ok) error = "integrity check: " + detail;
      if (ok && !loadStoredValues(db, values_)) {
        ok = false;
        error = sqlite3_errmsg(db);
      }
    } else {
      error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
    sqlite3_close_v2(db);
    if (!ok) values_.clear();
    return ok;
  };

  bool loaded = readFrom(path_, SQLITE_OPEN_READONLY);
  how.clear();
  if (!loaded) {
    const std::string inPlace = error;
    how = " (read from a private copy: in place, " + inPlace + ")";
    ScratchFolder scratch;
    std::error_code ec;
    if (scratch.path().empty()) {
      error = inPlace + "; no temporary folder for a copy";
    } else {
      const std::string copy = scratch.path() + "/prefs.db";
      std::filesystem::copy_file(path_, copy, ec);
      if (!ec && std::filesystem::exists(path_ + "-wal")) {
        std::filesystem::copy_file(path_ + "-wal", copy + "-wal", ec);
      }
      if (ec) {
        error = inPlace + "; cannot copy it: " + ec.message();
      } else {
        loaded = readFrom(copy, SQLITE_OPEN_READWRITE);
        if (!loaded) error = inPlace + "; its copy: " + error;
      }
    }
  }
  return loaded;
}

bool Prefs::openReadOnly(const std::string& why) {
  std::string error, throughCopy;
  if (!readWithoutWriting(error, throughCopy)) {
    eng::log::error("prefs", "cannot read store " + path_ + " (" + error + "); " + why +
                                 "; values are kept in memory only for this run");
    db_->state = SaveState::MemoryOnly;
    db_->problem = "cannot save progress: the store " + path_ + " cannot be opened (" + error + ")";
    return false;
  }
  eng::log::warn("prefs", "opened store " + path_ + " read-only: " + why + "; " +
                              std::to_string(values_.size()) +
                              " values loaded" + throughCopy + ", changes are kept in memory only");
  db_->state = SaveState::ReadOnly;
  db_->problem = "cannot save progress: " + why;
  return true;
}

// Reads every stored row into `values`, applying the load-time clamps and caps.
bool loadStoredValues(sqlite3* db, std::map<std::string, Prefs::Value>& values) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, type, ival, fval, sval FROM kv", -1, &st, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(st);
    return false;
  }
  int rc;
  int skipped = 0;
  std::size_t loadedBytes = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const auto keyBytes = static_cast<std::size_t>(sqlite3_column_bytes(st, 0));
    if (!k) {
      ++skipped;
      continue;
    }
    if (keyBytes > Prefs::kMaxKeyBytes) {
      eng::log::warn("prefs", "left out a stored key of " + std::to_string(keyBytes) +
                                  " bytes (longest kept: " + std::to_string(Prefs::kMaxKeyBytes) + ")");
      continue;
    }
    std::string key(k, keyBytes);
    const sqlite3_int64 type = sqlite3_column_int64(st, 1);
    switch (type) {
      case kInt: {
        const sqlite3_int64 stored = sqlite3_column_int64(st, 2);
        int v = static_cast<int>(stored);
        if (stored > INT_MAX || stored < INT_MIN) {
          v = stored > INT_MAX ? INT_MAX : INT_MIN;
          eng::log::warn("prefs", "stored value " + std::to_string(stored) + " of " +
                                      keyForLog(key) + " does not fit an int; reads as " +
                                      std::to_string(v));
        }
        values[key] = v;
        loadedBytes += keyBytes;
        break;
      }
      case kFloat: {
        // SQLite keeps a NaN as NULL.
        const bool null = sqlite3_column_type(st, 3) == SQLITE_NULL;
        const double stored = sqlite3_column_double(st, 3);
        float v = 0.f;
        if (null || !std::isfinite(stored)) {
          eng::log::warn("prefs", "stored value of " + keyForLog(key) +
                                      " is not a finite number; reads as 0");
        } else if (std::fabs(stored) > static_cast<double>(FLT_MAX)) {
          v = stored > 0 ? FLT_MAX : -FLT_MAX;
          eng::log::warn("prefs", "stored value of " + keyForLog(key) +
                                      " is beyond the float range; reads as the largest float");
        } else {
          v = static_cast<float>(stored);
        }
        values[key] = v;
        loadedBytes += keyBytes;
        break;
      }
      case kString: {
        const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(st, 4));
        const auto bytes = static_cast<std::size_t>(sqlite3_column_bytes(st, 4));
        if (bytes > Prefs::kMaxStringBytes) {
          eng::log::warn("prefs", "left out the stored string " + keyForLog(key) + " of " +
                                      std::to_string(bytes) + " bytes (longest kept: " +
                                      std::to_string(Prefs::kMaxStringBytes) + "); it reads as absent");
          break;
        }
        if (loadedBytes + keyBytes + bytes > Prefs::kMaxLoadedBytes) {
          eng::log::warn("prefs", "left out the stored string " + keyForLog(key) + " of " +
                                      std::to_string(bytes) + " bytes: the store holds more than " +
                                      std::to_string(Prefs::kMaxLoadedBytes) + " bytes of strings");
          break;
        }
        values[key] = s ? std::string(s, bytes) : std::string();
        loadedBytes += keyBytes + bytes;
        break;
      }
      default:
        ++skipped;
    }
  }
  sqlite3_finalize(st);
  if (skipped > 0) {
    eng::log::warn("prefs", "skipped " + std::to_string(skipped) + " stored values of unknown type");
  }
  return rc == SQLITE_DONE;
}

void Prefs::close() {
  if (!db_) return;
  std::lock_guard lock(db_->mutex);
  if (db_->db) {
    // The last commit may wait a little for another process: at exit there is no next frame.
    sqlite3_busy_timeout(db_->db, 2000);
    Save();
    if (pendingWrites() > 0) {
      eng::log::error("prefs", std::to_string(pendingWrites()) + " changes could not be saved to " +
                                   path_ + " before closing it (" + db_->problem + ")");
    }
  }
  db_->closeDb();
  pending_.clear();
  db_->clearAll = false;
  db_->state = SaveState::MemoryOnly;
  db_->problem = "progress is not saved: no store file is open";
}

int Prefs::GetInt(const std::string& key, int def) const {
  std::lock_guard lock(db_->mutex);
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

float Prefs::GetFloat(const std::string& key, float def) const {
  std::lock_guard lock(db_->mutex);
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
  std::lock_guard lock(db_->mutex);
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

void Prefs::SetInt(const std::string& key, int v) {
  std::lock_guard lock(db_->mutex);
  values_[key] = v;
  pending_[key] = Value(v);
}

void Prefs::SetFloat(const std::string& key, float v) {
  std::lock_guard lock(db_->mutex);
  values_[key] = v;
  pending_[key] = Value(v);
}

void Prefs::SetString(const std::string& key, const std::string& v) {
  std::lock_guard lock(db_->mutex);
  if (v.size() > kMaxStringBytes) {
    eng::log::warn("prefs", "refused a string of " + std::to_string(v.size()) + " bytes for " +
                                keyForLog(key) + " (longest kept: " +
                                std::to_string(kMaxStringBytes) + "); the old value stays");
    return;
  }
  values_[key] = v;
  pending_[key] = Value(v);
}

bool Prefs::HasKey(const std::string& key) const {
  std::lock_guard lock(db_->mutex);
  return values_.count(key) > 0;
}

void Prefs::DeleteKey(const std::string& key) {
  std::lock_guard lock(db_->mutex);
  values_.erase(key);
  pending_[key] = std::nullopt;
}

void Prefs::DeleteAll() {
  std::lock_guard lock(db_->mutex);
  values_.clear();
  pending_.clear();
  db_->clearAll = true;
}

std::size_t Prefs::pendingWrites() const {
  std::lock_guard lock(db_->mutex);
  return pending_.size() + (db_->clearAll ? 1 : 0);
}

void Prefs::Save() {
  std::lock_guard lock(db_->mutex);
  if (pending_.empty() && !db_->clearAll) return;
  if (!db_->db) {  // memory only or read-only: the values are already in place
    pending_.clear();
    db_->clearAll = false;
    return;
  }
  sqlite3* db = db_->db;
  std::string error;
  int code = SQLITE_OK;
  auto fail = [&]() {
    code = sqlite3_extended_errcode(db);
    error = sqlite3_errmsg(db);
    return false;
  };
  auto step = [&](sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE ? true : fail();
  };
  auto run = [&](const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? true : fail();
  };
  // No busy time-out: a lock held by another process fails at once and is tried next frame.
  bool ok = run("BEGIN IMMEDIATE");
  if (ok && db_->clearAll) ok = step(db_->eraseAll);
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
    const std::string& key = it->first;
    if (!it->second) {
      sqlite3_bind_text(db_->erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      ok = step(db_->erase);
      continue;
    }
    sqlite3_stmt* st = db_->upsert;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const Value& v = *it->second;
    if (const int* i = std::get_if<int>(&v)) {
      sqlite3_bind_int(st, 2, kInt);
      sqlite3_bind_int64(st, 3, *i);
    } else if (const float* f = std::get_if<float>(&v)) {
      sqlite3_bind_int(st, 2, kFloat);
      sqlite3_bind_double(st, 4, static_cast<double>(*f));
    } else {
      const std::string& s = std::get<std::string>(v);
      sqlite3_bind_int(st, 2, kString);
      sqlite3_bind_text(st, 5, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    ok = step(st);
  }
  if (ok) ok = run("COMMIT");
  if (!ok) {
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    // A full disk: what the log took may be given back by folding it into the store.
    if ((code & 0xff) == SQLITE_FULL) {
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    // The writes stay queued and are tried again at the next commit point.
    db_->state = SaveState::Failing;
    db_->problem = "cannot save progress: " + describeSaveError(code, error) +
                   " (kept in memory, trying again)";
    if (!db_->saveFailureLogged) {
      eng::log::error("prefs", "cannot save to " + path_ + " (" + error + "); " +
                                   std::to_string(pendingWrites()) +
                                   " changes are kept in memory and saved as soon as possible");
      db_->saveFailureLogged = true;
    }
    return;
  }
  if (db_->saveFailureLogged) {
    eng::log::info("prefs", "saving to " + path_ + " works again; every change held in memory is saved");
  }
  db_->saveFailureLogged = false;
  db_->state = SaveState::Saving;
  db_->problem.clear();
  pending_.clear();
  db_->clearAll = false;
  // A large frame (or checkpoints that found readers in the way) left a long log: fold it
  // back and cut it to nothing. Readers in another process make this fail at once; it is
  // tried again after the next commit.
  if (fileSize(path_ + "-wal") > kWalLimitBytes) {
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }
}

bool Prefs::integrityOk() const {
  std::lock_guard lock(db_->mutex);
  if (!db_->db) return false;
  std::string detail;
  return integrityCheck(db_->db, detail);
}

Prefs::SaveState Prefs::saveState() const {
  std::lock_guard lock(db_->mutex);
  return db_->state;
}

std::string Prefs::saveProblem() const {
  std::lock_guard lock(db_->mutex);
  return db_->problem;
}

}  // namespace plat
