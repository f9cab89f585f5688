// levelgen: builds the main-level text files of the game's 17 languages.
// Usage: levelgen --lists DIR --npm DIR --blocklist DIR --out DIR [--profanity-out FILE]
//                 [--blocked-report FILE] [LANG...]
// (--blocklist: the project's own block list, tools/blocklist)
// LANG codes: en de fr it es nl da pt pl se hu cs no fi jp ru th (default: all).
// Prints one line per language: levels, mean grid words and letters, bonus and special
// words, words the block list removed, the share of grid words inside the frequency band,
// and the time taken.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/blocklist/block_list.h"
#include "tools/levelgen/language_table.h"
#include "tools/levelgen/level_files.h"
#include "tools/levelgen/level_planner.h"
#include "tools/levelgen/lexicon.h"
#include "tools/levelgen/unicode_text.h"

using namespace levelgen;

int main(int argc, char** argv) {
  SourcePaths paths;
  std::string outDir, profanityOut, blockedReport;
  std::set<std::string> only;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--lists") paths.lists = next();
    else if (a == "--npm") paths.npm = next();
    else if (a == "--dict") paths.dict = next();
    else if (a == "--out") outDir = next();
    else if (a == "--blocklist") paths.blocklist = next();
    else if (a == "--profanity-out") profanityOut = next();
    else if (a == "--blocked-report") blockedReport = next();
    else only.insert(a);
  }
  if (paths.lists.empty() || paths.npm.empty() || outDir.empty() || paths.blocklist.empty()) {
    std::fprintf(stderr, "usage: levelgen --lists DIR --npm DIR --blocklist DIR --out DIR [--profanity-out FILE] [--blocked-report FILE] [LANG...]\n");
    return 2;
  }
  const auto specs = LanguageTable::all(paths);
  const auto allProfanity = LanguageTable::allProfanityLists(paths);
  const auto firstNames = LanguageTable::firstNameLists(paths);
  std::set<std::string> profanityLines, blockedForms;
  std::set<std::pair<std::string, std::string>> ownEntries;
  {
    // profanity.txt: the entries every language blocks (all.txt and the npm lists); each
    // language's own entries go with its removed forms.
    blocklist::BlockList shared;
    shared.loadFile(paths.blocklist + "/all.txt");  // with its "!" lines taken back
    for (const auto& p : allProfanity) shared.loadJson(p, false);
    for (const auto& w : shared.exactEntries()) profanityLines.insert(w);
  }
  std::ofstream report;
  if (!blockedReport.empty()) report.open(blockedReport, std::ios::binary | std::ios::trunc);
  int failures = 0;
  std::printf("%-3s %6s %7s %7s %7s %7s %7s %6s %6s  %s\n", "lng", "levels", "words", "letters",
              "bonus", "special", "blocked", "band%", "sec", "sources");
  for (const auto& spec : specs) {
    if (!only.empty() && !only.count(spec.code)) continue;
    const auto t0 = std::chrono::steady_clock::now();
    Lexicon lex(spec, allProfanity, firstNames, paths.blocklist);
    std::set<std::string> mine;
    for (const auto& k : lex.profanityKeys()) mine.insert(UnicodeText::encode(UnicodeText::lower(k)));
    for (const auto& w : mine) ownEntries.emplace(spec.code, w);
    for (const auto& [w, why] : lex.blockedWords()) {
      blockedForms.insert(spec.code + "\t" + w);
      if (report) report << spec.code << "\t" << w << "\t" << why << "\n";
    }
    LevelPlanner planner(lex, spec);
    const auto levels = planner.planAll();
    const auto files = LevelFiles::write(outDir, spec, levels);
    const double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    size_t words = 0, letters = 0, bonus = 0, specials = 0, inBand = 0;
    std::unordered_map<std::u32string, int> rankOf;
    for (const auto& e : lex.entries()) rankOf.emplace(e.word, e.rank);
    for (const auto& lv : levels) {
      words += lv.grid.size();
      for (const auto& w : lv.grid) inBand += rankOf[w] <= lex.bandSize() ? 1 : 0;
      letters += lv.letters.size();
      bonus += lv.bonus.size();
      specials += lv.special.empty() ? 0 : 1;
    }
    const double n = levels.empty() ? 1.0 : static_cast<double>(levels.size());
    std::printf("%-3s %6zu %7.2f %7.2f %7zu %7zu %7zu %6.1f %6.1f  %s\n", spec.code.c_str(),
                levels.size(), words / n, letters / n, bonus, specials, lex.blockedWords().size(),
                words ? 100.0 * static_cast<double>(inBand) / static_cast<double>(words) : 0.0, sec,
                spec.sources.c_str());
    std::fflush(stdout);
    if (static_cast<int>(levels.size()) != spec.levels || files.empty()) ++failures;
  }
  if (!profanityOut.empty()) {
    std::ofstream out(profanityOut, std::ios::binary | std::ios::trunc);
    out << "# Blocked words (all languages, lower case, one word a line) kept out of every level:\n"
           "# the exact entries of the block list that apply to every language (tools/blocklist\n"
           "# all.txt and the npm lists).\n";
    for (const auto& l : profanityLines) out << l << "\n";
    // Beside it: each language's own entries and every dictionary form its block list
    // removed (stems, prefixes and parts matched), as "code<TAB>word".
    std::string formsPath = profanityOut;
    formsPath = formsPath.substr(0, formsPath.find_last_of('/') + 1) + "blocked_forms.txt";
    std::ofstream forms(formsPath, std::ios::binary | std::ios::trunc);
    forms << "# Per language (code TAB word, lower case): its own block-list entries and the dictionary forms the block list removed.\n";
    for (const auto& [code, w] : ownEntries)
      if (!profanityLines.count(w)) blockedForms.insert(code + "\t" + w);
    for (const auto& l : blockedForms) forms << l << "\n";
  }
  return failures == 0 ? 0 : 1;
}
