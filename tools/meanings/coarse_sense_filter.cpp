/*
 * Builds its pattern stores once in load and then answers two separate questions about text. load
 * must succeed before either test is used: it resolves the label names to synset offsets, adds the
 * built-in fragments, then sorts each line of the list file into one of three stores. isCoarse
 * compares a sense's usage offsets and definition with the labels and both fragment stores, while
 * exampleIsCoarse consults only the whole-word store. Patterns and searched text are both
 * lower-cased, so case does not matter in either.
 */
#include "coarse_sense_filter.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>

namespace meanings {
namespace {

// WordNet's usage labels for senses that are rude or hurtful.
constexpr const char* kUsageLabels[] = {"obscenity", "ethnic_slur", "disparagement"};

// How WordNet's glosses themselves mark vulgar words and slurs.
constexpr const char* kGlossLabels[] = {
    "(ethnic slur",     "ethnic slur)",      "(vulgar",           "vulgar slang",
    "vulgar term",      "vulgar expression", "vulgar word",       "(obscene",
    "obscene term",     "obscene word",      "obscene expression", "(offensive",
    "offensive term",   "offensive name",    "offensive slang",   "offensive word",
    "(derogatory",      "often derogatory",  "derogatory term",   "derogatory name",
    "derogatory reference", "(disparaging",  "disparaging term",  "disparaging name",
    "insulting term",   "pejorative term",   "uncomplimentary term", "slang for fellatio",
    "slang for masturbation", "slang for sexual"};

std::string lower(std::string s) {
  // std::tolower is undefined for negative values, and bytes of non-ASCII text can be negative as
  // char, hence the cast.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

}  // namespace

// Entries are appended and nothing is cleared, so call this once per object. After a false return
// the stores may be partly filled.
bool CoarseSenseFilter::load(const std::string& path, const WordNet& wordnet) {
  for (const char* label : kUsageLabels) {
    const auto offsets = wordnet.synsets(label, 0);
    if (offsets.empty()) {
      std::cerr << "WordNet has no usage label \"" << label << "\"\n";
      return false;
    }
    // Only the label's first noun sense (part of speech 0) is kept as the one that usage pointers
    // are compared with.
    usageLabels_.push_back(offsets.front());
  }
  for (const char* label : kGlossLabels) fragments_.emplace_back(label);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << path << "\n";
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    line = trim(line);
    if (line.empty() || line[0] == '#') continue;
    // Tested before the colon, so a line ending in "!" is never read as a fragment. "foo bar!"
    // stops the load because the word search handles single words only.
    if (line.back() == '!') {
      const std::string word = lower(trim(line.substr(0, line.size() - 1)));
      if (word.empty() || word.find(' ') != std::string::npos) {
        std::cerr << path << ":" << number << ": expected one word before \"!\"\n";
        return false;
      }
      exampleWords_.push_back(word);
      continue;
    }
    // Only the first colon splits the line, so a headword's fragment may contain more colons, but
    // a fragment meant for every word cannot contain one.
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) {
      fragments_.push_back(lower(line));
      continue;
    }
    const std::string word = lower(trim(line.substr(0, colon)));
    const std::string fragment = lower(trim(line.substr(colon + 1)));
    if (word.empty() || fragment.empty()) {
      std::cerr << path << ":" << number << ": expected \"word: definition fragment\"\n";
      return false;
    }
    wordFragments_.emplace_back(word, fragment);
  }
  return true;
}

// `base` must already be lower case, since it is compared exactly with the stored headwords.
// Fragments match anywhere in the definition, even inside a longer word; the fragment "*" marks
// every sense of its headword.
bool CoarseSenseFilter::isCoarse(const std::string& base, const Sense& s) const {
  for (long d : s.usageDomains)
    if (std::find(usageLabels_.begin(), usageLabels_.end(), d) != usageLabels_.end()) return true;
  const std::string text = lower(s.definition);
  for (const auto& f : fragments_)
    if (text.find(f) != std::string::npos) return true;
  for (const auto& [word, f] : wordFragments_)
    if (word == base && (f == "*" || text.find(f) != std::string::npos)) return true;
  return false;
}

bool CoarseSenseFilter::exampleIsCoarse(const std::string& example) const {
  const std::string text = lower(example);
  auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
  for (const auto& w : exampleWords_) {
    // The search resumes one character after a rejected hit, so a later use is still found. With
    // "cat" listed, "concatenate cats" fails at the first hit because "n" precedes it, then
    // matches "cats" with the rest "s"; "category" is refused for its rest "egory".
    for (std::size_t at = text.find(w); at != std::string::npos; at = text.find(w, at + 1)) {
      const bool startOk = at == 0 || !isLetter(text[at - 1]);
      const std::size_t end = at + w.size();
      // The word and its plain inflections ("-s", "-ed", "-ing", "-er").
      std::size_t tail = end;
      while (tail < text.size() && isLetter(text[tail])) ++tail;
      const std::string rest = text.substr(end, tail - end);
      if (startOk && (rest.empty() || rest == "s" || rest == "es" || rest == "ed" || rest == "ing" ||
                      rest == "er" || rest == "ers" || rest == "y"))
        return true;
    }
  }
  return false;
}

}  // namespace meanings
