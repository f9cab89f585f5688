// The 17 languages of the game as the generator sees them: where their word lists are, how
// their grid words are ranked, how many levels they get and which script rules apply.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

enum class Script { Latin, Cyrillic, Kana, Thai };

struct LanguageSpec {
  std::string code;    // short code used on the command line ("en", "de", ...)
  std::string prefix;  // file prefix ("en_", "de_", ...)
  int levels = 0;
  Script script = Script::Latin;
  std::vector<std::string> dictionaries;  // plain lists; their union is the set of valid words
  std::vector<std::string> lemmaLists;    // when given, grid words must also be listed here
  bool lemmasNeedFlags = false;           // hunspell lemmas without affix flags are left out
  std::string frequencyList;              // corpus word list, most frequent first (one a line)
  std::string subtlex;                    // frequency table with counts (English)
  std::string englishFrequency;           // the English table, to keep English words out
  std::string kanaTable;                  // reading TAB cost TAB written form TAB class (Japanese)
  std::string hunspell;                   // hunspell dictionary base path, "" when none
  bool keepCapitalised = false;           // German nouns are written with a capital
  int maxRank = 10000;                    // grid words rank within this many ranked words
  bool gridNeedsDictionaryCase = true;    // the grid word is a hunspell word as written
  bool specials = true;                   // special words (cased scripts only)
  int longestLevel = 7;                   // letters of the longest levels
  std::vector<std::string> profanity;     // this language's own outside profanity lists (JSON)
  std::uint64_t seed = 0;
  std::string sources;                    // one line for the report
};

struct SourcePaths {
  std::string lists;  // files extracted by fetch.sh
  std::string npm;    // node_modules of the npm packages
  std::string dict = "/usr/share/dict";
  std::string hunspell = "/usr/share/hunspell";
  std::string blocklist;  // tools/blocklist (the project's own block list)
};

class LanguageTable {
 public:
  static std::vector<LanguageSpec> all(const SourcePaths& p);
  // Every naughty-words list, for the cross-language exact-match check.
  static std::vector<std::string> allProfanityLists(const SourcePaths& p);
  // The first-name lists (proper names kept off the grids).
  static std::vector<std::string> firstNameLists(const SourcePaths& p);
};

}  // namespace levelgen
