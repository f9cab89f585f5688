// The record format of the stored-values fuzz target, shared with the regression tests that
// replay its findings: one byte choosing the key (from kStoredKeys, the keys the game's readers
// of stored values use), one byte choosing the type, then the value. Types 3, 4, 5 and 7 are
// listed below; every other type byte t is a write of this run by type t % 3:
//   0: an int, 4 bytes little-endian (SetInt)
//   1: a float, 4 bytes little-endian (SetFloat)
//   2: a string, a length byte and that many bytes (SetString)
//   3: a row of the store file holding a 64-bit integer, 8 bytes little-endian
//   4: a row of the store file holding a double, 8 bytes little-endian (NaN, infinities)
//   5: a row of the store file holding a long string: 3 bytes little-endian length (up to
//      16 MiB, beyond the store's cap) and the byte it repeats
//   7: a long string as type 5, given to SetString
// Rows (3, 4, 5) are what an earlier run (or a damaged file) left in the store: they are
// written into a store file that is then opened, so they pass the store's checks of loading;
// the writes of this run come after.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/prefs.h"

namespace wgfuzz {

inline const char* const kStoredKeys[] = {
    "Totalcoin", "coin", "language", "language_type", "usertype4_0", "launch", "banben", "lbanben",
    "hsales", "Contry", "Sound", "Music", "finishnum", "nowL", "Germanfinishnum", "GermanNowL",
    "Frenchfinishnum", "FrenchnowL", "MaxEnglishLevels_5_3", "BeforeExtandMaxEnglishLevels_5_3",
    "Level_English_enable", "pkwordtest4_7", "wordtest4_8", "us_latest_level", "de_latest_level",
    "fr_latest_level", "Complete_AdDisplay_Count", "CompleteLevelCount", "anzhuandate",
    "Thailandfinishnum", "ThailandNowL", "Japanesefinishnum", "JapaneseNowL"};
inline constexpr std::size_t kStoredKeyCount = sizeof kStoredKeys / sizeof kStoredKeys[0];

// One record of the input.
struct StoredRecord {
  enum Kind { Int, Float, String, RowInt, RowDouble, RowString, LongString } kind = Int;
  std::string key;
  std::int64_t integer = 0;
  double real = 0;
  std::string text;
  bool isRow() const { return kind == RowInt || kind == RowDouble || kind == RowString; }
};

// The records of the input (a trailing partial record is ignored).
inline std::vector<StoredRecord> parseStoredRecords(std::string_view bytes) {
  std::vector<StoredRecord> out;
  std::size_t at = 0;
  auto take = [&](void* to, std::size_t n) {
    if (bytes.size() - at < n) return false;
    std::memcpy(to, bytes.data() + at, n);
    at += n;
    return true;
  };
  auto longString = [&](std::string& to) {
    std::uint8_t len[3], fill = 0;
    if (!take(len, 3) || !take(&fill, 1)) return false;
    const std::size_t n = len[0] | std::size_t{len[1]} << 8 | std::size_t{len[2]} << 16;
    to.assign(n, static_cast<char>(fill));
    return true;
  };
  std::uint8_t keyByte = 0, type = 0;
  while (take(&keyByte, 1) && take(&type, 1)) {
    StoredRecord r;
    r.key = kStoredKeys[keyByte % kStoredKeyCount];
    bool whole = true;
    if (type == 3) {
      r.kind = StoredRecord::RowInt;
      whole = take(&r.integer, 8);
    } else if (type == 4) {
      r.kind = StoredRecord::RowDouble;
      whole = take(&r.real, 8);
    } else if (type == 5 || type == 7) {
      r.kind = type == 5 ? StoredRecord::RowString : StoredRecord::LongString;
      whole = longString(r.text);
    } else if (type % 3 == 0) {
      std::int32_t v = 0;
      whole = take(&v, 4);
      r.integer = v;
    } else if (type % 3 == 1) {
      r.kind = StoredRecord::Float;
      float v = 0;
      whole = take(&v, 4);
      r.real = v;
    } else {
      r.kind = StoredRecord::String;
      std::uint8_t len = 0;
      whole = take(&len, 1);
      if (whole) {
        r.text.assign(len, '\0');
        whole = take(r.text.data(), len);
      }
    }
    if (!whole) break;
    out.push_back(std::move(r));
  }
  return out;
}

inline bool hasStoredRows(const std::vector<StoredRecord>& records) {
  for (const auto& r : records)
    if (r.isRow()) return true;
  return false;
}

// Writes the rows among the records into a new store file at `file` (in the store's table,
// the later row of a key replacing the earlier); false when SQLite cannot.
inline bool writeStoredRows(const std::vector<StoredRecord>& records, const std::string& file) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db,
                         "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
                         " CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                         " ival INTEGER, fval REAL, sval TEXT); BEGIN",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_stmt* st = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?1, ?2, ?3, ?4, ?5)", -1, &st,
                                nullptr) == SQLITE_OK;
  for (const auto& r : records) {
    if (!ok || !r.isRow()) continue;
    sqlite3_bind_text(st, 1, r.key.data(), static_cast<int>(r.key.size()), SQLITE_STATIC);
    sqlite3_bind_int(st, 2, r.kind == StoredRecord::RowInt ? 0 : r.kind == StoredRecord::RowDouble ? 1 : 2);
    if (r.kind == StoredRecord::RowInt) sqlite3_bind_int64(st, 3, r.integer);
    if (r.kind == StoredRecord::RowDouble) sqlite3_bind_double(st, 4, r.real);
    if (r.kind == StoredRecord::RowString)
      sqlite3_bind_text(st, 5, r.text.data(), static_cast<int>(r.text.size()), SQLITE_STATIC);
    ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  }
  sqlite3_finalize(st);
  ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// Puts the writes of this run among the records into `p`, in order (rows are left out).
inline void applyStoredWrites(const std::vector<StoredRecord>& records, plat::Prefs& p) {
  for (const auto& r : records) {
    switch (r.kind) {
      case StoredRecord::Int: p.SetInt(r.key, static_cast<std::int32_t>(r.integer)); break;
      case StoredRecord::Float: p.SetFloat(r.key, static_cast<float>(r.real)); break;
      case StoredRecord::String:
      case StoredRecord::LongString: p.SetString(r.key, r.text); break;
      default: break;
    }
  }
}

// Puts the writes among the records into `p` (the rows need a store file: writeStoredRows).
inline void putStoredRecords(std::string_view bytes, plat::Prefs& p) {
  applyStoredWrites(parseStoredRecords(bytes), p);
}

}  // namespace wgfuzz
