#include "platform/prefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "engine/log.h"

namespace plat {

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

  std::string error;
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
    sqlite3_busy_timeout(db_->db, 2000);
    // The first statement reads the file header: "not a database" shows up here.
    if (!exec(db_->db, "PRAGMA journal_mode=WAL", error) ||
        !exec(db_->db, "PRAGMA synchronous=FULL", error)) {
      const int code = sqlite3_extended_errcode(db_->db);
      db_->closeDb();
      return isCorruptCode(code) ? OpenResult::Corrupt : OpenResult::Failed;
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
    if (!loadAll()) {
      error = "the stored values cannot be read";
      db_->closeDb();
      return OpenResult::Corrupt;
    }
    return OpenResult::Ok;
  };

  OpenResult result = attempt();
  if (result == OpenResult::Corrupt) {
    const std::string aside = moveAside(filePath);
    eng::log::warn("preferences: store " + filePath + " is damaged (" + error + "); " +
                   (aside.empty() ? std::string("removed it") : "moved it to " + aside) +
                   " and started a new store");
    values_.clear();
    result = attempt();
  }
  if (result != OpenResult::Ok) {
    eng::log::error("preferences: cannot open store " + filePath + " (" + error +
                    "); values are kept in memory only for this run");
    values_.clear();
    return false;
  }
  return true;
}

bool Prefs::loadAll() {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_->db, "SELECT key, type, ival, fval, sval FROM kv", -1, &st,
                         nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return false;
  }
  int rc;
  int skipped = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!k) {
      ++skipped;
      continue;
    }
    std::string key(k, static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    switch (sqlite3_column_int(st, 1)) {
      case kInt:
        values_[key] = static_cast<int>(sqlite3_column_int64(st, 2));
        break;
      case kFloat:
        values_[key] = static_cast<float>(sqlite3_column_double(st, 3));
        break;
      case kString: {
        const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(st, 4));
        values_[key] =
            s ? std::string(s, static_cast<std::size_t>(sqlite3_column_bytes(st, 4))) : std::string();
        break;
      }
      default:
        ++skipped;
    }
  }
  sqlite3_finalize(st);
  if (skipped > 0) {
    eng::log::warn("preferences: skipped " + std::to_string(skipped) +
                   " stored values of unknown type");
  }
  return rc == SQLITE_DONE;
}

void Prefs::close() {
  if (!db_) return;
  std::lock_guard lock(db_->mutex);
  if (db_->db) Save();
  db_->closeDb();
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
  if (!db_->db) {  // memory only: the values are already in place
    pending_.clear();
    db_->clearAll = false;
    return;
  }
  sqlite3* db = db_->db;
  std::string error;
  auto step = [&](sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) {
      error = sqlite3_errmsg(db);
      return false;
    }
    return true;
  };
  bool ok = exec(db, "BEGIN IMMEDIATE", error);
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
  if (ok) ok = exec(db, "COMMIT", error);
  if (!ok) {
    std::string ignored;
    if (!sqlite3_get_autocommit(db)) exec(db, "ROLLBACK", ignored);
    // The writes stay queued and are tried again at the next commit point.
    if (!db_->saveFailureLogged) {
      eng::log::error("preferences: cannot save to " + path_ + " (" + error +
                      "); will try again");
      db_->saveFailureLogged = true;
    }
    return;
  }
  if (db_->saveFailureLogged) eng::log::info("preferences: saving works again");
  db_->saveFailureLogged = false;
  pending_.clear();
  db_->clearAll = false;
}

bool Prefs::integrityOk() const {
  std::lock_guard lock(db_->mutex);
  if (!db_->db) return false;
  std::string detail;
  return integrityCheck(db_->db, detail);
}

Prefs::SaveState Prefs::saveState() const { return isOpen() ? SaveState::Saving : SaveState::MemoryOnly; }

std::string Prefs::saveProblem() const { return isOpen() ? std::string() : std::string("the preference store is not open"); }

}  // namespace plat
