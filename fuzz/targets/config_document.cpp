// The configuration document (JSON from the server, the cache file or the packaged default):
// parsed and validated; an accepted document is installed into a fresh strategy object and
// every strategy question is asked of it.
#include <cstdint>
#include <string>

#include "config/config_parser.h"
#include "config/strategy_values.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wgfuzz::quietLogs();
  auto result = game::ConfigParser::parse(wgfuzz::asText(data, size));
  if (!result.config) {
    FUZZ_CHECK(!result.error.empty());
    return 0;
  }
  game::StrategyValues::resetForTests();
  {
    game::StrategyValues c;
    FUZZ_CHECK(c.install(std::move(*result.config)));
    (void)c.questActive(), (void)c.fbactive(), (void)c.MulActive(), (void)c.frogQuest();
    (void)c.FrogActive(), (void)c.dailyChallengeForGroup();
    (void)c.GethintPrice(), (void)c.GetKeyNumPrice(), (void)c.UfoCoin(), (void)c.GetInitCoins();
    (void)c.GetPackageReward(), (void)c.skipCoin(), (void)c.skip(), (void)c.getSpewCoin();
    (void)c.ToSpecialCoin(), (void)c.DiscountStoptime(), (void)c.getRtype(), (void)c.getRemindTimes();
    (void)c.getUpdateContent(), (void)c.GetAppid(), (void)c.getAskFrendcontent();
    (void)c.getAskFrendImcontent(), (void)c.LevelEnglishEnable();
    for (int n = -1; n <= 12; ++n) {
      (void)c.SkipLevelActive(n), (void)c.GetLetterHintsCoins(n), (void)c.GetDefinition(n);
      (void)c.getRcontent(n), (void)c.skipnum(n, n + 1);
    }
    const int count = c.EnglishLevelCount();
    FUZZ_CHECK(count >= 1915);
  }
  game::StrategyValues::resetForTests();
  return 0;
}
