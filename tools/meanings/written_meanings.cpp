/*
 * Turns a text file of bar-separated lines into a map from word to its list of meanings, which
 * lookups then read. Each line is trimmed, split into trimmed fields, checked and appended, so
 * loading has to come before finding. The first malformed line stops the load, while the meanings
 * stored before it stay in the map.
 */
#include "written_meanings.h"

#include <cctype>
#include <fstream>
#include <iostream>

namespace meanings {
namespace {

std::string trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = line.find('|', start);
    // The last field has no bar after it and runs to the end of the line. A closing bar therefore
    // yields one more, empty field: "A | article | x |" splits into four.
    out.push_back(trim(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
    if (bar == std::string::npos) return out;
    start = bar + 1;
  }
}

// The parts of speech a written meaning may name (the game shows the label as it stands).
constexpr const char* kTypes[] = {"article",     "determiner",   "pronoun",     "preposition", "conjunction",
                                  "adverb",      "auxiliary verb", "modal verb", "interjection", "contraction",
                                  "noun",        "verb",         "adjective"};

bool knownType(const std::string& t) {
  for (const char* k : kTypes)
    if (t == k) return true;
  return false;
}

bool upperWord(const std::string& w) {
  if (w.empty()) return false;
  for (char c : w)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

}  // namespace

bool WrittenMeanings::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << path << "\n";
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string text = trim(line);
    if (text.empty() || text[0] == '#') continue;
    auto f = fields(text);
    // The example may be empty, but its bar must be there, or the count is three.
    if (f.size() != 4 || !upperWord(f[0]) || f[1].empty() || f[2].empty()) {
      std::cerr << path << ":" << number << ": expected WORD | part of speech | definition | example\n";
      return false;
    }
    if (!knownType(f[1])) {
      std::cerr << path << ":" << number << ": unknown part of speech \"" << f[1] << "\"\n";
      return false;
    }
    meanings_[f[0]].push_back({f[1], f[2], f[3]});
  }
  return true;
}

// The pointer leads into the map itself, so it must not outlive this object.
const std::vector<WrittenMeaning>* WrittenMeanings::find(const std::string& word) const {
  auto it = meanings_.find(word);
  return it == meanings_.end() ? nullptr : &it->second;
}

}  // namespace meanings
