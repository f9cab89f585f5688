// The special offer of the day and the other pushed offers, as rules on the stored times and
// counters (no screens): the offer windows (a timed window of the shop's offer length every
// few days, and at most one low-coins window a day when the coins run low), the countdown
// text, which popup and pack the offer of the day uses, when the two level-start offers open,
// when the new-levels notice is due, and the hint-discount day of players in India.
// Every time is read from the game clock (engine/date.h); a stored time that cannot be read
// counts as absent.
#pragma once
#include <string>

namespace game {

// What the offers keep for the process, a part of the game state.
struct SpecialOfferState {
  // The level-start offer for the second daily-offer run of the day was already shown.
  bool secondRunOfferShown = false;
};

class SpecialOffer {
 public:
  SpecialOffer() = delete;

  static constexpr const char* kPopup = "Spesale";
  static constexpr const char* kPopupTwenty = "SpesaleTwenty";
  static constexpr const char* kLevelOfferPopup = "LevelSpecial";
  static constexpr const char* kTwentyOfferPopup = "NormalTwenty";
  static constexpr int kTwentyPack = 19;          // 10000 coins for 1.99
  static constexpr int kLevelOfferPackIndex = 9;  // pack 10: 1000 coins for 1.99
  static constexpr int kFirstDayLevels = 4;       // levels to finish before the first window
  static constexpr int kLongGapFromDay = 7;       // install day from which the gaps grow

  static SpecialOfferState& state();

  // The window length in seconds (0 = the offer has no time limit).
  static int windowSeconds();
  // Seconds left in the running offer window, 0 when none runs. Opens a window when one is
  // due: the timed window (storing its start and the first day of the next one), else the
  // low-coins window (storing its end).
  static int secondsLeft();
  // "hh:mm:ss" above an hour, else "mm:ss".
  static std::string countdownText(int seconds);

  // Today's offer: its pack number 9..19, the template that shows it ("SpesaleTwenty" for
  // pack 19) and the catalogue index to buy (pack - 1).
  static int todayPack();
  static const char* todayPopup();
  static int todayPackIndex() { return todayPack() - 1; }
  // The offer texts: "$ 1.99" for 1.99; the extra "+50%".
  static std::string priceText(float dollars);
  // The message key: "special1" for a paying player, "special2" on the first-day offer
  // (pack 18), "special0" otherwise.
  static std::string messageKey();
  static bool payingPlayer();

  // The level-start offer of pack 10: true when it should open now. Counts the consideration
  // (except for the second-run opening, for a paying player and on the first level).
  static bool levelOfferDue();
  // The level-start offer of pack 19, read after levelOfferDue() declined: true on the 3rd
  // and 20th consideration for a non-paying player installed more than 10 days ago.
  static bool twentyOfferDue();

  // The new-levels notice: true once, in English, when the player had finished every level
  // that existed before the last extension. Marks the notice handled in every case.
  static bool newLevelsNoticeDue();

  // The hint-discount day (players in India, the day of the discount's end).
  static bool luckyDay();
  // The discount notice should open now (a lucky day not handled yet); marks it handled.
  static bool discountNoticeDue();
  // The discount's percent and hint price factor: odd variant 50 % (0.5), even 20 % (0.8).
  static int discountPercent();
  static float discountFactor();
};

// Seconds left in the running offer window (0 = none); what the shop's offer row shows.
int specialOfferSecondsLeft();

}  // namespace game
