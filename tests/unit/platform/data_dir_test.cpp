/*
 * Checks how the game's data folder is chosen, how file names are turned into paths inside it, and
 * how files there are written, read and removed. The chosen folder is static state of DataDir: a
 * successful init sets it, and path and file answer from it, so tests call init before them. Each
 * test works under a temporary root that the fixture makes and deletes, and environment variables
 * are changed only through a guard that puts them back. Failures are expected as return values,
 * false or an empty optional, not as exceptions.
 */
#include "platform/data_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/log.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the lifetime of the object, then restores it.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // Copied into a string because the setenv below may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value removes the variable, which differs from setting it to an empty string; the
    // folder test needs both.
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // An empty `old_` means the variable did not exist before, so it is removed rather than set to
  // "".
  ~EnvVar() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

class DataDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("wg_datadir_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    eng::log::setQuiet(true);
  }
  void TearDown() override {
    eng::log::setQuiet(false);
    fs::remove_all(root);
  }
  fs::path root;
};

TEST_F(DataDirTest, DefaultFolderFollowsXdgThenHome) {
  // Named variables, because the cases below keep pointers into `xdg` and `home`.
  const std::string xdg = (root / "xdg").string();
  const std::string home = (root / "home").string();
  // A null `xdg` stands for an unset variable. Unset, empty and relative values all fall back to
  // the folder under HOME.
  struct Case { const char* xdg; const char* home; std::string expected; };
  const Case cases[] = {
      {xdg.c_str(), home.c_str(), xdg + "/wordgame"},
      {nullptr, home.c_str(), home + "/.local/share/wordgame"},
      {"", home.c_str(), home + "/.local/share/wordgame"},
      {"relative/dir", home.c_str(), home + "/.local/share/wordgame"},  // must be absolute
  };
  for (const auto& c : cases) {
    // Both guards end with each pass, so every case starts from the real environment.
    EnvVar x("XDG_DATA_HOME", c.xdg);
    EnvVar h("HOME", c.home);
    ASSERT_TRUE(plat::DataDir::init());
    EXPECT_EQ(plat::DataDir::path(), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
}

TEST_F(DataDirTest, OverrideFolderIsCreatedAndUsed) {
  const std::string chosen = (root / "a" / "b").string();
  // Neither "a" nor "b" exists yet, so init has to make the parents as well; the trailing slash is
  // dropped from the path.
  ASSERT_TRUE(plat::DataDir::init(chosen + "/"));
  EXPECT_EQ(plat::DataDir::path(), chosen);
  EXPECT_TRUE(fs::is_directory(chosen));
  EXPECT_EQ(plat::DataDir::file("/CalendarJson"), chosen + "/CalendarJson");
}

TEST_F(DataDirTest, OverrideThatCannotBeCreatedFails) {
  // A regular file stands where a parent folder would be needed, which fails even for a user who
  // may write anywhere.
  std::ofstream(root / "file") << "x";
  EXPECT_FALSE(plat::DataDir::init((root / "file" / "sub").string()));
}

TEST_F(DataDirTest, FileNamesMustStayInsideTheFolder) {
  ASSERT_TRUE(plat::DataDir::init(root.string()));
  const std::string base = root.string() + "/";
  // One leading slash is dropped, then the rest must be made of plain, non-empty parts.
  // "//etc/passwd" becomes "/etc/passwd", which still starts with a slash and is refused. "a/.."
  // is refused although it would not leave the folder, while "..hidden" passes because only a
  // whole part of two dots counts.
  struct Case { const char* name; bool ok; const char* rel; };
  const Case cases[] = {
      {"CalendarJson", true, "CalendarJson"},
      {"/CalendarJson", true, "CalendarJson"},
      {"prefs.db", true, "prefs.db"},
      {"packs/sprites.zip", true, "packs/sprites.zip"},
      {"..hidden", true, "..hidden"},
      {"", false, ""},
      {"/", false, ""},
      {"//etc/passwd", false, ""},
      {"..", false, ""},
      {"../outside", false, ""},
      {"a/../../outside", false, ""},
      {"a/..", false, ""},
      {".", false, ""},
      {"./x", false, ""},
      {"a//b", false, ""},
      {"a/", false, ""},
      {"a\\..\\b", false, ""},
  };
  for (const auto& c : cases) {
    const auto got = plat::DataDir::file(c.name);
    EXPECT_EQ(got.has_value(), c.ok) << "'" << c.name << "'";
    if (c.ok && got) {
      EXPECT_EQ(*got, base + c.rel);
    }
  }
  // The explicit length keeps the zero byte in the name; as a plain literal it would end at "a"
  // and be accepted.
  EXPECT_FALSE(plat::DataDir::file(std::string_view("a\0b", 3)).has_value());
}

TEST_F(DataDirTest, WriteAtomicReplacesWholeFilesAndLeavesNoTemporaries) {
  ASSERT_TRUE(plat::DataDir::init(root.string()));
  const std::string path = *plat::DataDir::file("CalendarJson");
  const std::string big(1 << 20, 'b');
  // The contents go from small to 1 MiB to empty, so bytes left over from a longer earlier file
  // would show up.
  for (const std::string& content : {std::string("{\"a\":1}"), big, std::string()}) {
    ASSERT_TRUE(plat::DataDir::writeAtomic(path, content));
    EXPECT_EQ(plat::DataDir::read(path), content);
  }
  // Counts everything left in the folder: three writes must leave the one target and no temporary
  // file.
  int files = 0;
  for (const auto& e : fs::directory_iterator(root)) {
    ++files;
    EXPECT_EQ(e.path().filename(), "CalendarJson");
  }
  EXPECT_EQ(files, 1);
}

TEST_F(DataDirTest, FailedWriteKeepsTheOldStateAndCleansUp) {
  ASSERT_TRUE(plat::DataDir::init(root.string()));
  // The target is a folder: the rename fails and the folder stays as it was.
  fs::create_directories(root / "taken");
  EXPECT_FALSE(plat::DataDir::writeAtomic((root / "taken").string(), "data"));
  EXPECT_TRUE(fs::is_directory(root / "taken"));
  // The folder does not exist.
  EXPECT_FALSE(plat::DataDir::writeAtomic((root / "missing" / "x").string(), "data"));
  int files = 0;
  // The folder "taken" is still there and is not counted; a regular file could only be a temporary
  // one left by a failed write.
  for (const auto& e : fs::directory_iterator(root)) files += e.is_regular_file();
  EXPECT_EQ(files, 0);
}

TEST_F(DataDirTest, ReadAndRemove) {
  ASSERT_TRUE(plat::DataDir::init(root.string()));
  const std::string path = *plat::DataDir::file("x");
  // A missing file gives an empty optional, which keeps it apart from an existing file with no
  // content.
  EXPECT_FALSE(plat::DataDir::read(path).has_value());
  EXPECT_FALSE(plat::DataDir::read(root.string()).has_value());  // a folder is not a file
  // The zero byte in the middle shows that content is handled by length, not as a C string.
  ASSERT_TRUE(plat::DataDir::writeAtomic(path, std::string("a\0b", 3)));
  EXPECT_EQ(plat::DataDir::read(path), std::string("a\0b", 3));
  EXPECT_TRUE(plat::DataDir::remove(path));
  EXPECT_FALSE(fs::exists(path));
  // Removing counts as successful when the file is absent afterwards, whoever removed it.
  EXPECT_TRUE(plat::DataDir::remove(path));  // already gone
}

}  // namespace
