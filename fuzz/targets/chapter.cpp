// Chapter files: the page names on the first line, the pack names on the others.
#include <cstdint>
#include <string>

#include "core/pack_catalog.h"
#include "core/game_state.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::GameState state;  // every input starts from a fresh game state
  wgfuzz::quietLogs();
  const std::string text(wgfuzz::asText(data, size));
  game::PackCatalog::parse(text);
  const auto pages = game::PackCatalog::state().pageNames.size();
  const auto packs = game::PackCatalog::state().packNames.size();
  for (int i = -1; i <= static_cast<int>(std::max(pages, packs)); ++i) {
    const bool inPages = i >= 0 && i < static_cast<int>(pages);
    const bool inPacks = i >= 0 && i < static_cast<int>(packs);
    if (!inPages) FUZZ_CHECK(game::PackCatalog::pageName(i).empty());
    if (!inPacks) FUZZ_CHECK(game::PackCatalog::packName(i).empty());
  }
  return 0;
}
