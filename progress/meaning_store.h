// The English meanings of the grid words, read once per run from the packaged meaning
// document (a JSON array of {"word", "meanPart": [{"type", "mean": [{"meanAndex": [definition,
// example ...]}]}]}). The document comes from outside the code: nothing in it can throw or
// stop the game; an entry that is not well formed is skipped with one log line (tag
// "meaning") and the rest is kept; a later entry for the same word replaces an earlier one.
// Also the text rules of the meaning panels: the clean-up of a definition and the order of
// the parts of speech.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/game_state.h"

namespace game {

// One part of speech of a word: its label and its definitions, each the definition text
// followed by its example sentences.
struct MeaningPart {
  std::string type;
  std::vector<std::vector<std::string>> definitions;
};

struct MeaningStoreState {
  bool loaded = false;  // the document was read (or could not be) in this run
  std::map<std::string, std::vector<MeaningPart>> byWord;
};

class MeaningStore {
 public:
  MeaningStore() = delete;
  static constexpr const char* kResource = "English/en_meanings";
  // Entries above this count are left out (the packaged document has under 10 000).
  static constexpr std::size_t kMaxEntries = 200000;

  static MeaningStoreState& state() { return gameState<MeaningStoreState>(); }

  // Reads the packaged document once per run; later calls do nothing.
  static void load();
  // Reads a document's text into the store (replacing words it has again); returns the
  // entries taken. Text that is not a JSON array takes none, with a log line.
  static std::size_t parse(const std::string& text, const std::string& label = "meanings");
  // The parts of speech of `word` (loads the document first), or null without an entry.
  static const std::vector<MeaningPart>* find(const std::string& word);

  // A definition as shown: first letter upper-case, " - " as "-", " / " as "/", and a full
  // stop after a last Latin letter.
  static std::string cleanDefinition(const std::string& text);
  // The parts of speech, the one with the most definitions first (the exchange order of the
  // panel: each place takes every later part that has more definitions).
  static std::vector<MeaningPart> ordered(std::vector<MeaningPart> parts);
};

}  // namespace game
