// The player's strategy groups and A/B test variants, decided from the configuration document
// and the player's history: country and its groups, the fresh-install tests, the hint-price,
// interstitial and free-coin video tests, the user type, the tool-price, offer-time, feature-set
// and level-video tests, and today's special offer. A variant is drawn once (0..9999 modulo the
// number of variants), stored, and read back at every later start, whatever a later document
// says; the values derived from the document are recomputed at every start.
#pragma once
#include <string>

#include "engine/random.h"

namespace game {

class StrategyValues;

// The generator of the daily-offer step: re-seeded from the clock's second at every choice, so
// it is its own, and the test draws of the shared generator stay independent of it (a part of
// the game state).
struct OfferRandom {
  eng::Random random{0};
};

class StrategyGroups {
 public:
  StrategyGroups() = delete;

  // Country code, first-time tests and the country flags.
  static void assignCountry(StrategyValues& values);
  // Paying or non-paying, from purchases, levels, days since install and shop visits.
  static void decideUserType(const StrategyValues& values);
  // The test steps after the ad layer's start, each skipped once it has a stored variant.
  static void assignToolPriceTest(const StrategyValues& values);
  static void assignOfferTimeTest(const StrategyValues& values);
  static void assignFeatureSetTest(const StrategyValues& values);
  static void assignLevelVideoTest(const StrategyValues& values);

  // The daily-offer step: today's special offer, chosen once per install day (run at set-up and
  // every ten minutes while the game runs).
  static void dailyOfferStep(const StrategyValues& values);
  // Today's offer pack for a day without one (9..19).
  static int chooseTodayOffer(const StrategyValues& values);
  // The index into the tier's weight list that a draw 0..9 lands on (0 when the weights never
  // pass it).
  static int offerStepAdd(const StrategyValues& values, int tier, int draw);

  // After every completed pack purchase: counts it and marks a big spender (the third counted
  // purchase, or one pack of 9.99 or more).
  static void recordPurchase();

  // The test's Country: "1" means everyone, else the lower-cased set holds the code; an empty
  // code never matches.
  static bool testCountry(const std::string& set, const std::string& code);
  // The stored install mark is before 5.2 (an install from before the tests of 5.2).
  static bool installedBefore52();
  // A variant 0..n-1 from the shared generator (r < 10000, r mod n).
  static int drawVariant(int variants);
};

}  // namespace game
