// Level files after decryption: the English level list, the two-field bonus and special-word
// maps, and the four-field files of the other languages; then every level is looked up the way
// a board asks for it, split into its line parts, and the per-pack letter counts are taken.
#include <cstdint>
#include <string>

#include "core/level_line.h"
#include "core/read_chapter.h"
#include "core/read_puzzle.h"
#include "core/share_class.h"
#include "fuzz_support.h"
#include "platform/text.h"

namespace {

using game::ReadPuzzle;

// Looks every level up (at most the first 64 and the last) and checks what readGuan promises.
void lookUpLevels() {
  const int n = static_cast<int>(ReadPuzzle::levelword.size());
  for (int g = -1; g <= n; ++g) {
    if (g > 64 && g < n - 1) g = n - 1;
    const bool ok = ReadPuzzle::readGuan(g);
    FUZZ_CHECK(ok == (g >= 0 && g < n));
    if (!ok) {
      FUZZ_CHECK(ReadPuzzle::puzzleW.empty() && !ReadPuzzle::moreW && !ReadPuzzle::sW);
      continue;
    }
    const game::LevelLine line = game::LevelLine::parse(ReadPuzzle::puzzleW);
    FUZZ_CHECK(line.wheelLetters.size() <= plat::text::length(line.letters));
    for (const auto& w : line.words) FUZZ_CHECK(!w.empty());
  }
  game::ReadChapter::GuanWordMaxL();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wgfuzz::quietLogs();
  const std::string_view text = wgfuzz::asText(data, size);

  ReadPuzzle::clearAll();
  game::ShareClass::languenow = 0;
  ReadPuzzle::parseEnglishLevels(text, "fuzz levelword");
  ReadPuzzle::parseTwoFieldMap(text, "fuzz eword", ReadPuzzle::Dic);
  ReadPuzzle::parseTwoFieldMap(text, "fuzz sword", ReadPuzzle::sDic);
  FUZZ_CHECK(ReadPuzzle::levelword.size() == plat::text::lines(text).size());
  lookUpLevels();

  ReadPuzzle::clearAll();
  game::ShareClass::languenow = 1;
  ReadPuzzle::parseOtherLanguage(text, "fuzz wordlevels");
  FUZZ_CHECK(ReadPuzzle::levelword.size() == plat::text::lines(text).size());
  lookUpLevels();

  ReadPuzzle::clearAll();
  game::ShareClass::languenow = 0;
  return 0;
}
