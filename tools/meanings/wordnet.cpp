#include "wordnet.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>

namespace meanings {
namespace {

bool readWhole(const std::string& path, std::string& out) {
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

// Suffix rules of WordNet's morphology, per part of speech: (ending, replacement).
const std::vector<std::pair<std::string, std::string>>& rules(int pos) {
  static const std::vector<std::pair<std::string, std::string>> noun{
      {"s", ""}, {"ses", "s"}, {"xes", "x"}, {"zes", "z"}, {"ches", "ch"}, {"shes", "sh"},
      {"men", "man"}, {"ies", "y"}};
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

// Splits a gloss "definition; more definition; \"example\"; \"example\"" at the semicolons
// that are not inside quotes.
std::vector<std::string> glossParts(const std::string& gloss) {
  std::vector<std::string> parts;
  std::string cur;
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
      const std::size_t tagPos = 4 + static_cast<std::size_t>(pointers) + 1;
      const std::size_t first = tagPos + 1;
      if (first + static_cast<std::size_t>(synsets) > t.size()) continue;
      IndexEntry e;
      e.tagged = std::stoi(t[tagPos]);
      for (int i = 0; i < synsets; ++i) e.offsets.push_back(std::stol(t[first + static_cast<std::size_t>(i)]));
      index_[pos][t[0]] = std::move(e);
    }
    if (!readWhole(dir + "/data." + kPosFiles[pos], data_[pos])) return false;
    std::string exc;
    if (!readWhole(dir + "/" + kPosFiles[pos] + ".exc", exc)) return false;
    std::istringstream ein(exc);
    while (std::getline(ein, line)) {
      auto t = tokens(line);
      if (t.size() >= 2) exceptions_[pos][t[0]].assign(t.begin() + 1, t.end());
    }
  }
  return true;
}

std::size_t WordNet::lemmaCount() const {
  std::size_t n = 0;
  for (const auto& m : index_) n += m.size();
  return n;
}

std::vector<std::string> WordNet::baseForms(const std::string& word, int pos) const {
  std::vector<std::string> out;
  auto add = [&](const std::string& w) {
    if (index_[pos].count(w) && std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
  };
  add(word);
  auto ex = exceptions_[pos].find(word);
  if (ex != exceptions_[pos].end())
    for (const auto& b : ex->second) add(b);
  for (const auto& [ending, repl] : rules(pos)) {
    if (word.size() <= ending.size() || word.compare(word.size() - ending.size(), ending.size(), ending) != 0)
      continue;
    // A base of fewer than three letters is almost always a false match ("his" -> "hi").
    const std::string base = word.substr(0, word.size() - ending.size()) + repl;
    if (base.size() >= 3) add(base);
  }
  return out;
}

bool WordNet::readSynset(int pos, long offset, const std::string& lemma, Sense& out) const {
  const std::string& data = data_[pos];
  if (offset < 0 || static_cast<std::size_t>(offset) >= data.size()) return false;
  const std::size_t end = data.find('\n', static_cast<std::size_t>(offset));
  const std::string line = data.substr(static_cast<std::size_t>(offset),
                                       end == std::string::npos ? std::string::npos : end - static_cast<std::size_t>(offset));
  const std::size_t bar = line.find(" | ");
  if (bar == std::string::npos) return false;
  auto t = tokens(line.substr(0, bar));
  if (t.size() < 4) return false;
  const int count = std::stoi(t[3], nullptr, 16);
  // Keep the sense only when the synset spells the word in lower case (not only as a name).
  bool lowerForm = false;
  for (int i = 0; i < count && 4 + 2 * static_cast<std::size_t>(i) < t.size(); ++i) {
    std::string w = t[4 + 2 * static_cast<std::size_t>(i)];
    const std::size_t paren = w.find('(');
    if (paren != std::string::npos) w.resize(paren);
    if (w == lemma) lowerForm = true;
  }
  if (!lowerForm) return false;
  auto parts = glossParts(line.substr(bar + 3));
  std::string definition;
  for (const auto& p : parts) {
    if (p.empty()) continue;
    if (p[0] == '"') {
      std::string ex = p.substr(1);
      const std::size_t close = ex.find('"');
      if (close != std::string::npos) ex.resize(close);
      ex = trim(ex);
      if (!ex.empty()) out.examples.push_back(ex);
    } else if (out.examples.empty()) {
      definition += definition.empty() ? p : "; " + p;
    }
  }
  out.definition = trim(definition);
  return !out.definition.empty();
}

std::vector<Sense> WordNet::senses(const std::string& word) const {
  struct PosSenses {
    int pos;
    int tagged;
    std::vector<Sense> senses;
  };
  std::vector<PosSenses> perPos;
  for (int pos = 0; pos < 4; ++pos) {
    for (const auto& base : baseForms(word, pos)) {
      const IndexEntry& e = index_[pos].at(base);
      PosSenses ps{pos, e.tagged, {}};
      for (long off : e.offsets) {
        Sense s;
        s.pos = pos;
        s.rank = static_cast<int>(ps.senses.size());
        if (readSynset(pos, off, base, s)) ps.senses.push_back(std::move(s));
      }
      if (!ps.senses.empty()) {
        perPos.push_back(std::move(ps));
        break;
      }
    }
  }
  std::stable_sort(perPos.begin(), perPos.end(),
                   [](const PosSenses& a, const PosSenses& b) { return a.tagged > b.tagged; });
  std::vector<Sense> out;
  for (auto& ps : perPos)
    for (auto& s : ps.senses) out.push_back(std::move(s));
  return out;
}

}  // namespace meanings
