// meanbuild: writes the English meaning document for the words of the levels, from WordNet and
// our own written meanings of the function words.
//
//   meanbuild --wordnet /usr/share/wordnet --out meanings.json [--senses 3] [--examples 1]
//             [--written FILE] [--coarse FILE]
//             [--grid FILE]... [--crosswords FILE]... [--lines FILE]...
//
// --grid files hold level lines "LETTERS-WORD;WORD;..." whose words the player sees in the
// grid: every one of them must get an entry, or meanbuild names the missing words, writes
// nothing and exits with 1. --crosswords files are daily crossword lists
// ({"LevelItems":[{"PuzzleItems":[{"puzzle":"WORD"}]}]}); their grid words must get an entry
// too. --lines files (bonus words) get entries where there is something to say.
// --written defaults to written_meanings.txt and --coarse to coarse_senses.txt next to this
// source file.
//
// The document is a JSON array, one word per line, sorted by word:
//   {"word":"CAT","meanPart":[{"type":"noun","mean":[{"meanAndex":["definition","example"]}]}]}
// Per word at most --senses meanings and --examples example sentences per meaning, to keep the
// packaged document small.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "coarse_sense_filter.h"
#include "entry_maker.h"
#include "wordnet.h"
#include "written_meanings.h"

using namespace meanings;

#ifndef MEANINGS_SOURCE_DIR
#define MEANINGS_SOURCE_DIR "."
#endif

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

// Grid words of a daily crossword list; false when it cannot be read or is not such a list.
bool readCrosswordWords(const std::string& path, std::set<std::string>& words) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << path << "\n";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("LevelItems") || !doc["LevelItems"].is_array()) {
    std::cerr << path << ": not a crossword list (no \"LevelItems\" array)\n";
    return false;
  }
  for (const auto& level : doc["LevelItems"]) {
    if (!level.is_object() || !level.contains("PuzzleItems") || !level["PuzzleItems"].is_array()) continue;
    for (const auto& item : level["PuzzleItems"])
      if (item.is_object() && item.contains("puzzle") && item["puzzle"].is_string())
        words.insert(item["puzzle"].get<std::string>());
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  std::string wordnetDir, outPath;
  std::string writtenPath = std::string(MEANINGS_SOURCE_DIR) + "/written_meanings.txt";
  std::string coarsePath = std::string(MEANINGS_SOURCE_DIR) + "/coarse_senses.txt";
  std::size_t maxSenses = 3, maxExamples = 1;
  std::vector<std::string> grids, crosswords, optional;
  for (int i = 1; i < argc; i += 2) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) {
      std::cerr << "option " << flag << " needs a value\n";
      return 2;
    }
    const std::string value = argv[i + 1];
    if (flag == "--wordnet") wordnetDir = value;
    else if (flag == "--out") outPath = value;
    else if (flag == "--senses") maxSenses = std::stoul(value);
    else if (flag == "--examples") maxExamples = std::stoul(value);
    else if (flag == "--written") writtenPath = value;
    else if (flag == "--coarse") coarsePath = value;
    else if (flag == "--grid") grids.push_back(value);
    else if (flag == "--crosswords") crosswords.push_back(value);
    else if (flag == "--lines") optional.push_back(value);
    else {
      std::cerr << "unknown option " << flag << "\n";
      return 2;
    }
  }
  if (wordnetDir.empty() || outPath.empty() || (grids.empty() && crosswords.empty() && optional.empty()) ||
      maxSenses == 0) {
    std::cerr << "usage: meanbuild --wordnet DIR --out FILE [--senses N] [--examples N] [--written FILE]\n"
                 "                 [--coarse FILE] [--grid FILE]... [--crosswords FILE]... [--lines FILE]...\n";
    return 2;
  }
  WordNet wn;
  if (!wn.load(wordnetDir)) return 1;
  WrittenMeanings written;
  if (!written.load(writtenPath)) return 1;
  CoarseSenseFilter filter;
  if (!filter.load(coarsePath, wn)) return 1;

  std::set<std::string> required, words;
  for (const auto& path : grids)
    if (!readLineWords(path, required)) return 1;
  for (const auto& path : crosswords)
    if (!readCrosswordWords(path, required)) return 1;
  words = required;
  for (const auto& path : optional)
    if (!readLineWords(path, words)) return 1;
  std::printf("meanings: %zu grid words, %zu words in all, %zu written words\n", required.size(), words.size(),
              written.wordCount());

  const EntryMaker maker(wn, written, filter, maxSenses, maxExamples);
  std::string doc = "[";
  std::size_t entries = 0, senseCount = 0, exampleCount = 0, coarseLeftOut = 0;
  std::size_t bySource[5] = {};
  std::vector<std::string> missing;
  for (const auto& word : words) {
    const MeaningEntry entry = maker.make(word);
    if (entry.blocks.empty()) {
      if (required.count(word)) missing.push_back(word);
      continue;
    }
    ++bySource[static_cast<std::size_t>(entry.source)];
    coarseLeftOut += entry.coarseLeftOut;
    if (entry.source == MeaningEntry::Source::kCoarseNote || entry.source == MeaningEntry::Source::kNames)
      std::printf("  %s: %s\n", word.c_str(),
                  entry.source == MeaningEntry::Source::kNames ? "names only" : "coarse senses only, note instead");
    nlohmann::ordered_json rec;
    rec["word"] = word;
    rec["meanPart"] = nlohmann::ordered_json::array();
    for (const auto& block : entry.blocks) {
      nlohmann::ordered_json part;
      part["type"] = block.type;
      part["mean"] = nlohmann::ordered_json::array();
      for (const auto& d : block.definitions) {
        nlohmann::ordered_json texts = nlohmann::ordered_json::array();
        texts.push_back(d.text);
        for (const auto& ex : d.examples) texts.push_back(ex);
        exampleCount += d.examples.size();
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
  if (!missing.empty()) {
    std::cerr << "meanbuild: " << missing.size() << " grid word(s) would have no meaning:";
    for (const auto& w : missing) std::cerr << " " << w;
    std::cerr << "\nWrite their meanings into " << writtenPath << " (nothing was written).\n";
    return 1;
  }
  std::ofstream out(outPath, std::ios::binary);
  out << doc;
  if (!out) {
    std::cerr << "cannot write " << outPath << "\n";
    return 1;
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("meanings: %zu entries (%zu written first, %zu WordNet, %zu names only, %zu coarse note), "
              "%zu definitions, %zu examples, %zu coarse senses left out, %zu words without an entry, "
              "%zu bytes, %.1f s\n",
              entries, bySource[1], bySource[2], bySource[3], bySource[4], senseCount, exampleCount,
              coarseLeftOut, words.size() - entries, doc.size(), secs);
  return 0;
}
