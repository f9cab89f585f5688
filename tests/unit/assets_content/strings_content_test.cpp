// Checks the committed string tables: every language has a table that parses, holds exactly
// the English keys, has no empty text, and keeps the same "{n}" placeholders as English.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* const kLanguages[] = {"English", "German",  "French",  "Italy",    "Spain",   "Holland",
                                  "Denmark", "Portuguesa", "Polish", "Svenska", "Hungary", "Czech",
                                  "Norge",   "Finland", "Japanese", "Russian", "Thailand"};

nlohmann::json loadTable(const std::string& language) {
  std::ifstream in(fs::path(WG_SOURCE_RESOURCES) / "Strings" / (language + ".json"), std::ios::binary);
  return nlohmann::json::parse(in, nullptr, false);
}

std::set<std::string> placeholders(const std::string& text) {
  std::set<std::string> out;
  static const std::regex re(R"(\{\d+[^}]*\})");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    out.insert(it->str());
  return out;
}

class StringTable : public ::testing::TestWithParam<const char*> {};

TEST_P(StringTable, MatchesEnglishKeysTextsAndPlaceholders) {
  const nlohmann::json english = loadTable("English");
  ASSERT_TRUE(english.is_object());
  const nlohmann::json table = loadTable(GetParam());
  ASSERT_TRUE(table.is_object()) << GetParam() << ".json is missing or does not parse";
  for (const auto& [key, value] : table.items()) {
    EXPECT_TRUE(english.contains(key)) << GetParam() << " has a key English lacks: " << key;
    ASSERT_TRUE(value.is_string()) << key;
    EXPECT_FALSE(value.get<std::string>().empty()) << GetParam() << ": empty text for " << key;
  }
  for (const auto& [key, value] : english.items()) {
    ASSERT_TRUE(table.contains(key)) << GetParam() << " lacks the key " << key;
    EXPECT_EQ(placeholders(table[key].get<std::string>()), placeholders(value.get<std::string>()))
        << GetParam() << ": placeholders of " << key;
  }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, StringTable, ::testing::ValuesIn(kLanguages));

TEST(StringTableContent, KeysTheBoardAndPopupsAskFor) {
  const nlohmann::json english = loadTable("English");
  ASSERT_TRUE(english.is_object());
  // The message strip keys are used as they stand, including the double space.
  for (const char* key : {"Wrong Word Length!", "Bonus Word!", "Duplicate Bonus  Word!", "Level", "Next", "Chapter",
                          "Free", "COLLECT", "Video", "ADVideo", "Letter Max", "Part", "word tree", "Loading",
                          "HelpYd", "MulhintydContent", "HelpWord", "Ratetext0", "Ratetext1", "Ratetext2",
                          "ContactContent", "PLAY", "OK"})
    EXPECT_TRUE(english.contains(key)) << key;
  // The language list shows every language by its own name, the same in every table.
  for (const char* lang : kLanguages) EXPECT_TRUE(english.contains(std::string("LanguageName.") + lang)) << lang;
}

TEST(StringTableContent, HelpWordHasAtLeastFourLettersEverywhere) {
  for (const char* lang : kLanguages) {
    const nlohmann::json table = loadTable(lang);
    ASSERT_TRUE(table.is_object()) << lang;
    const std::string word = table.value("HelpWord", "");
    // Count code points, not bytes.
    size_t letters = 0;
    for (unsigned char c : word) letters += (c & 0xC0) != 0x80;
    EXPECT_GE(letters, 4u) << lang << ": " << word;
  }
}

}  // namespace
