// The configuration document (JSON from the server, the cache file or the packaged default):
// parsed and validated; an accepted document is installed into a fresh strategy object and
// every strategy question is asked of it.
#include <cstdint>
#include <string>

#include "config/config_parser.h"
#include "config/strategy_values.h"
#include "core/game_state.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wgfuzz::quietLogs();
  auto result = game::ConfigParser::parse(wgfuzz::asText(data, size));
  if (!result.config) {
    FUZZ_CHECK(!result.error.empty());
    return 0;
  }
  game::GameState state;  // every input starts from a fresh game state
  {
    game::StrategyValues c;
    FUZZ_CHECK(c.install(std::move(*result.config)));
    (void)c.questActive(), (void)c.facebookActive(), (void)c.multiLetterHintActive(), (void)c.frogQuestActive();
    (void)c.frogActive(), (void)c.dailyChallengeForGroup();
    (void)c.hintPrice(), (void)c.letterFrequencyPrice(), (void)c.ufoCoins(), (void)c.initialCoins();
    (void)c.packageReward(), (void)c.skipCoins(), (void)c.skip(), (void)c.specialWordCoins();
    (void)c.specialOfferCoins(), (void)c.hintDiscountEnd(), (void)c.reviewPromptType(), (void)c.updateRemindTimes();
    (void)c.updatePopupTexts(), (void)c.newAppId(), (void)c.askFriendsText();
    (void)c.askFriendsShortText(), (void)c.configuredEnglishLevels();
    for (int n = -1; n <= 12; ++n) {
      (void)c.skipLevelActive(n), (void)c.letterHintCoins(n), (void)c.definitionPrice(n);
      (void)c.reviewText(n), (void)c.skipPrices(n, n + 1);
    }
    const int count = c.englishLevelCount();
    FUZZ_CHECK(count >= 1915);
  }
  return 0;
}
