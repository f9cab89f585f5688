// Writes the level text files of one language: English as three files (levels, bonus words,
// special words), every other language as one four-field "wordlevels" file.
#pragma once
#include <string>
#include <vector>

#include "tools/levelgen/language_table.h"
#include "tools/levelgen/level_planner.h"

namespace levelgen {

class LevelFiles {
 public:
  // Writes under outDir ("English/en_levelword.txt", ... or "Level/<prefix>wordlevels.txt");
  // returns the written paths relative to outDir, or an empty list on a write error.
  static std::vector<std::string> write(const std::string& outDir, const LanguageSpec& spec,
                                        const std::vector<Level>& levels);
  // One line of each format (no line end).
  static std::string levelLine(const Level& lv);
  static std::string fullLine(const Level& lv);
};

}  // namespace levelgen
