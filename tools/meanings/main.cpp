// meanbuild: writes the English meaning document from WordNet for the words of the levels.
//
//   meanbuild --wordnet /usr/share/wordnet --out meanings.json [--senses 3] [--examples 1]
//             --lines FILE [--lines FILE ...]
//
// Each --lines file holds level lines "LETTERS-WORD;WORD;..." (level words, bonus words or
// daily words); every word after the first "-" gets an entry when WordNet knows it, spelled
// exactly as in the file. The document is a JSON array, one word per line, sorted by word:
//   {"word":"CAT","meanPart":[{"type":"noun","mean":[{"meanAndex":["definition","example"]}]}]}
// Per word at most --senses meanings (the most frequent sense of each part of speech first)
// and --examples example sentences per meaning, to keep the packaged document small.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "wordnet.h"

using namespace meanings;

namespace {

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// Words of the level lines in a file; false when the file cannot be read.
bool readLineWords(const std::string& path, std::set<std::string>& words) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << path << "\n";
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    auto fields = split(line, '-');
    if (fields.size() < 2) continue;
    for (const auto& w : split(fields[1], ';'))
      if (!w.empty()) words.insert(w);
  }
  return true;
}

// The lower-case form when the word is made of ASCII letters only, else empty.
std::string plainLower(const std::string& w) {
  std::string out;
  for (char c : w) {
    if (c >= 'A' && c <= 'Z') out += static_cast<char>(c - 'A' + 'a');
    else if (c >= 'a' && c <= 'z') out += c;
    else return {};
  }
  return out;
}

// Picks at most `limit` senses: first the most frequent sense of each part of speech, then the
// second ones, and so on; returns them grouped by part of speech in the order given.
std::vector<std::vector<const Sense*>> pick(const std::vector<Sense>& senses, std::size_t limit) {
  std::vector<int> posOrder;
  for (const auto& s : senses)
    if (posOrder.empty() || posOrder.back() != s.pos) posOrder.push_back(s.pos);
  std::vector<std::vector<const Sense*>> groups(posOrder.size());
  std::size_t taken = 0;
  for (int rank = 0; taken < limit; ++rank) {
    bool any = false;
    for (std::size_t g = 0; g < posOrder.size() && taken < limit; ++g)
      for (const auto& s : senses)
        if (s.pos == posOrder[g] && s.rank == rank) {
          groups[g].push_back(&s);
          ++taken;
          any = true;
        }
    if (!any) break;
  }
  return groups;
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  std::string wordnetDir, outPath;
  std::size_t maxSenses = 3, maxExamples = 1;
  std::vector<std::string> inputs;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--wordnet") wordnetDir = value;
    else if (flag == "--out") outPath = value;
    else if (flag == "--senses") maxSenses = std::stoul(value);
    else if (flag == "--examples") maxExamples = std::stoul(value);
    else if (flag == "--lines") inputs.push_back(value);
    else {
      std::cerr << "unknown option " << flag << "\n";
      return 2;
    }
  }
  if (wordnetDir.empty() || outPath.empty() || inputs.empty() || maxSenses == 0) {
    std::cerr << "usage: meanbuild --wordnet DIR --out FILE [--senses N] [--examples N] --lines FILE...\n";
    return 2;
  }
  WordNet wn;
  if (!wn.load(wordnetDir)) return 1;
  std::set<std::string> words;
  for (const auto& path : inputs) {
    const std::size_t before = words.size();
    if (!readLineWords(path, words)) return 1;
    std::printf("%s: %zu new words\n", path.c_str(), words.size() - before);
  }

  std::string doc = "[";
  std::size_t entries = 0, senseCount = 0, exampleCount = 0, unknown = 0;
  for (const auto& word : words) {
    const std::string key = plainLower(word);
    const auto senses = key.empty() ? std::vector<Sense>{} : wn.senses(key);
    if (senses.empty()) {
      ++unknown;
      continue;
    }
    nlohmann::ordered_json rec;
    rec["word"] = word;
    rec["meanPart"] = nlohmann::ordered_json::array();
    for (const auto& group : pick(senses, maxSenses)) {
      if (group.empty()) continue;
      nlohmann::ordered_json part;
      part["type"] = WordNet::kPosNames[static_cast<std::size_t>(group.front()->pos)];
      part["mean"] = nlohmann::ordered_json::array();
      for (const Sense* s : group) {
        nlohmann::ordered_json texts = nlohmann::ordered_json::array();
        texts.push_back(s->definition);
        for (std::size_t e = 0; e < s->examples.size() && e < maxExamples; ++e) {
          texts.push_back(s->examples[e]);
          ++exampleCount;
        }
        part["mean"].push_back({{"meanAndex", texts}});
        ++senseCount;
      }
      rec["meanPart"].push_back(part);
    }
    doc += entries ? ",\n" : "\n";
    doc += rec.dump();
    ++entries;
  }
  doc += "\n]\n";
  std::ofstream out(outPath, std::ios::binary);
  out << doc;
  if (!out) {
    std::cerr << "cannot write " << outPath << "\n";
    return 1;
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("meanings: %zu words read, %zu entries, %zu definitions, %zu examples, %zu words "
              "unknown to WordNet, %zu bytes, %.1f s\n",
              words.size(), entries, senseCount, exampleCount, unknown, doc.size(), secs);
  return 0;
}
