// Stored values no game wrote (a damaged or edited store): integers beyond 32 bits, floats
// that are no numbers, strings and keys of absurd length. Each is clamped or left out with a
// log line naming the key, and the file keeps what it held.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "store_folder_test_base.h"
#include "platform/prefs.h"

namespace fs = std::filesystem;
using plat::Prefs;

namespace {

// The tests put rows into the store through raw SQLite, open it with Prefs, and look at what is
// read and what is logged. Some then open the file raw again to see that the odd rows were not
// rewritten.
class PrefsLimitsTest : public test_helpers::StoreFolderTest {
 protected:
  // An empty `part` matches every warning, which gives the total count.
  int warningsWith(const std::string& part) const { return linesWith(eng::log::Level::Warn, part); }

  // A store file with rows written directly, as a damaged or edited store would hold them.
  struct Db {
    sqlite3* db = nullptr;
    // The table is only made if it is missing, so the same constructor serves for filling a new
    // file and for looking into one Prefs has already used.
    explicit Db(const std::string& file) {
      sqlite3_open(file.c_str(), &db);
      sqlite3_exec(db,
                   "PRAGMA synchronous=OFF; CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL,"
                   " type INTEGER NOT NULL, ival INTEGER, fval REAL, sval TEXT)",
                   nullptr, nullptr, nullptr);
    }
    ~Db() { sqlite3_close(db); }
    // Writes one row in whatever shape is asked for. Parameters that are not bound stay NULL in
    // SQLite, so an absent `i`, `f` or `s` leaves its column NULL.
    void row(const std::string& key, std::int64_t type, std::optional<std::int64_t> i,
             std::optional<double> f, const std::string* s) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?1, ?2, ?3, ?4, ?5)", -1, &st, nullptr);
      // SQLITE_STATIC makes SQLite use the caller's bytes without copying them; `key` and `s` live
      // until the statement is finalized below.
      sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int64(st, 2, type);
      if (i) sqlite3_bind_int64(st, 3, *i);
      if (f) sqlite3_bind_double(st, 4, *f);
      if (s) sqlite3_bind_text(st, 5, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
      EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
      sqlite3_finalize(st);
    }
    // The three helpers fix the type number that goes with each value column: 0 for ival, 1 for
    // fval, 2 for sval.
    void integer(const std::string& key, std::int64_t v) { row(key, 0, v, std::nullopt, nullptr); }
    void real(const std::string& key, std::optional<double> v) { row(key, 1, std::nullopt, v, nullptr); }
    void text(const std::string& key, const std::string& v) { row(key, 2, std::nullopt, std::nullopt, &v); }
    // Reads the column past Prefs and its clamping. A missing row gives -1, a value none of the
    // integer cases stores.
    std::int64_t storedInteger(const std::string& key) {
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, "SELECT ival FROM kv WHERE key = ?1", -1, &st, nullptr);
      sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      const std::int64_t v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
      sqlite3_finalize(st);
      return v;
    }
    std::int64_t storedLength(const std::string& key) {
      sqlite3_stmt* st = nullptr;
      // The cast makes length count bytes; on a text value SQLite counts characters.
      sqlite3_prepare_v2(db, "SELECT length(CAST(sval AS BLOB)) FROM kv WHERE key = ?1", -1, &st, nullptr);
      sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      const std::int64_t v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
      sqlite3_finalize(st);
      return v;
    }
  };
};

TEST_F(PrefsLimitsTest, IntegersBeyondTheIntRangeAreClampedNotCut) {
  // `reads` is the nearest int to `stored`. For "above", 2147483648 must read as 2147483647;
  // keeping just the low 32 bits would turn it into -2147483648.
  struct Case { const char* key; std::int64_t stored; int reads; bool logged; };
  const Case cases[] = {
      {"max", INT_MAX, INT_MAX, false},
      {"min", INT_MIN, INT_MIN, false},
      {"above", std::int64_t{INT_MAX} + 1, INT_MAX, true},
      {"below", std::int64_t{INT_MIN} - 1, INT_MIN, true},
      {"cut to 1 before", (std::int64_t{1} << 32) + 1, INT_MAX, true},   // 32 low bits: 1
      {"cut to -1 before", -(std::int64_t{1} << 32) - 1, INT_MIN, true},
      {"int64 max", std::numeric_limits<std::int64_t>::max(), INT_MAX, true},
      {"int64 min", std::numeric_limits<std::int64_t>::min(), INT_MIN, true},
  };
  {
    // The inner scope closes this connection before Prefs opens the file.
    Db db(file);
    for (const Case& c : cases) db.integer(c.key, c.stored);
  }
  Prefs p;
  ASSERT_TRUE(p.open(file));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(p.GetInt(c.key), c.reads);
    // Exactly one line for a clamped value and none for INT_MAX and INT_MIN themselves, which
    // still fit.
    EXPECT_EQ(warningsWith("'" + std::string(c.key) + "' does not fit an int"), c.logged ? 1 : 0);
  }
  // Gives the store something to commit, so the raw check below would notice if the clamped values
  // were written back with it.
  p.SetInt("other", 1);  // a commit touches only what the game writes
  p.close();
  Db db(file);
  for (const Case& c : cases) EXPECT_EQ(db.storedInteger(c.key), c.stored) << c.key;
}

TEST_F(PrefsLimitsTest, FloatsThatAreNoNumbersReadAsZero) {
  // Two rules meet here: NULL and the infinities read as 0, while a finite double too large for a
  // float, such as 1e300, goes to the largest float of its sign.
  struct Case { const char* key; std::optional<double> stored; float reads; bool logged; };
  const Case cases[] = {
      {"plain", 2.5, 2.5f, false},
      {"largest float", static_cast<double>(FLT_MAX), FLT_MAX, false},
      {"nan", std::nan(""), 0.f, true},  // SQLite keeps it as NULL
      {"null", std::nullopt, 0.f, true},
      {"inf", HUGE_VAL, 0.f, true},
      {"minus inf", -HUGE_VAL, 0.f, true},
      {"beyond float", 1e300, FLT_MAX, true},
      {"below float", -1e300, -FLT_MAX, true},
  };
  {
    Db db(file);
    for (const Case& c : cases) db.real(c.key, c.stored);
  }
  Prefs p;
  ASSERT_TRUE(p.open(file));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(p.GetFloat(c.key), c.reads);
    // A value read as 0 still counts as present, unlike the overlong strings below, whose keys are
    // gone.
    EXPECT_TRUE(p.HasKey(c.key));
    // The quotes are part of the search, so 'inf' does not also match the line for 'minus inf'.
    EXPECT_EQ(warningsWith("'" + std::string(c.key) + "'"), c.logged ? 1 : 0);
  }
}

TEST_F(PrefsLimitsTest, OverlongStringsAndKeysAreLeftOutAndStayInTheFile) {
  const std::size_t cap = Prefs::kMaxStringBytes;
  struct Case { std::string key; std::size_t bytes; bool kept; };
  // Both limits are inclusive: a value of exactly `cap` bytes and a key of exactly kMaxKeyBytes
  // are loaded, one byte more is not.
  const std::vector<Case> cases = {
      {"small", 10, true},
      {"at the cap", cap, true},
      {"one over", cap + 1, false},
      {"far over", 3 * cap, false},
      {std::string(Prefs::kMaxKeyBytes, 'k'), 3, true},
      {std::string(Prefs::kMaxKeyBytes + 1, 'k'), 3, false},
  };
  {
    Db db(file);
    for (const Case& c : cases) db.text(c.key, std::string(c.bytes, 's'));
  }
  Prefs p;
  ASSERT_TRUE(p.open(file));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.substr(0, 20) + " " + std::to_string(c.bytes));
    EXPECT_EQ(p.HasKey(c.key), c.kept);
    // A string left out behaves like one never stored: the caller gets its default, not a
    // shortened value.
    EXPECT_EQ(p.GetString(c.key, "default"), c.kept ? std::string(c.bytes, 's') : "default");
  }
  EXPECT_EQ(warningsWith("left out the stored string 'one over' of " + std::to_string(cap + 1) + " bytes"), 1);
  EXPECT_EQ(warningsWith("left out the stored string 'far over'"), 1);
  // An overlong key is reported by its length.
  EXPECT_EQ(warningsWith("left out a stored key of " + std::to_string(Prefs::kMaxKeyBytes + 1) + " bytes"), 1);
  // Three of the six rows are left out, so three warnings in all means the loaded ones caused
  // none.
  EXPECT_EQ(warningsWith(""), 3);
  p.SetInt("other", 1);
  p.close();
  Db db(file);
  EXPECT_EQ(db.storedLength("far over"), static_cast<std::int64_t>(3 * cap));
}

TEST_F(PrefsLimitsTest, StringsBeyondTheTotalAreLeftOut) {
  const std::size_t each = Prefs::kMaxStringBytes;
  // A low estimate of how many full-size strings load: each is charged 16 bytes beyond its value,
  // of which a key like "s100" takes four. Two more rows than that are stored, so at least one
  // must be left out.
  const std::size_t fit = Prefs::kMaxLoadedBytes / (each + 16);
  {
    Db db(file);
    // One transaction for all rows, so that SQLite does not commit each large insert on its own.
    sqlite3_exec(db.db, "BEGIN", nullptr, nullptr, nullptr);
    for (std::size_t i = 0; i < fit + 2; ++i) db.text("s" + std::to_string(100 + i), std::string(each, 'x'));
    sqlite3_exec(db.db, "COMMIT", nullptr, nullptr, nullptr);
  }
  Prefs p;
  ASSERT_TRUE(p.open(file));
  std::size_t kept = 0;
  for (std::size_t i = 0; i < fit + 2; ++i) kept += p.HasKey("s" + std::to_string(100 + i));
  // A range, not an exact number, because the estimate may be one row short of what really fits.
  EXPECT_GE(kept, fit);
  EXPECT_LT(kept, fit + 2);
  // Each row left out has its own warning, so kept rows and warnings add up to fit + 2.
  EXPECT_EQ(static_cast<std::size_t>(warningsWith("bytes of strings")), fit + 2 - kept);
}

TEST_F(PrefsLimitsTest, SetStringOverTheCapKeepsTheOldValue) {
  Prefs p;
  ASSERT_TRUE(p.open(file));
  p.SetString("progress", "kept");
  // Ends the frame so that "kept" is no longer pending and the counts below start from zero.
  p.endFrame();
  struct Case { std::size_t bytes; bool taken; };
  // The order matters: the refused string comes first and must leave "kept" in place, then the one
  // exactly at the cap replaces it and is what the end of the test expects.
  const Case cases[] = {{Prefs::kMaxStringBytes + 1, false}, {Prefs::kMaxStringBytes, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    logged.clear();
    const std::string before = p.GetString("progress");
    p.SetString("progress", std::string(c.bytes, 'z'));
    EXPECT_EQ(p.GetString("progress"), c.taken ? std::string(c.bytes, 'z') : before);
    // A refused string must not be queued either, or the next commit would still write it.
    EXPECT_EQ(p.pendingWrites(), c.taken ? 1u : 0u);
    EXPECT_EQ(warningsWith("refused a string of " + std::to_string(c.bytes) + " bytes for 'progress'"),
              c.taken ? 0 : 1);
    p.endFrame();
  }
  // Refused right before closing: after reopening, the file must hold the earlier 'z' string,
  // neither this one nor a version of it cut to the cap.
  p.SetString("progress", std::string(Prefs::kMaxStringBytes + 7, 'y'));
  p.close();
  ASSERT_TRUE(p.open(file));
  EXPECT_EQ(p.GetString("progress"), std::string(Prefs::kMaxStringBytes, 'z'));
}

}  // namespace
