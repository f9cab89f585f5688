/*
 * Loads the generator's source lists, with one reader for each format: text lines, a JSON array of
 * strings, JSON objects with counts, and a tab-separated table. Each reads its whole file through
 * readFile and skips entries it cannot use. A file that cannot be opened gives an empty list, so a
 * caller sees no words rather than an error. Order matters in the results, because Lexicon turns
 * positions into ranks.
 */
#include "tools/levelgen/word_lists.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/levelgen/unicode_text.h"

namespace levelgen {

namespace {
bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "levelgen: cannot read %s\n", path.c_str());
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}
}  // namespace

// Dropped lines take no place in the result, so ranks counted from it run over the kept words
// only.
std::vector<std::string> WordLists::readPlain(const std::string& path, bool onlyFlagged) {
  std::vector<std::string> words;
  std::string text;
  if (!readFile(path, text)) return words;
  std::u32string scratch;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    // The word ends at the first slash, tab or carriage return, and only a slash found first makes
    // the line flagged: "haus/S" gives "haus" and is flagged, "haus", tab, "a/b" is not.
    const size_t cut = line.find_first_of("/\t\r");
    const bool flagged = cut != std::string::npos && line[cut] == '/';
    if (onlyFlagged && !flagged) continue;
    if (cut != std::string::npos) line.resize(cut);
    // The decoded text is thrown away; decoding serves only to drop lines that fail it.
    if (line.empty() || !UnicodeText::decode(line, scratch)) continue;
    words.push_back(std::move(line));
  }
  return words;
}

std::vector<std::string> WordLists::readJsonArray(const std::string& path) {
  std::vector<std::string> words;
  std::string text;
  if (!readFile(path, text)) return words;
  // With exceptions turned off, malformed JSON parses to a discarded value, which fails the array
  // test below.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_array()) {
    std::fprintf(stderr, "levelgen: %s is not a JSON array\n", path.c_str());
    return words;
  }
  for (const auto& v : doc)
    if (v.is_string()) words.push_back(v.get<std::string>());
  return words;
}

std::vector<std::string> WordLists::readSubtlex(const std::string& path) {
  std::vector<std::pair<long long, std::string>> rows;
  std::string text;
  if (!readFile(path, text)) return {};
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_array()) return {};
  for (const auto& v : doc) {
    if (!v.is_object() || !v.contains("word") || !v.contains("count")) continue;
    if (!v["word"].is_string() || !v["count"].is_number()) continue;
    rows.emplace_back(v["count"].get<long long>(), v["word"].get<std::string>());
  }
  // Highest count first, and equal counts keep their file order, so ranks are repeatable: counts
  // 5, 9, 5 come out as second, first, third row.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> words;
  words.reserve(rows.size());
  for (auto& r : rows) words.push_back(std::move(r.second));
  return words;
}

std::vector<WordLists::KanaRow> WordLists::readKanaTable(const std::string& path) {
  std::vector<KanaRow> rows;
  std::string text;
  if (!readFile(path, text)) return rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Starting with one empty field and adding another at each tab keeps empty columns, so three
    // tabs always make four fields.
    std::vector<std::string> f(1);
    for (char c : line) {
      if (c == '\t') f.emplace_back();
      else f.back() += c;
    }
    if (f.size() != 4) continue;
    // std::stoi throws when the second column does not begin with a number or is out of range;
    // that row alone is skipped.
    try {
      rows.push_back({f[0], std::stoi(f[1]), f[2], f[3]});
    } catch (...) {
      continue;
    }
  }
  return rows;
}

}  // namespace levelgen
