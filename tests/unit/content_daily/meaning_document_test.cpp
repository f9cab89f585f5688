// Content checks of the committed English meaning document ("English/en_meanings"): it parses
// the way the dictionary reads it (the array wrapped as member "item"), every entry has a word,
// parts of speech and definitions, and it covers the words the player can tap: every grid word
// of the main levels and of the daily crosswords. The meaning shown first fits the spelled form
// (DOES is the verb "do", a plural noun the noun), function words have written meanings, and no
// definition is a vulgar sense or a slur.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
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
  static const nlohmann::json* entryOf(const std::string& word) {
    for (const auto& e : items())
      if (e.is_object() && e.value("word", std::string()) == word) return &e;
    return nullptr;
  }
  // The part of speech the meaning panel shows first: it orders the blocks by number of
  // definitions, swapping block i with every later block that has more.
  static std::string shownFirstType(const nlohmann::json& entry) {
    std::vector<std::pair<std::size_t, std::string>> blocks;
    for (const auto& part : entry["meanPart"]) blocks.emplace_back(part["mean"].size(), part["type"].get<std::string>());
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i)
      for (std::size_t j = i + 1; j < blocks.size(); ++j)
        if (blocks[j].first > blocks[i].first) std::swap(blocks[i], blocks[j]);
    return blocks.empty() ? std::string() : blocks.front().second;
  }
  // The grid words of the committed main levels and daily crosswords.
  static std::set<std::string> gridWords() {
    std::set<std::string> out;
    if (auto text = archiveText("English/en_levelword")) out = lineWords(*text);
    if (auto json = archiveText("English/en_test_levels")) {
      auto doc = nlohmann::json::parse(*json, nullptr, false);
      if (!doc.is_discarded() && doc.contains("LevelItems"))
        for (const auto& lv : doc["LevelItems"])
          for (const auto& p : lv["PuzzleItems"]) out.insert(p.value("puzzle", std::string()));
    }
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
  const std::set<std::string> kinds{"noun",        "verb",        "adjective",    "adverb",     "article",
                                    "determiner",  "pronoun",     "preposition",  "conjunction", "auxiliary verb",
                                    "modal verb",  "interjection", "contraction"};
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

TEST_F(MeaningDocument, EveryGridWordHasAnEntry) {
  const auto grid = gridWords();
  ASSERT_GT(grid.size(), 1000u) << "the level files were not read";
  const auto known = knownWords();
  std::vector<std::string> missing;
  for (const auto& w : grid)
    if (!known.count(w)) missing.push_back(w);
  EXPECT_TRUE(missing.empty()) << missing.size() << " grid words without a meaning, the first: "
                               << (missing.empty() ? "" : missing.front());
}

// The part of speech the player sees first for a spelled form: inflections take their
// headword's sense of the right part of speech, function words their written meaning.
TEST_F(MeaningDocument, TheFirstMeaningFitsTheSpelledForm) {
  const struct {
    const char* word;
    const char* type;
  } cases[] = {
      {"DOES", "verb"},          {"DOING", "verb"},    {"WAS", "verb"},          {"ARE", "verb"},
      {"CATS", "noun"},          {"BOOKS", "noun"},    {"EGGS", "noun"},         {"AND", "conjunction"},
      {"THE", "article"},        {"HOW", "adverb"},    {"FROM", "preposition"}, {"SHE", "pronoun"},
      {"CAN", "modal verb"},     {"MINE", "pronoun"},  {"WHO", "pronoun"},
  };
  // The levels are regenerated from time to time: a case whose word left the grids is skipped,
  // but most of them must still be there.
  const auto grid = gridWords();
  std::size_t checked = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    if (!grid.count(c.word)) continue;
    ++checked;
    const auto* entry = entryOf(c.word);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(shownFirstType(*entry), c.type);
    // The order of the document is the order of the panel: no later block outnumbers the first.
    const auto& parts = (*entry)["meanPart"];
    for (const auto& part : parts) EXPECT_LE(part["mean"].size(), parts.front()["mean"].size());
  }
  EXPECT_GE(checked, 10u) << "pick cases that are grid words of the current levels";
  // DOES is the verb "do" first, not the female deer.
  const auto* does = entryOf("DOES");
  if (!grid.count("DOES")) return;
  ASSERT_NE(does, nullptr);
  const std::string first = (*does)["meanPart"][0]["mean"][0]["meanAndex"][0].get<std::string>();
  EXPECT_EQ(first.find("female"), std::string::npos) << first;
}

TEST_F(MeaningDocument, NoDefinitionIsAVulgarSenseOrASlur) {
  // WordNet's own labels for such senses, as they appear in its definitions.
  const char* markers[] = {"ethnic slur",    "obscene term",    "obscene word",  "vulgar slang",
                           "vulgar term",    "offensive term",  "offensive name", "disparaging term",
                           "derogatory term", "slang for sexual", "have sexual intercourse with"};
  ASSERT_TRUE(items().is_array());
  std::size_t checked = 0;
  for (const auto& e : items()) {
    for (const auto& part : e["meanPart"])
      for (const auto& mean : part["mean"]) {
        std::string text = mean["meanAndex"][0].get<std::string>();
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        for (const char* m : markers)
          EXPECT_EQ(text.find(m), std::string::npos) << e["word"] << ": " << text;
        ++checked;
      }
  }
  EXPECT_GT(checked, items().size());
}

}  // namespace
}  // namespace content_daily
