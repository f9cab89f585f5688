// One level line "LETTERS-W1;W2;...": its letters, its words in board order and its wheel
// letters.
#include <cstdint>
#include <string>

#include "core/level_line.h"
#include "fuzz_support.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wgfuzz::quietLogs();
  const std::string_view text = wgfuzz::asText(data, size);
  const game::LevelLine line = game::LevelLine::parse(text);
  FUZZ_CHECK(line.letters == game::LevelLine::lettersOf(text));
  FUZZ_CHECK(line.wheelLetters.size() <= plat::text::length(line.letters));
  // Board order: no neighbouring pair the sort would still swap.
  for (std::size_t i = 0; i + 1 < line.words.size(); ++i) {
    const auto& a = line.words[i];
    const auto& b = line.words[i + 1];
    FUZZ_CHECK(!a.empty() && !b.empty());
    const auto la = plat::text::length(a), lb = plat::text::length(b);
    FUZZ_CHECK(lb > la || (lb == la && plat::text::compare(b, a) >= 0));
  }
  return 0;
}
