/*
 * Decides when a gift is due and keeps the single current offer as text in the prefs, with no copy
 * in memory. offerNow() writes an offer as unpaid, lastOffer() parses it back and take() rewrites
 * it as paid along with the coins. An unpaid offer is looked at before the gift day.
 */
#include "progress/gift_schedule.h"

#include <algorithm>

#include "config/strategy_values.h"
#include "core/stored_keys.h"
#include "core/version_mark.h"
#include "economy/coin_wallet.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace {

plat::Prefs& prefs() { return plat::Prefs::shared(); }

// Joins day, coins, welcome and paid with "|"; an unpaid regular gift ends in "|200|0|0".
// lastOffer() accepts exactly these four fields, so both must change together.
void writeOffer(const GiftSchedule::Offer& o) {
  prefs().SetString(keys::kGiftOffer, eng::date::toShortDate(o.day) + "|" + std::to_string(o.coins) + "|" +
                                          (o.welcome ? "1" : "0") + "|" + (o.paid ? "1" : "0"));
}

bool isFlag(const std::string& s) { return s == "0" || s == "1"; }

// The stored gift day; an unreadable one is logged and counts as today (a regular gift is due,
// and offering it writes a readable day again).
std::optional<eng::DateTime> storedGiftDay() {
  if (!prefs().HasKey(keys::kGiftDay)) return std::nullopt;
  const std::string text = prefs().GetString(keys::kGiftDay);
  if (auto day = eng::date::parseShortDate(text)) return day->date();
  eng::log::warn("gift", "the stored gift day \"" + text + "\" cannot be read; the gift counts as due today");
  return eng::date::today();
}

// At least 1: with 0 the target of moveOn() would be today and the next gift due at once.
int giftDays() { return std::max(1, StrategyValues::state().giftDays); }

}  // namespace

void GiftSchedule::markOldPlayer() { prefs().SetInt(keys::kOldGiftPlayer, 1); }

bool GiftSchedule::oldPlayer() { return prefs().GetInt(keys::kOldGiftPlayer) == 1; }

bool GiftSchedule::welcomeInstall() {
  return prefs().HasKey(keys::kLastVersion) &&
         version::olderThan(kWelcomeFromVersion, prefs().GetFloat(keys::kLastVersion));
}

// Only moves the day forward. With 7 days and today the 10th, a stored 12th becomes the 17th,
// while a stored 20th stays. A welcome install without a day is left so, since offerNow()
// recognises the welcome gift by that.
void GiftSchedule::moveOn() {
  const eng::DateTime target = eng::date::addDays(eng::date::today(), giftDays());
  if (prefs().HasKey(keys::kGiftDay)) {
    const auto day = storedGiftDay();
    if (day && *day < target) prefs().SetString(keys::kGiftDay, eng::date::toShortDate(target));
  } else if (!welcomeInstall()) {
    prefs().SetString(keys::kGiftDay, eng::date::toShortDate(target));
  }
}

std::optional<GiftSchedule::Offer> GiftSchedule::lastOffer() {
  if (!prefs().HasKey(keys::kGiftOffer)) return std::nullopt;
  const std::string text = prefs().GetString(keys::kGiftOffer);
  const auto parts = plat::text::split(text, '|');
  if (parts.size() == 4) {
    const auto day = eng::date::parseShortDate(parts[0]);
    // At most 7 digits and nothing else, so std::stoi cannot throw or overflow: the largest value
    // is 9999999.
    const bool numeric = !parts[1].empty() && parts[1].size() < 8 &&
                         std::all_of(parts[1].begin(), parts[1].end(), [](char c) { return c >= '0' && c <= '9'; });
    if (day && numeric && isFlag(parts[2]) && isFlag(parts[3]))
      return Offer{day->date(), std::stoi(parts[1]), parts[2] == "1", parts[3] == "1"};
  }
  eng::log::warn("gift", "the stored gift offer \"" + text + "\" cannot be read; it is dropped");
  prefs().DeleteKey(keys::kGiftOffer);
  return std::nullopt;
}

std::optional<GiftSchedule::Offer> GiftSchedule::offerNow() {
  if (oldPlayer()) {
    prefs().SetString(keys::kGiftDay, eng::date::toShortDate(eng::date::today()));
    prefs().Save();
    return std::nullopt;
  }
  // Must come before the day test: making this offer already moved the day ahead, so that test
  // would refuse it.
  if (auto open = lastOffer(); open && !open->paid) return open;

  const eng::DateTime today = eng::date::today();
  Offer offer{today, kRegularCoins, false, false};
  if (const auto day = storedGiftDay()) {
    if (*day > today) return std::nullopt;
  } else {
    if (!welcomeInstall()) return std::nullopt;
    // Written before moveOn(), which skips a missing day on a welcome install; now it finds today
    // and moves it on.
    prefs().SetString(keys::kGiftDay, eng::date::toShortDate(today));
    offer.welcome = true;
    offer.coins = std::max(0, StrategyValues::current().initialCoins());
  }
  moveOn();
  writeOffer(offer);
  prefs().Save();
  return offer;
}

// Rereads the stored offer, so a second call finds it paid and returns 0.
int GiftSchedule::take(eng::Node* from) {
  auto offer = lastOffer();
  if (!offer || offer->paid) return 0;
  offer->paid = true;
  // The paid mark is queued first; the grant commits it with the coins.
  writeOffer(*offer);
  if (from) CoinWallet::grantCoins(offer->coins, from, 0.f);
  else CoinWallet::changeCoins(offer->coins);
  prefs().Save();
  return offer->coins;
}

}  // namespace game
