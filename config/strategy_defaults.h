// The strategy values the game uses when the configuration document lacks a member (or when
// no document could be accepted at all). The packaged default document carries the same values,
// so a player who never reaches the server plays the same game either way.
#pragma once

namespace game::strategy_defaults {

// Group switches: group numbers 0..9 are compared with these.
inline constexpr int kDailyChallengeEnable = 10;   // strict: 10 = everyone
inline constexpr int kQuestEnable = 10;
inline constexpr int kFacebookEnable = 10;
inline constexpr int kSkipLevelsEnable = 10;
inline constexpr int kLetterHintsEnable = 9;       // inclusive: 9 = everyone
inline constexpr int kUfoEnable = 9;

// Frogs: single levels (1-based), then every interval-th level from the start level.
inline constexpr const char* kUfoSingleLevels = "12,25";
inline constexpr int kUfoRegularStart = 40;
inline constexpr int kUfoRegularInterval = 15;

// Price set (both user types).
inline constexpr int kUfoCoins = 20;
inline constexpr int kInitCoins = 200;
inline constexpr int kHintPrice = 25;
inline constexpr int kNumberPrice = 50;
inline constexpr int kLetterHintsCoins3 = 150;            // a 3-letter word, fixed
inline constexpr int kLetterHintsCoins4_7[4] = {200, 250, 300, 350};
inline constexpr int kDefinition0_7[8] = {10, 20, 30, 40, 50, 60, 70, 80};
inline constexpr int kPackageRewardMin = 90;              // when no reward entry covers the pack
inline constexpr int kPackageRewardMax = 100;             // exclusive

// Skip offer.
inline constexpr int kSkipLevelsCoins = 100;
inline constexpr int kSkipTimes[3] = {1, 2, 3};

// Special words and the hint discount.
inline constexpr int kSpecialWordCoins = 2;
inline constexpr int kHintDiscountEnd = 20100901;         // yyyymmdd, long past: no discount

// Update prompt, ask-friends text, English levels.
inline constexpr int kEnglishBaseLevels = 1915;

// Free-coin videos (the PlayerStrategy start values).
inline constexpr int kFreeVideoCap = 12;
inline constexpr int kFreeVideoMinutes = 60;
inline constexpr int kFreeVideoCoins = 20;

// Gift notifications and the low-coins offer.
inline constexpr int kGiftDay = 7;

}  // namespace game::strategy_defaults
