#include "entry_maker.h"

namespace meanings {
namespace {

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

// Appends `block` to `blocks`, or its definitions to the block of the same part of speech.
void addBlock(std::vector<MeaningBlock>& blocks, MeaningBlock block) {
  if (block.definitions.empty()) return;
  for (auto& b : blocks)
    if (b.type == block.type) {
      for (auto& d : block.definitions) b.definitions.push_back(std::move(d));
      return;
    }
  blocks.push_back(std::move(block));
}

}  // namespace

MeaningEntry EntryMaker::make(const std::string& word) const {
  MeaningEntry entry;
  std::vector<MeaningBlock> candidates;
  if (const auto* written = written_.find(word)) {
    for (const auto& m : *written) {
      Definition d{m.definition, {}};
      if (!m.example.empty()) d.examples.push_back(m.example);
      addBlock(candidates, {m.type, {d}});
    }
    entry.source = MeaningEntry::Source::kWritten;
  }
  const std::string key = plainLower(word);
  const auto readings = key.empty() ? std::vector<Reading>{} : wordnet_.readings(key);

  auto definitionOf = [&](const Sense& s) {
    Definition d{s.definition, {}};
    for (const auto& ex : s.examples) {
      if (d.examples.size() >= maxExamples_) break;
      if (!filter_.exampleIsCoarse(ex)) d.examples.push_back(ex);
    }
    return d;
  };

  // WordNet's lower-case senses, clean ones only.
  bool anyCoarse = false;
  int coarsePos = -1;
  for (const auto& r : readings) {
    MeaningBlock block{WordNet::kPosNames[static_cast<std::size_t>(r.pos)], {}};
    for (const auto& s : r.senses) {
      if (s.nameOnly) continue;
      if (filter_.isCoarse(r.base, s)) {
        ++entry.coarseLeftOut;
        if (!anyCoarse) coarsePos = r.pos;
        anyCoarse = true;
        continue;
      }
      block.definitions.push_back(definitionOf(s));
    }
    if (!block.definitions.empty() && entry.source == MeaningEntry::Source::kNone)
      entry.source = MeaningEntry::Source::kWordNet;
    addBlock(candidates, std::move(block));
  }
  if (candidates.empty()) {
    // Only names ("French") or only coarse senses and names ("Peter"): the word itself,
    // never an inflection of a name.
    for (const auto& r : readings) {
      if (r.inflected) continue;
      MeaningBlock block{WordNet::kPosNames[static_cast<std::size_t>(r.pos)], {}};
      for (const auto& s : r.senses)
        if (s.nameOnly && !filter_.isCoarse(r.base, s)) block.definitions.push_back(definitionOf(s));
      addBlock(candidates, std::move(block));
    }
    if (!candidates.empty()) entry.source = MeaningEntry::Source::kNames;
  }
  if (candidates.empty() && anyCoarse) {
    // Nothing clean to say: a neutral note, never the coarse sense itself.
    entry.source = MeaningEntry::Source::kCoarseNote;
    candidates.push_back({WordNet::kPosNames[static_cast<std::size_t>(coarsePos)], {{kCoarseNote, {}}}});
  }
  entry.blocks = pick(candidates);
  return entry;
}

// At most maxSenses_ definitions: the first of every block, then the second of every block,
// and so on, no block taking more than the first block has.
std::vector<MeaningBlock> EntryMaker::pick(const std::vector<MeaningBlock>& candidates) const {
  std::vector<MeaningBlock> out;
  if (candidates.empty()) return out;
  for (const auto& c : candidates) out.push_back({c.type, {}});
  const std::size_t firstSize = candidates.front().definitions.size();
  std::size_t taken = 0;
  for (std::size_t rank = 0; rank < firstSize && taken < maxSenses_; ++rank)
    for (std::size_t b = 0; b < candidates.size() && taken < maxSenses_; ++b)
      if (rank < candidates[b].definitions.size()) {
        out[b].definitions.push_back(candidates[b].definitions[rank]);
        ++taken;
      }
  std::erase_if(out, [](const MeaningBlock& b) { return b.definitions.empty(); });
  return out;
}

}  // namespace meanings
