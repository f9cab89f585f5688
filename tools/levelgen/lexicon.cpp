#include "tools/levelgen/lexicon.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "tools/levelgen/unicode_text.h"
#include "tools/levelgen/word_lists.h"

namespace levelgen {

namespace {
// Capitals beyond A-Z that have key images.
const std::u32string kLatinExtra =
    U"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÑÒÓÔÕÖØÙÚÛÜÝŸĄĆČĎĘĚŁŃŇŐŒŘŚŠŤŮŰŹŻŽ";

char32_t katakanaToHiragana(char32_t c) { return (c >= 0x30A1 && c <= 0x30F6) ? c - 0x60 : c; }

bool isCased(Script s) { return s == Script::Latin || s == Script::Cyrillic; }
}  // namespace

bool Lexicon::allowedLetter(char32_t c) const {
  switch (spec_.script) {
    case Script::Latin:
      return (c >= U'A' && c <= U'Z') || kLatinExtra.find(c) != std::u32string::npos;
    case Script::Cyrillic:
      return (c >= 0x0410 && c <= 0x042F) || c == 0x0401;
    case Script::Kana:
      // Hiragana without the archaic and rare small forms, plus the long-vowel mark.
      if (c == 0x30FC) return true;
      if (c < 0x3041 || c > 0x3093) return false;
      return c != 0x3041 && c != 0x3043 && c != 0x3045 && c != 0x3047 && c != 0x3049 &&
             c != 0x308E && c != 0x3090 && c != 0x3091;
    case Script::Thai:
      return (c >= 0x0E01 && c <= 0x0E3A && c != 0x0E2F) || (c >= 0x0E40 && c <= 0x0E4E && c != 0x0E46);
  }
  return false;
}

std::u32string Lexicon::keyForm(const std::string& utf8, bool forRanking) const {
  std::u32string w;
  if (!UnicodeText::decode(utf8, w) || w.empty()) return {};
  w = UnicodeText::nfc(w);
  if (w.find(U'ß') != std::u32string::npos || w.find(U'ẞ') != std::u32string::npos) return {};
  if (isCased(spec_.script)) {
    size_t uppers = 0;
    for (char32_t c : w) uppers += UnicodeText::isUpperCase(c) ? 1 : 0;
    if (!forRanking) {
      if (uppers > 1) return {};  // abbreviations and odd capitals
      if (uppers == 1 && !(spec_.keepCapitalised && UnicodeText::isUpperCase(w[0]))) return {};
    }
    for (char32_t c : w) {
      const char32_t lo = UnicodeText::lower(c);
      if (UnicodeText::lower(UnicodeText::upper(lo)) != lo) return {};
    }
    w = UnicodeText::upper(w);
  } else if (spec_.script == Script::Kana) {
    for (char32_t& c : w) c = katakanaToHiragana(c);
  }
  for (char32_t c : w)
    if (!allowedLetter(c)) return {};
  return w;
}

void Lexicon::addWord(const std::u32string& key) {
  if (key.size() < kMinLetters || key.size() > kMaxLetters) return;
  if (index_.count(key)) return;
  const int id = static_cast<int>(entries_.size());
  entries_.push_back({key});
  index_.emplace(key, id);
  std::u32string sig = key;
  std::sort(sig.begin(), sig.end());
  bySig_[sig].push_back(id);
}

Lexicon::Lexicon(const LanguageSpec& spec, const std::vector<std::string>& allProfanity)
    : spec_(spec) {
  std::vector<std::u32string> allKeys;  // every valid form of any length, for productivity
  for (const auto& path : spec.dictionaries) {
    for (const auto& w : WordLists::readPlain(path)) {
      std::u32string k = keyForm(w, false);
      if (k.empty()) continue;
      allKeys.push_back(k);
      addWord(k);
    }
  }
  if (!spec.costTable.empty()) {
    auto rows = WordLists::readCostTable(spec.costTable);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    int rank = 0;
    for (const auto& [reading, cost] : rows) {
      std::u32string k = keyForm(reading, false);
      if (k.empty()) continue;
      addWord(k);
      auto it = index_.find(k);
      if (it != index_.end() && entries_[static_cast<size_t>(it->second)].rank == INT_MAX)
        entries_[static_cast<size_t>(it->second)].rank = rank;
      ++rank;
    }
  }
  for (const auto& path : spec.lemmaLists)
    for (const auto& w : WordLists::readPlain(path, spec.lemmasNeedFlags)) {
      std::u32string k = keyForm(w, false);
      if (!k.empty()) lemmas_.insert(k);
    }
  if (!spec.subtlex.empty() || !spec.rankLists.empty())
    rankFromLists();
  else if (spec.costTable.empty())
    rankByProductivity(allKeys);
  markProfanity(allProfanity);
  markGrid();
}

void Lexicon::rankFromLists() {
  int offset = 0;
  auto apply = [&](const std::vector<std::string>& list) {
    int pos = 0;
    for (const auto& w : list) {
      std::u32string k = keyForm(w, true);
      ++pos;
      if (k.empty()) continue;
      auto it = index_.find(k);
      if (it == index_.end()) continue;
      int& r = entries_[static_cast<size_t>(it->second)].rank;
      r = std::min(r, offset + pos);
    }
    offset += pos;
  };
  if (!spec_.subtlex.empty()) apply(WordLists::readSubtlex(spec_.subtlex));
  // The first list (spoken, subtitles) ranks every word before the second (encyclopaedic).
  for (const auto& path : spec_.rankLists) apply(WordLists::readJsonArray(path));
}

void Lexicon::rankByProductivity(const std::vector<std::u32string>& allKeysIn) {
  std::vector<std::u32string> keys = allKeysIn;
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::vector<std::tuple<int, size_t, std::u32string, int>> order;
  for (size_t i = 0; i < entries_.size(); ++i) {
    const std::u32string& w = entries_[i].word;
    auto lo = std::lower_bound(keys.begin(), keys.end(), w);
    int n = 0;
    for (auto it = lo; it != keys.end() && n < 60; ++it) {
      if (it->compare(0, w.size(), w) != 0) break;
      if (it->size() > w.size()) ++n;
    }
    if (n >= spec_.minProductivity) order.emplace_back(-n, w.size(), w, static_cast<int>(i));
  }
  std::sort(order.begin(), order.end());
  int rank = 0;
  for (const auto& o : order) entries_[static_cast<size_t>(std::get<3>(o))].rank = rank++;
}

void Lexicon::markGrid() {
  for (auto& e : entries_) {
    if (e.profane || e.rank > spec_.maxRank) continue;
    if (!lemmas_.empty() && !lemmas_.count(e.word)) continue;
    e.grid = true;
  }
}

void Lexicon::markProfanity(const std::vector<std::string>& allProfanity) {
  std::unordered_set<std::u32string> exact;
  std::vector<std::u32string> parts;
  auto load = [&](const std::string& path, bool own) {
    for (const auto& w : WordLists::readJsonArray(path)) {
      std::u32string k = keyForm(w, true);
      if (k.empty()) continue;
      exact.insert(k);
      if (own && k.size() >= 4) parts.push_back(k);
    }
  };
  for (const auto& p : allProfanity) load(p, false);
  for (const auto& p : spec_.profanity) load(p, true);
  // English entries are matched inside words in every Latin-script language too.
  if (spec_.script == Script::Latin)
    for (const auto& p : allProfanity)
      if (p.size() >= 8 && p.compare(p.size() - 8, 8, "/en.json") == 0) load(p, true);
  profanityExact_.assign(exact.begin(), exact.end());
  std::sort(profanityExact_.begin(), profanityExact_.end());
  for (auto& e : entries_) {
    if (exact.count(e.word)) {
      e.profane = true;
      continue;
    }
    for (const auto& p : parts)
      if (e.word.find(p) != std::u32string::npos) {
        e.profane = true;
        break;
      }
  }
}

const std::vector<int>* Lexicon::bySignature(const std::u32string& sorted) const {
  auto it = bySig_.find(sorted);
  return it == bySig_.end() ? nullptr : &it->second;
}

std::vector<int> Lexicon::gridWordsOfLength(int length) const {
  std::vector<int> ids;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].grid && static_cast<int>(entries_[i].word.size()) == length)
      ids.push_back(static_cast<int>(i));
  std::sort(ids.begin(), ids.end(), [&](int a, int b) {
    const auto& ea = entries_[static_cast<size_t>(a)];
    const auto& eb = entries_[static_cast<size_t>(b)];
    return std::tie(ea.rank, ea.word) < std::tie(eb.rank, eb.word);
  });
  return ids;
}

}  // namespace levelgen
