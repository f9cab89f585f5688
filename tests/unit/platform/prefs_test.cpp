/*
 * Runs the store against real files and checks what survives. Values go in through the setters,
 * wait as pending writes, and reach the file when the frame ends or the store is closed or
 * switched to another file. The tests then look from outside, either by reopening the file or
 * through a separate SQLite connection, since the writing object would answer from its own memory.
 * Further tests damage or block the file before opening it and use the captured log lines, the
 * files moved aside and the save state to tell recovery from the fallback to memory.
 */
#include "platform/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/log.h"
#include "store_folder_test_base.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder per test for the store file, removed afterwards; log lines are captured.
class PrefsTest : public test_helpers::StoreFolderTest {
 protected:
  // Rows of the kv table as a second connection sees them (committed data only).
  std::vector<std::string> committedKeys() {
    // The checks in this helper are EXPECTs because gtest's ASSERT macros return without a value
    // and so do not compile in a function that returns a vector.
    sqlite3* db = nullptr;
    std::vector<std::string> keys;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key FROM kv ORDER BY key", -1, &st, nullptr),
              SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW) {
      // The length comes from the column's byte count, not from a terminating NUL, so a key with a
      // NUL inside would not be cut short.
      keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    }
    // The statement has to go first: sqlite3_close refuses to close a connection that still has an
    // unfinalized statement.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return keys;
  }

  // Finds moved-aside stores by the start of their name. A write-ahead log moved along with its
  // store is skipped, so one damaged store counts once. Directory order is unspecified, so callers
  // may index the result only after checking that it holds a single entry.
  std::vector<std::string> asideFiles() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos) {
        out.push_back(e.path().string());
      }
    }
    return out;
  }

  int countLogged(eng::log::Level level) const { return linesWith(level); }
};

// Reads in binary so the bytes compare exactly. A file that cannot be opened gives an empty
// string, which shows up as a mismatch in the caller.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes edge values of each type, closes, and reads them back through a new object, so the
// answers can only come from the file.
TEST_F(PrefsTest, ValuesOfEveryTypeSurviveReopening) {
  // The explicit length keeps all three bytes; built from the literal alone, the string would end
  // at the NUL and be just "a".
  const std::string withNul("a\0b", 3);
  const std::string big(100000, 'x');
  {
    plat::Prefs p;
    ASSERT_TRUE(p.open(file));
    p.SetInt("min", INT_MIN);
    p.SetInt("max", INT_MAX);
    p.SetInt("zero", 0);
    p.SetFloat("tenth", 0.1f);
    p.SetFloat("neg", -1234.5f);
    p.SetFloat("tiny", 1e-30f);
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows, and "e" is one.
    p.SetString("utf8", "Gr\xC3\xBC\xC3\x9F" "e \xE0\xB8\x81 \xF0\x9F\x98\x80");
    p.SetString("empty", "");
    p.SetString("nul", withNul);
    p.SetString("big", big);
    p.close();
  }
  plat::Prefs p;
  ASSERT_TRUE(p.open(file));
  EXPECT_EQ(p.GetInt("min"), INT_MIN);
  EXPECT_EQ(p.GetInt("max"), INT_MAX);
  // GetInt gives 0 for a missing key too, so only HasKey can show that the zero was stored.
  EXPECT_TRUE(p.HasKey("zero"));
  // Exact comparison on purpose: 0.1f has no finite binary form, so storing it with too few digits
  // would come back as a different float.
  EXPECT_EQ(p.GetFloat("tenth"), 0.1f);
  EXPECT_EQ(p.GetFloat("neg"), -1234.5f);
  EXPECT_EQ(p.GetFloat("tiny"), 1e-30f);
  EXPECT_EQ(p.GetString("utf8"), "Gr\xC3\xBC\xC3\x9F" "e \xE0\xB8\x81 \xF0\x9F\x98\x80");
  EXPECT_TRUE(p.HasKey("empty"));
  // The default "def" would appear here if a stored empty string were mistaken for a missing key.
  EXPECT_EQ(p.GetString("empty", "def"), "");
  EXPECT_EQ(p.GetString("nul"), withNul);
  EXPECT_EQ(p.GetString("big"), big);
  EXPECT_TRUE(p.integrityOk());
}

TEST_F(PrefsTest, MissingKeysAndOtherTypesReadAsDefaults) {
  plat::Prefs p;
  ASSERT_TRUE(p.open(file));
  p.SetInt("i", 5);
  p.SetFloat("f", 2.5f);
  p.SetString("s", "text");
  struct Case { const char* key; int i; float f; const char* s; };
  // Each key is read with all three getters. Only the getter of the stored type sees the value;
  // there is no conversion, so "i" holding 5 reads as 0.f and as an empty string.
  const Case cases[] = {
      {"missing", 0, 0.f, ""},
      {"i", 5, 0.f, ""},
      {"f", 0, 2.5f, ""},
      {"s", 0, 0.f, "text"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(p.GetInt(c.key), c.i) << c.key;
    EXPECT_EQ(p.GetFloat(c.key), c.f) << c.key;
    EXPECT_EQ(p.GetString(c.key), c.s) << c.key;
  }
  EXPECT_EQ(p.GetInt("missing", 7), 7);
  EXPECT_EQ(p.GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(p.GetString("missing", "d"), "d");
  EXPECT_EQ(p.GetInt("s", 9), 9);  // stored as a string: the default
  EXPECT_EQ(p.GetInt("i", 9), 5);
}

TEST_F(PrefsTest, HasKeyTellsZeroFromAbsent) {
  plat::Prefs p;
  ASSERT_TRUE(p.open(file));
  EXPECT_FALSE(p.HasKey("k"));
  p.SetInt("k", 0);
  EXPECT_TRUE(p.HasKey("k"));
  // The default 3 differs from the stored 0, so a store that treated zero as absent would fail
  // here.
  EXPECT_EQ(p.GetInt("k", 3), 0);
  p.Save();
  p.close();
  ASSERT_TRUE(p.open(file));
  EXPECT_TRUE(p.HasKey("k"));
  EXPECT_FALSE(p.HasKey("K"));  // keys are case-sensitive
}

TEST_F(PrefsTest, DeletesAreStoredToo) {
  plat::Prefs p;
  ASSERT_TRUE(p.open(file));
  p.SetInt("a", 1);
  p.SetInt("b", 2);
  p.SetInt("c", 3);
  p.Save();
  p.DeleteKey("a");
  // The key already holds 3 in the store. Setting it to 30 and deleting it within one frame must
  // end as a delete, not as either number.
  p.SetInt("c", 30);
  p.DeleteKey("c");
  p.DeleteKey("never-set");
  EXPECT_FALSE(p.HasKey("a"));
  p.endFrame();
  p.close();
  ASSERT_TRUE(p.open(file));
  EXPECT_FALSE(p.HasKey("a"));
  EXPECT_EQ(p.GetInt("b"), 2);
  EXPECT_FALSE(p.HasKey("c"));

  // DeleteAll followed by new writes in the same frame keeps only the new writes.
  p.DeleteAll();
  p.SetString("after", "x");
  EXPECT_FALSE(p.HasKey("b"));
  p.endFrame();
  p.close();
  ASSERT_TRUE(p.open(file));
  EXPECT_FALSE(p.HasKey("b"));
  EXPECT_EQ(p.GetString("after"), "x");
  // This looks at the table itself: "b" must be gone from the file, not merely hidden by the
  // object that deleted it.
  EXPECT_EQ(committedKeys(), std::vector<std::string>{"after"});
}

TEST_F(PrefsTest, AFramesWritesBecomeVisibleTogetherAtEndOfFrame) {
  plat::Prefs p;
  ASSERT_TRUE(p.open(file));
  p.SetInt("old", 1);
  p.endFrame();
  EXPECT_EQ(p.pendingWrites(), 0u);

  p.SetInt("coin", 100);
  p.SetString("name", "x");
  p.SetInt("coin", 150);  // overwritten within the frame
  p.DeleteKey("old");
  // Pending writes are counted per key: "coin" once, as 150 replaces 100, then "name", then the
  // delete of "old".
  EXPECT_EQ(p.pendingWrites(), 3u);
  // The game reads its own writes at once...
  EXPECT_EQ(p.GetInt("coin"), 150);
  // ...but nothing reached the file yet.
  EXPECT_EQ(committedKeys(), std::vector<std::string>{"old"});
  plat::Prefs other;
  ASSERT_TRUE(other.open(file));
  EXPECT_FALSE(other.HasKey("coin"));
  EXPECT_TRUE(other.HasKey("old"));
  other.close();

  p.endFrame();
  EXPECT_EQ(p.pendingWrites(), 0u);
  EXPECT_EQ(committedKeys(), (std::vector<std::string>{"coin", "name"}));
  ASSERT_TRUE(other.open(file));
  EXPECT_EQ(other.GetInt("coin"), 150);
  EXPECT_FALSE(other.HasKey("old"));
}

TEST_F(PrefsTest, KeysAndValuesThatLookLikeSqlAreStoredVerbatim) {
  const std::vector<std::string> keys = {
      "it's",
      "\"double\"",
      "x'); DROP TABLE kv; --",
      "Robert'); DELETE FROM kv WHERE ('1'='1",
      "%s%n%d",
      "?1 ?2 :name @v $x",
      "",
      "key with\nnewline",
      "\xC3\x9C" "ber",
  };
  {
    plat::Prefs p;
    ASSERT_TRUE(p.open(file));
    for (std::size_t i = 0; i < keys.size(); ++i) {
      // Each string is stored under its neighbour, wrapping at the end, so each one is tried both
      // as key and as value. With nine entries, the last key holds the first string, and the empty
      // key holds the one with the newline.
      p.SetString(keys[i], keys[(i + 1) % keys.size()]);
    }
    p.Save();
  }
  plat::Prefs p;
  ASSERT_TRUE(p.open(file));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_TRUE(p.HasKey(keys[i])) << keys[i];
    EXPECT_EQ(p.GetString(keys[i]), keys[(i + 1) % keys.size()]) << keys[i];
  }
  auto sorted = keys;
  // std::string compares bytes as unsigned, the same order as SQLite's default binary collation,
  // so the key starting with \xC3 comes last in both lists.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(committedKeys(), sorted);
  EXPECT_TRUE(p.integrityOk());
}

TEST_F(PrefsTest, FileThatIsNoDatabaseIsMovedAsideAndAFreshStoreStarts) {
  // A fixed seed gives the same junk bytes on each run, so a failure can be repeated.
  std::mt19937 rng(3);
  std::string junk(8192, '\0');
  for (char& c : junk) c = static_cast<char>(rng());
  std::ofstream(file, std::ios::binary) << junk;

  plat::Prefs p;
  EXPECT_TRUE(p.open(file));
  EXPECT_EQ(countLogged(eng::log::Level::Warn), 1);
  EXPECT_EQ(countLogged(eng::log::Level::Error), 0);
  const auto aside = asideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readAll(aside[0]), junk);  // kept as it was, for inspection
  EXPECT_EQ(p.GetInt("anything"), 0);
  EXPECT_TRUE(p.integrityOk());
  p.SetInt("fresh", 1);
  p.close();
  ASSERT_TRUE(p.open(file));
  EXPECT_EQ(p.GetInt("fresh"), 1);
}

TEST_F(PrefsTest, DatabaseThatFailsTheIntegrityCheckIsMovedAside) {
  {
    plat::Prefs p;
    ASSERT_TRUE(p.open(file));
    // 400 values of 200 bytes make 80,000 bytes, enough to spread the table over many pages.
    // Closing then folds the log into the main file, so the damage below hits pages in use.
    for (int i = 0; i < 400; ++i) p.SetString("key" + std::to_string(i), std::string(200, 'v'));
    p.close();
  }
  ASSERT_GT(fs::file_size(file), 3u * 4096u);
  {
    // Overwrite the second page (a b-tree page) with garbage, keeping the file header intact.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // With 4096-byte pages the second page starts at this offset. Opening the stream for both
    // reading and writing keeps the rest of the file; output mode alone would truncate it.
    f.seekp(4096);
    const std::string garbage(4096, '\x5a');
    f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  plat::Prefs p;
  EXPECT_TRUE(p.open(file));
  EXPECT_EQ(asideFiles().size(), 1u);
  EXPECT_EQ(countLogged(eng::log::Level::Warn), 1);
  EXPECT_FALSE(p.HasKey("key1"));
  EXPECT_TRUE(p.integrityOk());
}

TEST_F(PrefsTest, StoreSqliteWillNotWriteIsCarriedIntoANewStore) {
  {
    plat::Prefs p;
    ASSERT_TRUE(p.open(file));
    p.SetInt("finishnum", 120);
    p.SetString("progress", "EAT;0R0");
    p.close();
  }
  {
    // Byte 18 of the header: the file format version needed to write. Above 2, SQLite reads
    // the file but refuses to write it.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(18);
    f.put('\x11');
  }
  plat::Prefs p;
  EXPECT_TRUE(p.open(file));
  // The state is Saving and not ReadOnly: open has already switched to a new, writable file when
  // it returns.
  EXPECT_EQ(p.saveState(), plat::Prefs::SaveState::Saving);
  EXPECT_EQ(p.GetInt("finishnum"), 120);
  EXPECT_EQ(asideFiles().size(), 1u);
  EXPECT_EQ(countLogged(eng::log::Level::Warn), 1);
  p.SetInt("Totalcoin", 5);
  p.close();
  ASSERT_TRUE(p.open(file));
  EXPECT_EQ(p.GetInt("finishnum"), 120);
  EXPECT_EQ(p.GetString("progress"), "EAT;0R0");
  EXPECT_EQ(p.GetInt("Totalcoin"), 5);
  EXPECT_TRUE(p.integrityOk());
}

TEST_F(PrefsTest, SaveProblemOfAStoreNotOpenForSaving) {
  plat::Prefs never;
  EXPECT_EQ(never.saveState(), plat::Prefs::SaveState::MemoryOnly);
  EXPECT_EQ(never.saveProblem(), "progress is not saved: no store file is open");
  plat::Prefs saving;
  ASSERT_TRUE(saving.open(file));
  EXPECT_EQ(saving.saveState(), plat::Prefs::SaveState::Saving);
  EXPECT_EQ(saving.saveProblem(), "");
  saving.close();
  EXPECT_EQ(saving.saveState(), plat::Prefs::SaveState::MemoryOnly);
}

TEST_F(PrefsTest, UnusablePlaceFallsBackToMemory) {
  // A plain file stands where a folder is needed. Unlike permission bits, this also stops a test
  // run as root.
  std::ofstream(dir / "plainfile") << "x";
  plat::Prefs p;
  EXPECT_FALSE(p.open((dir / "plainfile" / "prefs.db").string()));
  EXPECT_FALSE(p.isOpen());
  EXPECT_EQ(countLogged(eng::log::Level::Error), 1);
  p.SetInt("k", 4);
  p.Save();
  EXPECT_EQ(p.GetInt("k"), 4);
  // Without a file nothing stays queued after Save; the value lives on in memory only.
  EXPECT_EQ(p.pendingWrites(), 0u);
  EXPECT_FALSE(p.integrityOk());
  EXPECT_EQ(p.saveState(), plat::Prefs::SaveState::MemoryOnly);
  EXPECT_EQ(p.saveProblem(), "cannot save progress: the data folder " + (dir / "plainfile").string() +
                                 " cannot be written (Not a directory)");
  EXPECT_TRUE(fs::is_regular_file(dir / "plainfile"));  // nothing was moved or removed
}

TEST_F(PrefsTest, NeverOpenedStoreWorksInMemory) {
  plat::Prefs p;
  EXPECT_FALSE(p.isOpen());
  p.SetFloat("f", 1.25f);
  p.endFrame();
  EXPECT_EQ(p.GetFloat("f"), 1.25f);
  p.DeleteAll();
  EXPECT_FALSE(p.HasKey("f"));
}

TEST_F(PrefsTest, ReopeningAnotherFileStartsFromThatFile) {
  const std::string second = (dir / "other.db").string();
  plat::Prefs p;
  ASSERT_TRUE(p.open(file));
  p.SetInt("first", 1);  // queued: committed by the switch
  // Opening a second file on an object already in use has to commit the queue to the first file
  // and then forget its values, or "first" would be lost or leak into the other store.
  ASSERT_TRUE(p.open(second));
  EXPECT_FALSE(p.HasKey("first"));
  ASSERT_TRUE(p.open(file));
  EXPECT_EQ(p.GetInt("first"), 1);
}

// Compares addresses: two different objects would each hold their own values and miss the other's
// writes.
TEST(PrefsShared, IsOneInstance) { EXPECT_EQ(&plat::Prefs::shared(), &plat::Prefs::shared()); }

}  // namespace
