/*
 * Checks text lookup by key in a table chosen by language name. Each test starts from a temporary
 * folder with two usable JSON tables and two that cannot serve as one, and the resource store is
 * rooted there so that select() reads through it. A lookup that finds no text returns the caller's
 * fallback, which is how the tests tell a replaced table from a stale one.
 */
#include "engine/language_service.h"

#include <gtest/gtest.h>

#include "engine/resources.h"
#include "engine_fixture.h"
#include "temp_dir.h"

namespace {

class LanguageServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("Strings/English.json", "\xEF\xBB\xBF{\"play\": \"Play\", \"coins\": \"{0} coins\", \"bad\": 5}");
    dir.write("Strings/German.json", "{\"play\": \"Spielen\"}");
    dir.write("Strings/Broken.json", "{\"play\": ");
    dir.write("Strings/List.json", "[\"play\"]");
    res.setRoot(dir.path());
  }
  engtest::LogCapture logs;
  engtest::TempDir dir;
  eng::ResourceStore res;
  eng::LanguageService strings;
};

TEST_F(LanguageServiceTest, SelectsTableByLanguageName) {
  strings.select("English", res);
  EXPECT_EQ(strings.current(), "English");
  EXPECT_EQ(strings.GetStringByKey("play"), "Play");
  EXPECT_EQ(strings.GetStringByKey("coins", "x"), "{0} coins");
  EXPECT_EQ(strings.GetStringByKey("missing", "Fallback"), "Fallback");
  EXPECT_EQ(strings.GetStringByKey("bad", "kept"), "kept") << "a non-text entry is ignored";
  EXPECT_TRUE(logs.contains("not text"));
  strings.select("German", res);
  EXPECT_EQ(strings.GetStringByKey("play"), "Spielen");
  EXPECT_EQ(strings.GetStringByKey("coins", "fb"), "fb") << "the old table is gone";
}

TEST_F(LanguageServiceTest, MissingOrBrokenTablesFallBack) {
  for (const char* name : {"Thailand", "Broken", "List", "../Strings/English"}) {
    // English is loaded again before each bad name, so a stale table would answer "Play" instead
    // of "dflt". Clearing the log afterwards ties the logged line to this name alone.
    strings.select("English", res);
    logs.lines.clear();
    strings.select(name, res);
    EXPECT_EQ(strings.GetStringByKey("play", "dflt"), "dflt") << name;
    EXPECT_FALSE(logs.lines.empty()) << name;
  }
}

TEST_F(LanguageServiceTest, SetTableReplacesContents) {
  strings.setTable("Test", {{"k", "v"}});
  EXPECT_EQ(strings.current(), "Test");
  EXPECT_EQ(strings.GetStringByKey("k"), "v");
  EXPECT_EQ(strings.GetStringByKey("z"), "");
}

}  // namespace
