/*
 * Checks how resource paths are cleaned, matched to files and kept inside the root folder, and how
 * a registered source takes over paths with its prefix. normalise() works on the text alone, while
 * the fixture's tests go through a real temporary folder. There the root is a subfolder, so that a
 * file can sit next to it and be aimed at. The last test needs no files, because its root does not
 * exist.
 */
#include "engine/resources.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine_fixture.h"
#include "temp_dir.h"

namespace {

// Both kinds of slash separate segments, and empty or "." segments drop out, so "./a//b/./c"
// becomes "a/b/c". Absolute paths, drive letters and paths with nothing left are refused. So is
// any ".." segment, even in "a/../b" which would stay inside, whereas "...b" is an ordinary name.
TEST(ResourcePath, NormaliseTable) {
  struct Case { const char* in; std::optional<std::string> out; };
  const Case cases[] = {
      {"English/en_levelword", "English/en_levelword"},
      {"German\\de_chapters", "German/de_chapters"},
      {"./a//b/./c", "a/b/c"},
      {"a/", "a"},
      {"", std::nullopt},
      {".", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"\\etc\\passwd", std::nullopt},
      {"C:\\Windows\\x", std::nullopt},
      {"..", std::nullopt},
      {"../secret", std::nullopt},
      {"a/../../secret", std::nullopt},
      {"a/../b", std::nullopt},
      {"a\\..\\..\\secret", std::nullopt},
      {"..\\secret", std::nullopt},
      {"a/..", std::nullopt},
      {"a/...b", "a/...b"},
  };
  for (const auto& c : cases) EXPECT_EQ(eng::ResourceStore::normalise(c.in), c.out) << "'" << c.in << "'";
}

class ResourceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // <tmp>/res is the root; <tmp>/secret.txt sits just outside it.
    dir.write("secret.txt", "outside");
    dir.write("res/Strings/English.json", "{}");
    dir.write("res/English/en_levelword.txt", "words");
    dir.write("res/plain", "no extension");
    dir.write("res/bom.txt", "\xEF\xBB\xBFhello");
    dir.write("res/Sprites/cell.png", "PNG");
    // A folder whose name looks like a text file: looking up "folder" tries that extension and
    // must not accept the match.
    std::filesystem::create_directories(dir.path() + "/res/folder.txt");
    store.setRoot(dir.path() + "/res");
  }
  engtest::LogCapture logs;
  engtest::TempDir dir;
  eng::ResourceStore store;
};

TEST_F(ResourceStoreTest, LocatesWithKnownExtensions) {
  EXPECT_EQ(store.locate("English/en_levelword"), dir.path() + "/res/English/en_levelword.txt");
  EXPECT_EQ(store.locate("English\\en_levelword.txt"), dir.path() + "/res/English/en_levelword.txt");
  EXPECT_EQ(store.locate("Strings/English"), dir.path() + "/res/Strings/English.json");
  EXPECT_EQ(store.locate("plain"), dir.path() + "/res/plain");
  EXPECT_TRUE(store.exists("Sprites/cell"));
  EXPECT_FALSE(store.exists("Sprites/none"));
  EXPECT_FALSE(store.exists("folder")) << "folders are not resources";
  EXPECT_EQ(store.readBytes("plain"), "no extension");
}

TEST_F(ResourceStoreTest, ReadTextDropsByteOrderMark) {
  EXPECT_EQ(store.readText("bom"), "hello");
  // Raw bytes keep the mark: three bytes for it plus five letters make 8.
  EXPECT_EQ(store.readBytes("bom")->size(), 8u);
}

TEST_F(ResourceStoreTest, NothingOutsideTheRootCanBeOpened) {
  // An absolute path to a file that does exist, so a refusal cannot be mistaken for a missing
  // file.
  const std::string abs = dir.path() + "/secret";
  for (const char* p : {"../secret", "../secret.txt", "..\\secret", "a/../../secret", "Strings/../../secret",
                        "./../secret", "English/../../secret.txt"}) {
    EXPECT_FALSE(store.locate(p)) << p;
    EXPECT_FALSE(store.readBytes(p)) << p;
    EXPECT_FALSE(store.readText(p)) << p;
  }
  EXPECT_FALSE(store.readBytes(abs));
  EXPECT_FALSE(store.readBytes(abs + ".txt"));
  EXPECT_TRUE(logs.contains("refused"));
}

TEST_F(ResourceStoreTest, LinkLeadingOutsideIsRefused) {
  std::error_code ec;
  // The name "link" passes the text check, so the refusal has to come from where the link leads.
  // Where links cannot be created, the test is skipped.
  std::filesystem::create_symlink(dir.path() + "/secret.txt", dir.path() + "/res/link.txt", ec);
  if (ec) GTEST_SKIP() << "cannot create a symbolic link here";
  EXPECT_FALSE(store.readBytes("link"));
}

TEST_F(ResourceStoreTest, EmptyRootFindsNothing) {
  // No root has been set here, and a lookup must then find nothing.
  eng::ResourceStore none;
  EXPECT_FALSE(none.readBytes("plain"));
}

}  // namespace

// Images inside sprite packs are served by a registered source, never by the file system.
TEST(ResourceSources, PrefixedPathsComeFromTheirSourceOnly) {
  eng::ResourceStore store("/nonexistent-root");
  store.addSource("pack:", [](std::string_view p) -> std::optional<std::string> {
    if (p == "pack:key/A") return std::string("PNGDATA");
    return std::nullopt;
  });
  EXPECT_EQ(store.readBytes("pack:key/A").value_or(""), "PNGDATA");
  // For a path owned by a source, locate() returns the path itself, as there is no file to point
  // to.
  EXPECT_EQ(store.locate("pack:key/A").value_or(""), "pack:key/A");
  EXPECT_FALSE(store.readBytes("pack:key/B").has_value());
  EXPECT_FALSE(store.exists("pack:key/B"));
  EXPECT_FALSE(store.exists("plain/path"));
}
