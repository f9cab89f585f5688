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
  std::vector<std::string> rankLists;     // JSON arrays in frequency order, best list first
  std::string subtlex;                    // frequency table (English)
  std::string costTable;                  // reading TAB cost (Japanese)
  bool keepCapitalised = false;           // German nouns are written with a capital
  int maxRank = 30000;                    // grid words rank within this many ranked words
  int minProductivity = 2;                // unranked languages: words the grid word starts
  bool specials = true;                   // special words (cased scripts only)
  std::vector<std::string> profanity;     // this language's own profanity lists
  std::uint64_t seed = 0;
  std::string sources;                    // one line for the report
};

struct SourcePaths {
  std::string lists;  // files extracted by fetch.sh
  std::string npm;    // node_modules of the npm packages
  std::string dict = "/usr/share/dict";
  std::string hunspell = "/usr/share/hunspell";
  std::string extra;  // tools/wordlists (the project's own additions)
};

class LanguageTable {
 public:
  static std::vector<LanguageSpec> all(const SourcePaths& p);
  // Every naughty-words list, for the cross-language exact-match check.
  static std::vector<std::string> allProfanityLists(const SourcePaths& p);
};

}  // namespace levelgen
