// The English meaning document: read as the dictionary reads it; every entry taken has a word,
// parts of speech and definitions, the panel's text rules and order run on all of it, and a
// second read of the same text gives the same words.
#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "fuzz_support.h"
#include "progress/meaning_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::GameState state;  // every input starts from a fresh game state
  wgfuzz::quietLogs();
  const std::string text(wgfuzz::asText(data, size));
  auto& store = game::MeaningStore::state();
  store.loaded = true;  // never the packaged document
  const std::size_t taken = game::MeaningStore::parse(text);
  FUZZ_CHECK(store.byWord.size() <= taken);
  for (const auto& [word, parts] : store.byWord) {
    FUZZ_CHECK(!word.empty());
    FUZZ_CHECK(word.find(',') == std::string::npos);
    FUZZ_CHECK(!parts.empty());
    for (const auto& part : parts) {
      FUZZ_CHECK(!part.definitions.empty());
      for (const auto& d : part.definitions) {
        FUZZ_CHECK(!d.empty());
        const std::string shown = game::MeaningStore::cleanDefinition(d[0]);
        FUZZ_CHECK(d[0].empty() == shown.empty());
      }
    }
    const auto ordered = game::MeaningStore::ordered(parts);
    FUZZ_CHECK(ordered.size() == parts.size());
    for (std::size_t i = 1; i < ordered.size(); ++i)
      FUZZ_CHECK(ordered[i - 1].definitions.size() >= ordered[i].definitions.size());
    FUZZ_CHECK(game::MeaningStore::find(word) == &parts);
  }
  const std::size_t words = store.byWord.size();
  store.byWord.clear();
  FUZZ_CHECK(game::MeaningStore::parse(text) == taken);
  FUZZ_CHECK(store.byWord.size() == words);
  return 0;
}
