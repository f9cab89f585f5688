// levelgen: builds the main-level text files of the game's 17 languages.
// Usage: levelgen --lists DIR --npm DIR --extra DIR --out DIR [--profanity-out FILE] [LANG...]
// (--extra: the folder of profanity_extra.json, tools/wordlists)
// LANG codes: en de fr it es nl da pt pl se hu cs no fi jp ru th (default: all).
// Prints one line per language: levels, mean grid words and letters, bonus and special
// words, and the time taken.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tools/levelgen/language_table.h"
#include "tools/levelgen/level_files.h"
#include "tools/levelgen/level_planner.h"
#include "tools/levelgen/lexicon.h"
#include "tools/levelgen/unicode_text.h"

using namespace levelgen;

int main(int argc, char** argv) {
  SourcePaths paths;
  std::string outDir, profanityOut;
  std::set<std::string> only;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--lists") paths.lists = next();
    else if (a == "--npm") paths.npm = next();
    else if (a == "--dict") paths.dict = next();
    else if (a == "--out") outDir = next();
    else if (a == "--extra") paths.extra = next();
    else if (a == "--profanity-out") profanityOut = next();
    else only.insert(a);
  }
  if (paths.lists.empty() || paths.npm.empty() || outDir.empty() || paths.extra.empty()) {
    std::fprintf(stderr, "usage: levelgen --lists DIR --npm DIR --extra DIR --out DIR [--profanity-out FILE] [LANG...]\n");
    return 2;
  }
  const auto specs = LanguageTable::all(paths);
  const auto allProfanity = LanguageTable::allProfanityLists(paths);
  std::set<std::string> profanityLines;
  int failures = 0;
  std::printf("%-3s %6s %7s %7s %7s %7s %6s  %s\n", "lng", "levels", "words", "letters", "bonus",
              "special", "sec", "sources");
  for (const auto& spec : specs) {
    if (!only.empty() && !only.count(spec.code)) continue;
    const auto t0 = std::chrono::steady_clock::now();
    Lexicon lex(spec, allProfanity);
    for (const auto& k : lex.profanityKeys()) profanityLines.insert(UnicodeText::encode(UnicodeText::lower(k)));
    LevelPlanner planner(lex, spec);
    const auto levels = planner.planAll();
    const auto files = LevelFiles::write(outDir, spec, levels);
    const double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    size_t words = 0, letters = 0, bonus = 0, specials = 0;
    for (const auto& lv : levels) {
      words += lv.grid.size();
      letters += lv.letters.size();
      bonus += lv.bonus.size();
      specials += lv.special.empty() ? 0 : 1;
    }
    const double n = levels.empty() ? 1.0 : static_cast<double>(levels.size());
    std::printf("%-3s %6zu %7.2f %7.2f %7zu %7zu %6.1f  %s\n", spec.code.c_str(), levels.size(),
                words / n, letters / n, bonus, specials, sec, spec.sources.c_str());
    std::fflush(stdout);
    if (static_cast<int>(levels.size()) != spec.levels || files.empty()) ++failures;
  }
  if (!profanityOut.empty()) {
    std::ofstream out(profanityOut, std::ios::binary | std::ios::trunc);
    out << "# Profanity entries (all languages, lower case, one word a line) kept out of every level.\n";
    for (const auto& l : profanityLines) out << l << "\n";
  }
  return failures == 0 ? 0 : 1;
}
