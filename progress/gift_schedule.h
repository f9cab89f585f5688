// The free gift's schedule: when the gift panel may offer its coins, what it pays, and that an
// offer pays once. A gift is offered when the stored gift day ("giftday") is today or earlier;
// offering it moves the gift day `giftDays` days ahead (7 unless the reminder schedule of the
// strategy lowers it). On a fresh install of a version above 3.89 the first start offers the
// welcome gift (the strategy group's initial coins) and no gift day exists yet; older installs
// wait until the reminder service has set one. A player who upgraded from the legacy coin store
// is marked once and never offered a gift.
// Each offer is kept in the store ("giftoffer": day, coins, welcome, paid) until it is paid; the
// payment marks it paid in the store commit of its coins. So a second tap, a second back key, a
// restart in the middle of the payout or a clock turned back never pays an offer twice, and an
// offer left unpaid (the game ended with the panel on screen) is offered again at the next start.
#pragma once
#include <optional>

#include "engine/date.h"

namespace eng {
class Node;
}

namespace game {

class GiftSchedule {
 public:
  GiftSchedule() = delete;
  static constexpr int kRegularCoins = 200;
  // Installs of a version above this one get the welcome gift.
  static constexpr float kWelcomeFromVersion = 3.89f;

  struct Offer {
    eng::DateTime day;
    int coins = 0;
    bool welcome = false;
    bool paid = false;
  };

  // The first-install set-up found legacy coins: this player is never offered a gift.
  static void markOldPlayer();
  static bool oldPlayer();
  // The game was first installed with a version above 3.89.
  static bool welcomeInstall();

  // Moves the gift day on: target = today + giftDays. An existing gift day earlier than the
  // target becomes the target; a missing one is set only for installs of version 3.89 or older.
  static void moveOn();

  // Decides whether a gift is offered now and, when it is, writes the schedule and the offer.
  // An offer that was made but never paid is returned again (the schedule stays as it is).
  static std::optional<Offer> offerNow();
  // The stored offer, if any (a malformed record is dropped with a log line).
  static std::optional<Offer> lastOffer();
  // Pays the open offer once: animated from `from` (a null `from`: at once, no flight). The
  // coins paid; 0 when there is nothing to pay.
  static int take(eng::Node* from);
};

}  // namespace game
