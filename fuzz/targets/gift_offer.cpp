// The free gift's stored offer ("giftoffer": day|coins|welcome|paid), as read from the store.
// A readable record gives back the same text when written, an unreadable one is dropped, and
// however the record reads the offer pays at most once: a second take pays nothing and the
// coins grow by exactly what the first one paid.
#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "core/stored_keys.h"
#include "engine/date.h"
#include "fuzz_support.h"
#include "platform/prefs.h"
#include "progress/gift_schedule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::GameState state;  // every input starts from a fresh game state
  wgfuzz::quietLogs();
  auto& prefs = plat::Prefs::shared();
  prefs.DeleteAll();
  const std::string text(wgfuzz::asText(data, size));
  prefs.SetInt(game::keys::kTotalCoins, 100);
  prefs.SetString(game::keys::kGiftOffer, text);
  const auto offer = game::GiftSchedule::lastOffer();
  if (!offer) {
    FUZZ_CHECK(!prefs.HasKey(game::keys::kGiftOffer));
  } else {
    FUZZ_CHECK(offer->coins >= 0 && offer->coins <= 9999999);
    FUZZ_CHECK(prefs.GetString(game::keys::kGiftOffer) == text);
    // The offer as the game writes it reads back the same.
    prefs.SetString(game::keys::kGiftOffer, eng::date::toShortDate(offer->day) + "|" + std::to_string(offer->coins) +
                                                "|" + (offer->welcome ? "1" : "0") + "|" + (offer->paid ? "1" : "0"));
    const auto again = game::GiftSchedule::lastOffer();
    FUZZ_CHECK(again && again->day == offer->day && again->coins == offer->coins && again->welcome == offer->welcome &&
               again->paid == offer->paid);
    prefs.SetString(game::keys::kGiftOffer, text);
  }
  const int before = prefs.GetInt(game::keys::kTotalCoins);
  const int paid = game::GiftSchedule::take(nullptr);
  FUZZ_CHECK(paid == (offer && !offer->paid ? offer->coins : 0));
  FUZZ_CHECK(game::GiftSchedule::take(nullptr) == 0);
  FUZZ_CHECK(prefs.GetInt(game::keys::kTotalCoins) == before + paid);
  if (offer) {
    const auto after = game::GiftSchedule::lastOffer();
    FUZZ_CHECK(after && after->paid && after->coins == offer->coins && after->day == offer->day);
  }
  return 0;
}
