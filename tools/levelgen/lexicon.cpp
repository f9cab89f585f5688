#include "tools/levelgen/lexicon.h"

#include <algorithm>
#include <cstdio>
#include <set>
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

Lexicon::Lexicon(const LanguageSpec& spec, const std::vector<std::string>& allProfanity,
                 const std::vector<std::string>& firstNames, const std::string& blockFolder)
    : spec_(spec), stemmer_(spec.hunspell, spec.code) {
  for (const auto& path : spec.dictionaries)
    for (const auto& w : WordLists::readPlain(path)) {
      std::u32string k = keyForm(w, false);
      if (!k.empty()) addWord(k);
    }
  if (!spec.kanaTable.empty()) readKanaTable();
  for (const auto& path : spec.lemmaLists)
    for (const auto& w : WordLists::readPlain(path, spec.lemmasNeedFlags)) {
      std::u32string k = keyForm(w, false);
      if (!k.empty()) lemmas_.insert(k);
    }
  if (spec.kanaTable.empty()) rankFromLists();
  markBlocked(allProfanity, blockFolder);
  markGrid(firstNames);
}

namespace {
// Thai text that was UTF-8 read as Windows-874 and written out again: such entries of the
// corpus list begin "เธ" or "เน" followed by a consonant whose Windows-874 byte is a UTF-8
// continuation byte (U+0E01..U+0E1F).
bool misdecodedThai(const std::u32string& w) {
  for (size_t i = 0; i + 2 < w.size(); ++i)
    if (w[i] == 0x0E40 && (w[i + 1] == 0x0E18 || w[i + 1] == 0x0E19) && w[i + 2] >= 0x0E01 &&
        w[i + 2] <= 0x0E1F)
      return true;
  return false;
}

bool hasKatakana(const std::u32string& w) {
  return std::any_of(w.begin(), w.end(), [](char32_t c) { return c >= 0x30A1 && c <= 0x30FA; });
}
}  // namespace

void Lexicon::rankFromLists() {
  const std::vector<std::string> list = !spec_.subtlex.empty()
                                            ? WordLists::readSubtlex(spec_.subtlex)
                                            : WordLists::readPlain(spec_.frequencyList);
  int pos = 0;
  for (const auto& w : list) {
    ++pos;
    std::u32string k = keyForm(w, true);
    if (k.empty()) continue;
    if (spec_.script == Script::Thai && misdecodedThai(k)) continue;
    auto it = index_.find(k);
    if (it == index_.end()) continue;
    int& r = entries_[static_cast<size_t>(it->second)].rank;
    r = std::min(r, pos);
  }
  bandSize_ = pos;
  if (spec_.script != Script::Thai) return;
  // Thai: the corpus list is short (most of it misdecoded), so the other whole words of the
  // word-break dictionary follow the band: first those made of two band words (ขอบ + ใจ),
  // by the rarer part's place, then the rest, shorter words first.
  std::unordered_map<std::u32string, int> place;
  int at = 0;
  for (const auto& w : list) {
    ++at;
    std::u32string k;
    if (UnicodeText::decode(w, k) && !k.empty() && !misdecodedThai(k)) place.emplace(UnicodeText::nfc(k), at);
  }
  std::vector<std::tuple<int, size_t, size_t>> rest;  // (compound part place or INT_MAX, length, id)
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].rank != INT_MAX) continue;
    const std::u32string& w = entries_[i].word;
    int best = INT_MAX;
    for (size_t cut = 1; cut < w.size(); ++cut) {
      auto a = place.find(w.substr(0, cut)), b = place.find(w.substr(cut));
      if (a != place.end() && b != place.end()) best = std::min(best, std::max(a->second, b->second));
    }
    rest.emplace_back(best, w.size(), i);
  }
  std::sort(rest.begin(), rest.end());
  int next = bandSize_;
  for (const auto& r : rest) entries_[std::get<2>(r)].rank = ++next;
}

void Lexicon::readKanaTable() {
  // Place of each written form in the corpus list (the list is of written forms).
  std::unordered_map<std::string, int> place;
  int pos = 0;
  for (const auto& w : WordLists::readPlain(spec_.frequencyList)) place.emplace(w, ++pos);
  bandSize_ = pos;
  auto rows = WordLists::readKanaTable(spec_.kanaTable);
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.cost < b.cost; });
  // Classes whose words stand on their own (no suffixes, no bound verb forms).
  static const char* const kFree[] = {"名詞 一般", "名詞 サ変接続", "名詞 形容動詞語幹",
                                       "名詞 副詞可能", "動詞 自立", "形容詞 自立", "副詞 一般"};
  int costRank = 0;
  for (const auto& row : rows) {
    ++costRank;
    std::u32string k = keyForm(row.reading, false);
    if (k.empty()) continue;
    addWord(k);
    auto it = index_.find(k);
    if (it == index_.end()) continue;
    std::u32string written;
    UnicodeText::decode(row.written, written);
    const bool free = std::any_of(std::begin(kFree), std::end(kFree),
                                  [&](const char* c) { return row.wordClass == c; });
    // Loanwords are written in katakana; native words never start with ん, っ, づ or ぢ.
    const char32_t first = k[0];
    const bool boundStart = first == U'ん' || first == U'っ' || first == U'づ' || first == U'ぢ' ||
                            first == U'ゃ' || first == U'ゅ' || first == U'ょ';
    auto& e = entries_[static_cast<size_t>(it->second)];
    if (!free || hasKatakana(written) || k.find(U'ー') != std::u32string::npos || boundStart) {
      if (e.rank == INT_MAX) notForGrid_.insert(k);
      continue;
    }
    notForGrid_.erase(k);
    auto p = place.find(row.written);
    const int r = p != place.end() ? p->second : bandSize_ + costRank;
    e.rank = std::min(e.rank, r);
  }
}

bool Lexicon::romanNumeral(const std::u32string& word) const {
  // Roman numerals (III, XIV) are no words, except in English where MIX and its kin are
  // checked by the dictionary anyway.
  if (spec_.code == "en" || spec_.script != Script::Latin) return false;
  static const std::unordered_set<std::string> numerals = [] {
    std::unordered_set<std::string> out;
    const char* th[] = {"", "m", "mm", "mmm"};
    const char* h[] = {"", "c", "cc", "ccc", "cd", "d", "dc", "dcc", "dccc", "cm"};
    const char* t[] = {"", "x", "xx", "xxx", "xl", "l", "lx", "lxx", "lxxx", "xc"};
    const char* o[] = {"", "i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix"};
    for (int n = 1; n < 4000; ++n)
      out.insert(std::string(th[n / 1000]) + h[n / 100 % 10] + t[n / 10 % 10] + o[n % 10]);
    return out;
  }();
  return numerals.count(UnicodeText::encode(UnicodeText::lower(word))) > 0;
}

bool Lexicon::plainGridWord(const std::u32string& word) const {
  if (notForGrid_.count(word)) return false;
  if (spec_.script == Script::Kana) return word.find(U'ー') == std::u32string::npos;
  if (spec_.script != Script::Latin && spec_.script != Script::Cyrillic) return true;
  if (romanNumeral(word)) return false;
  // A dictionary word in its own right, as the dictionary writes it.
  return stemmer_.accepts(UnicodeText::encode(UnicodeText::lower(word)), spec_.keepCapitalised);
}

bool Lexicon::bonusWord(int id) const {
  const auto i = static_cast<size_t>(id);
  const auto& e = entries_[i];
  if (e.profane) return false;
  if (e.grid) return true;
  if (bonusChecked_.size() != entries_.size()) bonusChecked_.assign(entries_.size(), -1);
  if (bonusChecked_[i] < 0) {
    bool ok = !names_.count(e.word) && !romanNumeral(e.word);
    if (ok && (spec_.script == Script::Latin || spec_.script == Script::Cyrillic))
      ok = stemmer_.accepts(UnicodeText::encode(UnicodeText::lower(e.word)), spec_.keepCapitalised);
    bonusChecked_[i] = ok ? 1 : 0;
  }
  return bonusChecked_[i] == 1;
}

void Lexicon::markGrid(const std::vector<std::string>& firstNames) {
  std::unordered_set<std::u32string>& names = names_;
  // English first names (the corpus lists are of subtitles) stay off every other language's
  // grid, and so do common English words that the subtitles carry into a language's list
  // well below its own common words (AND in Polish, THE in Dutch).
  std::unordered_set<std::u32string> english;
  if (spec_.code != "en") {
    int pos = 0;
    for (const auto& w : WordLists::readSubtlex(spec_.englishFrequency)) {
      if (++pos > kEnglishIntruders) break;
      std::u32string k = keyForm(w, true);
      if (!k.empty()) english.insert(k);
    }
  }
  if (spec_.code != "en")
    for (const auto& path : firstNames)
      for (const auto& w : WordLists::readPlain(path)) {
        std::u32string k = keyForm(w, true);
        if (!k.empty()) names.insert(k);
      }
  for (auto& e : entries_) {
    if (e.profane || e.rank > spec_.maxRank) continue;
    if (!lemmas_.empty() && !lemmas_.count(e.word)) continue;
    if (names.count(e.word) || !plainGridWord(e.word)) continue;
    if (english.count(e.word) && e.rank > kOwnCommonRank) continue;
    e.grid = true;
  }
}

void Lexicon::markBlocked(const std::vector<std::string>& allProfanity, const std::string& blockFolder) {
  blocklist::BlockList list;
  if (!list.loadOwn(blockFolder, spec_.code))
    std::fprintf(stderr, "levelgen: %s: block list incomplete\n", spec_.code.c_str());
  for (const auto& p : allProfanity) list.loadJson(p, false);
  for (const auto& p : spec_.profanity) list.loadJson(p, true);
  std::set<std::u32string> exact;
  for (const auto& w : list.exactEntries()) {
    std::u32string k = keyForm(w, true);
    if (!k.empty()) exact.insert(k);
  }
  profanityExact_.assign(exact.begin(), exact.end());
  for (auto& e : entries_) {
    const std::string lower = UnicodeText::encode(UnicodeText::lower(e.word));
    // Entries in key form too (katakana entries match hiragana readings).
    const std::string why = exact.count(e.word) ? lower : list.match(lower, stemmer_.stems(lower));
    if (why.empty()) continue;
    e.profane = true;
    blocked_.emplace_back(lower, why);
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
