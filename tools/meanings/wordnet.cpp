/*
 * Loads WordNet's database files into memory and works out which senses a spelled word can have.
 * load must succeed before any query; the queries are const and only read its tables, each split
 * by part of speech: 0 noun, 1 verb, 2 adjective, 3 adverb. readings drives the lookup: baseForms
 * proposes lemmas found in the index, readSynset parses each of their offsets out of the raw data
 * text, and tagCount adds how often the sense was tagged. The best base form per part of speech
 * survives, and the results are ordered by use.
 */
#include "wordnet.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

namespace meanings {
namespace {

bool readWhole(const std::string& path, std::string& out) {
  // Binary mode matters: index offsets are byte positions in the data files, and newline
  // translation would shift them.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << path << "\n";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

std::vector<std::string> tokens(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string t;
  while (in >> t) out.push_back(t);
  return out;
}

std::string trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Detachment rules of WordNet's morphology, per part of speech: (ending, replacement).
const std::vector<std::pair<std::string, std::string>>& rules(int pos) {
  static const std::vector<std::pair<std::string, std::string>> noun{
      {"s", ""}, {"ses", "s"}, {"xes", "x"}, {"zes", "z"}, {"ches", "ch"}, {"shes", "sh"},
      {"men", "man"}, {"ies", "y"}};
  // Endings that may have swallowed an "e" are listed twice, so "hoped" proposes both "hope" and
  // "hop". baseForms keeps whichever the index knows.
  static const std::vector<std::pair<std::string, std::string>> verb{
      {"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""}};
  static const std::vector<std::pair<std::string, std::string>> adj{
      {"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};
  static const std::vector<std::pair<std::string, std::string>> none;
  switch (pos) {
    case 0: return noun;
    case 1: return verb;
    case 2: return adj;
    default: return none;
  }
}

// Part of speech of a sense key's synset type digit (1 noun, 2 verb, 3/5 adjective, 4 adverb).
int posOfSenseType(char digit) {
  switch (digit) {
    case '1': return 0;
    case '2': return 1;
    case '3':
    case '5': return 2;
    case '4': return 3;
    default: return -1;
  }
}

// Splits a gloss "definition; more definition; \"example\"; \"example\"" at the semicolons
// that are not inside quotes.
std::vector<std::string> glossParts(const std::string& gloss) {
  std::vector<std::string> parts;
  std::string cur;
  // An unclosed quote keeps the rest of the gloss as one part. The result has at least one part,
  // which may be empty.
  bool quoted = false;
  for (char c : gloss) {
    if (c == '"') quoted = !quoted;
    if (c == ';' && !quoted) {
      parts.push_back(trim(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(trim(cur));
  return parts;
}

}  // namespace

bool WordNet::load(const std::string& dir) {
  for (int pos = 0; pos < 4; ++pos) {
    std::string text;
    if (!readWhole(dir + "/index." + kPosFiles[pos], text)) return false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == ' ') continue;  // licence header
      auto t = tokens(line);
      if (t.size() < 6) continue;
      const int synsets = std::stoi(t[2]);
      const int pointers = std::stoi(t[3]);
      // Four fixed fields come first, then one symbol per pointer type, then two counts. With 3
      // pointer symbols the offsets start at token 9, so a lemma with 2 synsets needs at least 11
      // tokens.
      const std::size_t first = 4 + static_cast<std::size_t>(pointers) + 2;
      if (first + static_cast<std::size_t>(synsets) > t.size()) continue;
      IndexEntry e;
      // File order is kept because an offset's position plus one is its sense number, which
      // tagCount is later asked for.
      for (int i = 0; i < synsets; ++i) e.offsets.push_back(std::stol(t[first + static_cast<std::size_t>(i)]));
      index_[pos][t[0]] = std::move(e);
    }
    // The text stays unparsed, since readSynset jumps straight to byte offsets in it.
    if (!readWhole(dir + "/data." + kPosFiles[pos], data_[pos])) return false;
    std::string exc;
    if (!readWhole(dir + "/" + kPosFiles[pos] + ".exc", exc)) return false;
    std::istringstream ein(exc);
    while (std::getline(ein, line)) {
      auto t = tokens(line);
      // The first token is the irregular form, the others are its base forms.
      if (t.size() >= 2) exceptions_[pos][t[0]].assign(t.begin() + 1, t.end());
    }
  }
  // cntlist.rev: "lemma%type:file:id:head:headid sense_number tag_count".
  std::string counts;
  if (!readWhole(dir + "/cntlist.rev", counts)) return false;
  std::istringstream cin(counts);
  std::string line;
  while (std::getline(cin, line)) {
    auto t = tokens(line);
    if (t.size() < 3) continue;
    const std::size_t pct = t[0].find('%');
    if (pct == std::string::npos || pct + 1 >= t[0].size()) continue;
    const int pos = posOfSenseType(t[0][pct + 1]);
    if (pos < 0) continue;
    // A line "cat%1:05:00:: 1 18" would store 18 under noun, "cat", sense 1.
    tagCounts_[static_cast<std::size_t>(pos)][t[0].substr(0, pct)][std::stoi(t[1])] = std::stoi(t[2]);
  }
  return true;
}

bool Reading::hasCommonSense() const {
  return std::any_of(senses.begin(), senses.end(), [](const Sense& s) { return !s.nameOnly; });
}

std::vector<long> WordNet::synsets(const std::string& lemma, int pos) const {
  auto it = index_[static_cast<std::size_t>(pos)].find(lemma);
  return it == index_[static_cast<std::size_t>(pos)].end() ? std::vector<long>{} : it->second.offsets;
}

std::size_t WordNet::lemmaCount() const {
  std::size_t n = 0;
  for (const auto& m : index_) n += m.size();
  return n;
}

// `senseNumber` counts from 1. A lemma or sense without a recorded count gives 0, so it ranks as
// unused instead of failing.
int WordNet::tagCount(int pos, const std::string& lemma, int senseNumber) const {
  const auto& byLemma = tagCounts_[static_cast<std::size_t>(pos)];
  auto it = byLemma.find(lemma);
  if (it == byLemma.end()) return 0;
  auto n = it->second.find(senseNumber);
  return n == it->second.end() ? 0 : n->second;
}

// The order of the result matters: the word itself comes first if it is a lemma, and readings lets
// the earlier form win a tie. Each form returned is a key of the index, which readings relies on
// when it calls at().
std::vector<std::string> WordNet::baseForms(const std::string& word, int pos, bool spellingRules) const {
  const auto& index = index_[static_cast<std::size_t>(pos)];
  std::vector<std::string> out;
  auto add = [&](const std::string& w) {
    if (index.count(w) && std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
  };
  add(word);
  const auto& exceptions = exceptions_[static_cast<std::size_t>(pos)];
  auto ex = exceptions.find(word);
  if (ex != exceptions.end()) {
    for (const auto& b : ex->second) add(b);
    return out;  // a listed irregular form is not also read by the rules ("axes" -> ax, axis)
  }
  auto endsWith = [&](const std::string& ending) {
    // The strict comparison stops an ending from consuming the whole word.
    return word.size() > ending.size() && word.compare(word.size() - ending.size(), ending.size(), ending) == 0;
  };
  for (const auto& [ending, repl] : rules(pos)) {
    if (!endsWith(ending)) continue;
    // For the noun "ponies" the rules propose "ponie" and "pony"; `add` drops the one that is not
    // a lemma.
    const std::string base = word.substr(0, word.size() - ending.size()) + repl;
    if (base.size() >= 2) add(base);
  }
  // Two regular spellings the rules above miss: a doubled final consonant ("gutted" -> gut,
  // "fattest" -> fat) and "-ier"/"-iest" ("mossier" -> mossy).
  if (!spellingRules) return out;
  auto isConsonant = [](char c) { return c >= 'a' && c <= 'z' && std::string_view("aeiou").find(c) == std::string_view::npos; };
  static const std::vector<std::string> verbEndings{"ed", "ing"}, adjEndings{"er", "est"};
  const auto& endings = pos == 1 ? verbEndings : pos == 2 ? adjEndings : std::vector<std::string>{};
  for (const auto& ending : endings) {
    if (!endsWith(ending)) continue;
    const std::string stem = word.substr(0, word.size() - ending.size());
    // Doubled vowels are left alone, so "freeing" is not cut from "free" to "fre".
    if (stem.size() >= 3 && stem[stem.size() - 1] == stem[stem.size() - 2] && isConsonant(stem.back()))
      add(stem.substr(0, stem.size() - 1));
  }
  if (pos == 2)
    for (const std::string ending : {"ier", "iest"})
      if (endsWith(ending)) add(word.substr(0, word.size() - ending.size()) + "y");
  return out;
}

// Appends to the examples and usage labels of `out`, so pass a fresh Sense. On false it may be
// partly filled and must be discarded. `lemma` has to be in lower case for the comparison with
// folded words to work.
bool WordNet::readSynset(int pos, long offset, const std::string& lemma, Sense& out) const {
  const std::string& data = data_[static_cast<std::size_t>(pos)];
  if (offset < 0 || static_cast<std::size_t>(offset) >= data.size()) return false;
  const std::size_t end = data.find('\n', static_cast<std::size_t>(offset));
  const std::string line = data.substr(static_cast<std::size_t>(offset),
                                       end == std::string::npos ? std::string::npos : end - static_cast<std::size_t>(offset));
  const std::size_t bar = line.find(" | ");
  if (bar == std::string::npos) return false;
  auto t = tokens(line.substr(0, bar));
  if (t.size() < 4) return false;
  // The word count is hexadecimal ("0a" is ten), unlike the decimal pointer count further on. Each
  // word is followed by an id, hence the steps of two tokens.
  const std::size_t count = std::stoul(t[3], nullptr, 16);
  // Which of the synset's words is ours (1-based), and whether it is spelled in lower case.
  std::size_t ours = 0;
  bool lowerForm = false;
  for (std::size_t i = 0; i < count && 4 + 2 * i < t.size(); ++i) {
    std::string w = t[4 + 2 * i];
    const std::size_t paren = w.find('(');
    // Cuts the position marker off adjectives, so "asleep(p)" compares as "asleep".
    if (paren != std::string::npos) w.resize(paren);
    std::string folded = w;
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // An exact lower-case match replaces an earlier capitalised one, so a synset listing both
    // spellings is not treated as a name.
    if (w == lemma) {
      lowerForm = true;
      ours = i + 1;
    } else if (folded == lemma && ours == 0) {
      ours = i + 1;
    }
  }
  out.nameOnly = !lowerForm;
  // Pointers: ";u" names a usage label (slang, obscenity, ethnic slur...), for the whole
  // synset (source 00) or for one of its words.
  std::size_t p = 4 + 2 * count;
  if (p < t.size()) {
    const std::size_t pointers = std::stoul(t[p]);
    ++p;
    // Each pointer takes four tokens: symbol, target offset, part of speech and a source/target
    // field.
    for (std::size_t i = 0; i < pointers && p + 3 < t.size(); ++i, p += 4) {
      if (t[p] != ";u") continue;
      // The first two hex digits give the source word: "0200" labels only the synset's second
      // word, so it counts only when that word is ours.
      const std::size_t source = std::stoul(t[p + 3].substr(0, 2), nullptr, 16);
      if (source == 0 || source == ours) out.usageDomains.push_back(std::stol(t[p + 1]));
    }
  }
  auto parts = glossParts(line.substr(bar + 3));
  std::string definition;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    if (part[0] == '"') {
      std::string ex = part.substr(1);
      const std::size_t close = ex.find('"');
      // Anything after the closing quote, such as an attribution, is dropped.
      if (close != std::string::npos) ex.resize(close);
      ex = trim(ex);
      if (!ex.empty()) out.examples.push_back(ex);
    } else if (out.examples.empty()) {
      // Unquoted parts count only before the first example: "a; b; "x"; c" gives the definition
      // "a; b".
      definition += definition.empty() ? part : "; " + part;
    }
  }
  out.definition = trim(definition);
  return !out.definition.empty();
}

// The looser spelling rules are a fallback for the whole word: one reading in any part of speech
// is enough to keep them off.
std::vector<Reading> WordNet::readings(const std::string& word) const {
  auto out = readings(word, false);
  return out.empty() ? readings(word, true) : out;
}

std::vector<Reading> WordNet::readings(const std::string& word, bool spellingRules) const {
  std::vector<Reading> out;
  for (int pos = 0; pos < 4; ++pos) {
    Reading best;
    bool found = false;
    for (const auto& base : baseForms(word, pos, spellingRules)) {
      Reading r;
      r.pos = pos;
      r.base = base;
      r.inflected = base != word;
      const auto& offsets = index_[static_cast<std::size_t>(pos)].at(base).offsets;
      for (std::size_t i = 0; i < offsets.size(); ++i) {
        Sense s;
        s.pos = pos;
        // A skipped synset still advances `i`, so the sense numbers of those after it stay right.
        if (!readSynset(pos, offsets[i], base, s)) continue;
        s.tagCount = tagCount(pos, base, static_cast<int>(i) + 1);
        // Name senses add nothing to the total, so a frequent name cannot lift a reading.
        if (!s.nameOnly) r.tagTotal += s.tagCount;
        r.senses.push_back(std::move(s));
      }
      if (r.senses.empty()) continue;
      // Pairs compare left to right: having a sense that is not a name decides first, then the tag
      // total. A tie keeps the form found earlier.
      if (!found || std::make_pair(r.hasCommonSense(), r.tagTotal) > std::make_pair(best.hasCommonSense(), best.tagTotal)) {
        best = std::move(r);
        found = true;
      }
    }
    if (found) out.push_back(std::move(best));
  }
  // Being stable, the sort leaves full ties in the order noun, verb, adjective, adverb. An
  // uninflected reading wins only when the totals are equal.
  std::stable_sort(out.begin(), out.end(), [](const Reading& a, const Reading& b) {
    if (a.hasCommonSense() != b.hasCommonSense()) return a.hasCommonSense();
    if (a.tagTotal != b.tagTotal) return a.tagTotal > b.tagTotal;
    return !a.inflected && b.inflected;
  });
  return out;
}

}  // namespace meanings
