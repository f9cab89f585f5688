/*
 * Fills the word sets once, then answers lookups from memory. Loading has a fixed order: block
 * lists first, then the valid words filtered through them, then ranks, given only to words already
 * found valid. A failed load returns at once and keeps whatever was filled so far, so the lookups
 * are complete only after load has returned true.
 */
#include "word_source.h"

#include <algorithm>
#include <fstream>
#include <iostream>

#include "tools/levelgen/word_lists.h"

namespace crossgen {
namespace {

bool plainWord(const std::string& w) {
  if (w.size() < 3 || w.size() > 7) return false;
  return std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Appends to `out` without clearing it, which is why load empties `lines` between files. Trailing
// carriage returns and spaces are cut, since either would make plainWord turn the word down.
bool readLines(const std::string& path, std::vector<std::string>& out) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "cannot read " << path << "\n";
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    out.push_back(line);
  }
  return true;
}

}  // namespace

bool WordSource::load(const std::string& fullList, const std::string& smallList,
                      const std::string& subtlexJson, const std::string& profanityList,
                      const std::string& blockFolder, const std::string& naughtyJson,
                      const std::string& hunspellBase) {
  stemmer_ = std::make_unique<blocklist::Stemmer>(hunspellBase, "en");
  if (!list_.loadOwn(blockFolder, "en") || !list_.loadJson(naughtyJson, true)) return false;
  std::vector<std::string> lines;
  if (!readLines(profanityList, lines)) return false;
  for (const auto& l : lines)
    if (!l.empty() && l[0] != '#') blocked_.insert(l);

  lines.clear();
  if (!readLines(fullList, lines)) return false;
  for (const auto& l : lines)
    if (plainWord(l) && !isBlocked(l)) valid_.insert(l);
  validSorted_.assign(valid_.begin(), valid_.end());
  std::sort(validSorted_.begin(), validSorted_.end());

  lines.clear();
  if (!readLines(smallList, lines)) return false;
  std::unordered_set<std::string> small(lines.begin(), lines.end());

  // SUBTLEX-US: subtitle word counts, read as the level generator reads them (highest count
  // first, ties in file order), so both rank English alike.
  const std::vector<std::string> ranked = levelgen::WordLists::readSubtlex(subtlexJson);
  if (ranked.empty()) {
    std::cerr << subtlexJson << " holds no SUBTLEX entries ([{\"word\":..,\"count\":..}])\n";
    return false;
  }
  // Counts accepted words only, so ranks run 0, 1, 2 without holes; a repeated word keeps its
  // first, better rank.
  int next = 0;
  for (const auto& w : ranked) {
    if (!isValid(w) || !small.count(w) || rank_.count(w)) continue;
    rank_[w] = next++;
  }
  return true;
}

int WordSource::rank(const std::string& w) const {
  auto it = rank_.find(w);
  return it == rank_.end() ? -1 : it->second;
}

bool WordSource::isBlocked(const std::string& w) const {
  if (blocked_.count(w)) return true;
  if (stemmer_ && list_.blocks(w, *stemmer_)) return true;
  for (const char* suffix : {"s", "es", "ed", "ing", "er", "ers"}) {
    std::string s(suffix);
    // At least three letters must remain before the suffix: "king" is not tried without "ing",
    // since 4 > 5 fails, while "cakes" is looked up both as "cake" and as "cak".
    if (w.size() > s.size() + 2 && w.compare(w.size() - s.size(), s.size(), s) == 0 &&
        blocked_.count(w.substr(0, w.size() - s.size())))
      return true;
  }
  return false;
}

std::vector<std::string> WordSource::commonWords(std::size_t len) const {
  // The hash map has no useful order, so pairs are sorted by rank; no two words share one.
  std::vector<std::pair<int, std::string>> v;
  for (const auto& [w, r] : rank_)
    if (w.size() == len) v.emplace_back(r, w);
  std::sort(v.begin(), v.end());
  std::vector<std::string> out;
  for (auto& p : v) out.push_back(p.second);
  return out;
}

}  // namespace crossgen
