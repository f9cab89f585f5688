/*
 * Sorts list lines and JSON strings into whole words, beginnings and inner parts, then tests
 * lower-case words against them. Own lists must load before the JSON ones, because a take-back
 * line only stops words that loadJson adds later. match tries the word first and its stems after,
 * and returns the pattern that hit, so an empty string means nothing matched.
 */
#include "tools/blocklist/block_list.h"

#include <nlohmann/json.hpp>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace blocklist {

namespace {
// Counts code points, not bytes: "señor" is 5 letters although its UTF-8 form takes 6 bytes.
int letterCount(const std::string& utf8) { return icu::UnicodeString::fromUTF8(utf8).countChar32(); }

bool readLines(const std::string& path, std::vector<std::string>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "blocklist: cannot read %s\n", path.c_str());
    return false;
  }
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return true;
}
}  // namespace

void BlockList::addEntry(const std::string& raw) {
  std::string line = raw;
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos || line[start] == '#') return;
  line = lowerUtf8(line.substr(start));
  if (line.front() == '!') {
    if (line.size() > 1) takenBack_.insert(line.substr(1));
    return;
  }
  // "ab*" leaves the core "ab" with trail set. A lone "*" counts as a leading star only, so its
  // core is empty and the line is dropped.
  const bool lead = line.front() == '*', trail = line.size() > 1 && line.back() == '*';
  std::string core = line.substr(lead ? 1 : 0, line.size() - (lead ? 1 : 0) - (trail ? 1 : 0));
  if (core.empty()) return;
  if (lead && trail) parts_.push_back(core);
  else if (trail) prefixes_.push_back(core);
  exact_.insert(core);
}

bool BlockList::loadFile(const std::string& path) {
  std::vector<std::string> lines;
  if (!readLines(path, lines)) return false;
  for (const auto& l : lines) addEntry(l);
  return true;
}

bool BlockList::loadOwn(const std::string& folder, const std::string& language) {
  const bool shared = loadFile(folder + "/all.txt");
  // loadFile stands before shared on purpose: the other way round, a missing all.txt would
  // short-circuit and leave the language file unread.
  return loadFile(folder + "/" + language + ".txt") && shared;
}

bool BlockList::loadJson(const std::string& path, bool asParts) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  // With exceptions off, bad JSON gives a discarded value, which is no array; an unopened file
  // yields empty text and ends in the same message.
  const auto doc = nlohmann::json::parse(ss.str(), nullptr, false);
  if (!doc.is_array()) {
    std::fprintf(stderr, "blocklist: %s is not a JSON array\n", path.c_str());
    return false;
  }
  for (const auto& v : doc) {
    if (!v.is_string()) continue;
    const std::string w = lowerUtf8(v.get<std::string>());
    if (w.empty() || w.find_first_of(" *#!") != std::string::npos || takenBack_.count(w)) continue;
    exact_.insert(w);
    if (asParts && letterCount(w) >= 5) parts_.push_back(w);
  }
  return true;
}

std::string BlockList::matchOne(const std::string& w) const {
  if (exact_.count(w)) return w;
  // compare looks at no more than the word has, so a word shorter than the prefix simply differs.
  for (const auto& p : prefixes_)
    if (w.compare(0, p.size(), p) == 0) return p + "*";
  for (const auto& p : parts_)
    if (w.find(p) != std::string::npos) return "*" + p + "*";
  return {};
}

std::string BlockList::match(const std::string& lowerWord, const std::vector<std::string>& stems) const {
  std::string m = matchOne(lowerWord);
  if (!m.empty()) return m;
  for (const auto& s : stems) {
    if (letterCount(s) < 3) continue;  // "am" is no stem worth matching ("amen")
    m = matchOne(s);
    if (!m.empty()) return m + " (stem " + s + ")";
  }
  return {};
}

std::vector<std::string> BlockList::exactEntries() const {
  std::vector<std::string> out(exact_.begin(), exact_.end());
  // The set iterates in no fixed order, so sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace blocklist
