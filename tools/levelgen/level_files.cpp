/*
 * Turns planned levels into text lines and writes them below the output folder. Fields are joined
 * by '-' and the words inside a field by ';'. The text of each file is put together in memory
 * first and then written in one go, replacing an older file.
 */
#include "tools/levelgen/level_files.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/levelgen/unicode_text.h"

namespace levelgen {

namespace {
std::string joinWords(const std::vector<std::u32string>& words) {
  std::string s;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i) s += ';';
    s += UnicodeText::encode(words[i]);
  }
  return s;
}

bool writeText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing before the test matters: buffered text may be written out only here, and a failure
  // then still shows in the stream state.
  out.close();
  if (!out) std::fprintf(stderr, "levelgen: cannot write %s\n", path.string().c_str());
  return static_cast<bool>(out);
}
}  // namespace

std::string LevelFiles::levelLine(const Level& lv) {
  return UnicodeText::encode(lv.letters) + "-" + joinWords(lv.grid);
}

std::string LevelFiles::fullLine(const Level& lv) {
  // An empty special word or bonus list keeps its dashes, so the field count stays at four:
  // "TAC-ACT;CAT--" has neither.
  return levelLine(lv) + "-" + UnicodeText::encode(lv.special) + "-" + joinWords(lv.bonus);
}

std::vector<std::string> LevelFiles::write(const std::string& outDir, const LanguageSpec& spec,
                                           const std::vector<Level>& levels) {
  const std::filesystem::path root(outDir);
  std::vector<std::string> written;
  if (spec.code == "en") {
    std::string lw, ew, sw;
    for (const auto& lv : levels) {
      lw += levelLine(lv) + "\n";
      // Levels without bonus words get no line, so line numbers do not match level numbers; the
      // leading letters tell which level a line belongs to.
      if (!lv.bonus.empty()) ew += UnicodeText::encode(lv.letters) + "-" + joinWords(lv.bonus) + "\n";
      if (!lv.special.empty())
        sw += UnicodeText::encode(lv.letters) + "-" + UnicodeText::encode(lv.special) + "\n";
    }
    const std::pair<const char*, const std::string*> files[] = {
        {"English/en_levelword.txt", &lw}, {"English/en_eword.txt", &ew}, {"English/en_sword.txt", &sw}};
    for (const auto& [name, text] : files) {
      // Files written before a failure stay on disk although the returned list is empty.
      if (!writeText(root / name, *text)) return {};
      written.push_back(name);
    }
    return written;
  }
  std::string all;
  for (const auto& lv : levels) all += fullLine(lv) + "\n";
  const std::string name = "Level/" + spec.prefix + "wordlevels.txt";
  if (!writeText(root / name, all)) return {};
  written.push_back(name);
  return written;
}

}  // namespace levelgen
