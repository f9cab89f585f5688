// Content checks of the committed English meaning document ("English/en_meanings"): it parses
// the way the dictionary reads it (the array wrapped as member "item"), every entry has a word,
// parts of speech and definitions, and it covers the words the player can tap: the daily grid
// words and, once they are committed, the words of the main levels.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content_files.h"

namespace content_daily {
namespace {

constexpr const char* kMeaningResource = "English/en_meanings";

class MeaningDocument : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    doc_ = new nlohmann::json();
    auto text = archiveText(kMeaningResource);
    ASSERT_TRUE(text.has_value()) << kMeaningResource << " is missing or unreadable";
    auto parsed = nlohmann::json::parse("{\"item\":" + *text + "}", nullptr, false);
    if (!parsed.is_discarded()) *doc_ = std::move(parsed);  // else "item" stays missing
  }
  static void TearDownTestSuite() { delete doc_; }
  static const nlohmann::json& items() {
    static const nlohmann::json none;
    return doc_->contains("item") ? (*doc_)["item"] : none;
  }

  // Share of `words` that have an entry.
  static double coverage(const std::set<std::string>& words, const std::set<std::string>& known) {
    std::size_t hit = 0;
    for (const auto& w : words) hit += known.count(w);
    return words.empty() ? 1.0 : static_cast<double>(hit) / static_cast<double>(words.size());
  }
  static std::set<std::string> knownWords() {
    std::set<std::string> out;
    for (const auto& e : items())
      if (e.is_object() && e.contains("word") && e["word"].is_string()) out.insert(e["word"].get<std::string>());
    return out;
  }
  // The words after the first "-" of every line of a level archive.
  static std::set<std::string> lineWords(const std::string& text) {
    std::set<std::string> out;
    for (const auto& line : textLines(text)) {
      auto fields = splitOn(line, '-');
      if (fields.size() < 2) continue;
      for (const auto& w : splitOn(fields[1], ';'))
        if (!w.empty()) out.insert(w);
    }
    return out;
  }

 private:
  static nlohmann::json* doc_;
};
nlohmann::json* MeaningDocument::doc_ = nullptr;

TEST_F(MeaningDocument, ParsesAsAnArrayOfWordRecords) {
  ASSERT_FALSE(items().is_null()) << "the meaning document is not JSON";
  ASSERT_TRUE(items().is_array());
  EXPECT_GT(items().size(), 1000u);
}

TEST_F(MeaningDocument, EveryEntryHasWordPartOfSpeechAndDefinition) {
  ASSERT_TRUE(items().is_array());
  const std::set<std::string> kinds{"noun", "verb", "adjective", "adverb"};
  std::set<std::string> words;
  for (std::size_t i = 0; i < items().size(); ++i) {
    const auto& e = items()[i];
    ASSERT_TRUE(e.is_object()) << "entry " << i;
    ASSERT_TRUE(e.contains("word") && e["word"].is_string()) << "entry " << i;
    const std::string word = e["word"].get<std::string>();
    SCOPED_TRACE(word);
    EXPECT_FALSE(word.empty());
    EXPECT_TRUE(words.insert(word).second) << "second entry for the word";
    ASSERT_TRUE(e.contains("meanPart") && e["meanPart"].is_array());
    EXPECT_FALSE(e["meanPart"].empty());
    for (const auto& part : e["meanPart"]) {
      ASSERT_TRUE(part.contains("type") && part["type"].is_string());
      EXPECT_TRUE(kinds.count(part["type"].get<std::string>())) << part["type"];
      ASSERT_TRUE(part.contains("mean") && part["mean"].is_array());
      EXPECT_FALSE(part["mean"].empty());
      for (const auto& mean : part["mean"]) {
        ASSERT_TRUE(mean.contains("meanAndex") && mean["meanAndex"].is_array());
        ASSERT_FALSE(mean["meanAndex"].empty());
        for (const auto& text : mean["meanAndex"]) {
          ASSERT_TRUE(text.is_string());
          EXPECT_FALSE(text.get<std::string>().empty());
        }
      }
    }
  }
}

TEST_F(MeaningDocument, CoversTheDailyGridWords) {
  auto json = archiveText("English/en_test_levels");
  ASSERT_TRUE(json.has_value());
  auto doc = nlohmann::json::parse(*json, nullptr, false);
  ASSERT_TRUE(doc.contains("LevelItems"));
  std::set<std::string> grid;
  for (const auto& lv : doc["LevelItems"])
    for (const auto& p : lv["PuzzleItems"]) grid.insert(p.value("puzzle", std::string()));
  // A few grid words (pronouns, contractions) are not in WordNet; nearly all others are.
  EXPECT_GE(coverage(grid, knownWords()), 0.85);
}

TEST_F(MeaningDocument, CoversTheMainLevelWordsOnceTheyAreCommitted) {
  const auto known = knownWords();
  for (const char* file : {"English/en_levelword", "English/en_eword"}) {
    auto text = archiveText(file);
    if (!text) {
      GTEST_SKIP() << file << " not committed yet";
    }
    const auto words = lineWords(*text);
    ASSERT_FALSE(words.empty()) << file;
    EXPECT_GE(coverage(words, known), 0.75) << file;
  }
}

}  // namespace
}  // namespace content_daily
