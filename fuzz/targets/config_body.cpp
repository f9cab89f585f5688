// The configuration server's answer body, as the start-up fetch reads it: one byte-order mark
// dropped, then the whole document validated. An accepted body is what the cache keeps; the
// cached text read at the next start is accepted again, and the document installs into a fresh
// strategy object whose questions all have answers in range.
#include <cstdint>
#include <string>

#include "config/config_parser.h"
#include "config/remote_config.h"
#include "config/strategy_values.h"
#include "core/game_state.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wgfuzz::quietLogs();
  const std::string_view body = wgfuzz::asText(data, size);
  auto served = game::RemoteConfig::readServedBody(body);
  FUZZ_CHECK(served.config.has_value() == served.error.empty());
  const std::string_view cached = game::RemoteConfig::servedText(body);
  FUZZ_CHECK(cached.size() == body.size() || cached.size() + 3 == body.size());
  if (!served.config) return 0;
  FUZZ_CHECK(!cached.empty());
  auto reread = game::ConfigParser::parse(cached);
  FUZZ_CHECK(reread.config.has_value());
  game::GameState state;  // every input starts from a fresh game state
  game::StrategyValues c;
  FUZZ_CHECK(c.install(std::move(*served.config)));
  FUZZ_CHECK(c.englishLevelCount() >= 1915);
  FUZZ_CHECK(c.hintPrice() >= 0 && c.initialCoins() >= 0);
  for (int n = -1; n <= 12; ++n) FUZZ_CHECK(c.letterHintCoins(n) >= 0 && c.definitionPrice(n) >= 0);
  return 0;
}
