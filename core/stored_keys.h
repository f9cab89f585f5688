// Every key of the preference store, in one place. The texts are what the store holds on the
// players' devices, so they never change; the C++ names say what the value is. Keys that exist
// once per language (finished levels, current level, found words ...) are in the tables at
// the end, made from the language's key prefix.
#pragma once
#include <array>
#include <string>

namespace game::keys {

inline constexpr int kLanguageCount = 17;

inline constexpr char kLanguage[] = "language";  // chosen language index 0..16
inline constexpr char kLanguageType[] = "language_type";
inline constexpr char kHighSales[] = "hsales";  // the player bought before (paying user type)
inline constexpr char kTotalCoins[] = "Totalcoin";  // the coin balance
inline constexpr char kLegacyCoins[] = "coin";  // balance of old versions (migrated to kTotalCoins)
inline constexpr char kMaxEnglishLevels[] = "MaxEnglishLevels_5_3";
inline constexpr char kMaxEnglishLevelsBeforeExtension[] = "BeforeExtandMaxEnglishLevels_5_3";
inline constexpr char kNewLevelsNoticed[] = "NewLevelsNoticed_5_3";
inline constexpr char kMultiLetterHintLevel[] = "mulhintLV";
inline constexpr char kLetterFrequencyLevel[] = "buykeynumlevel4_6";
inline constexpr char kLetterFrequencyTest[] = "letterfrequency5_2";
inline constexpr char kLetterHintsPriceTest[] = "letterhintsprice5_2";
inline constexpr char kLetterFrequencyGuide[] = "buykeyyd4_6";
inline constexpr char kSound[] = "Sound";  // 1 = sound effects on
inline constexpr char kMusic[] = "Music";  // 1 = music on
inline constexpr char kSoundTestSwitch[] = "testSount";
inline constexpr char kUserType[] = "usertype4_0";
inline constexpr char kLuckyHint[] = "luckhint4_4";          // free uses of the one-letter hint
inline constexpr char kLuckyLetterHint[] = "luckletterhint4_4";  // free uses of the multi-letter hint
inline constexpr char kCoinsGiven[] = "coins_given";           // coins granted in all (statistics)
inline constexpr char kLaunchCount[] = "launch";
inline constexpr char kSwipeGuide[] = "huaciyd";
inline constexpr char kHintGuide[] = "hintyd";
inline constexpr char kFrogGuide[] = "4_3frogyd";
inline constexpr char kWordTest48[] = "wordtest4_8";
inline constexpr char kWordTest51[] = "wordtest5_1";
inline constexpr char kPackWordTest[] = "pkwordtest4_7";
inline constexpr char kSkipLevelCount[] = "skiplevelnum4_4";
inline constexpr char kRated[] = "rted";
inline constexpr char kRemindVersion[] = "remindversion4_0";
inline constexpr char kHintPriceTest[] = "hintpirce5_0";
inline constexpr char kVersion[] = "banben";
inline constexpr char kLastVersion[] = "lbanben";
inline constexpr char kInstallDate[] = "anzhuandate";
inline constexpr char kCompletedLevelCount[] = "Complete_Level_Count";
inline constexpr char kCompletedAdDisplayCount[] = "Complete_AdDisplay_Count";
inline constexpr char kFreeVideoTimes[] = "videotimes5_0";
inline constexpr char kFreeVideoInterval[] = "videotimeinterval5_0";
inline constexpr char kFreeVideoNumber[] = "videonumber5_0";
inline constexpr char kFreeVideoCoins[] = "videocoins5_0";
inline constexpr char kFacebookId[] = "facebook_id";
inline constexpr char kDiscountType[] = "discounttype4_6";
inline constexpr char kDiscountHintTime[] = "discounthinttime4_4";
inline constexpr char kTosc[] = "Tosc";
inline constexpr char kRateLevel[] = "RateL";
inline constexpr char kNoHints[] = "Nohints";
inline constexpr char kCountry[] = "Contry";

// The ad layer's keys: free-coin videos watched since install (never reset), the earliest
// time of the next one ("yyyy-MM-dd HH:mm:ss"), and the interstitial test's stored variant.
inline constexpr char kFreeVideosWatched[] = "jilibofangnum";
inline constexpr char kFreeVideoTime[] = "Freetime";
inline constexpr char kInterstitialStartType[] = "fulladsstarttype5_0";
inline constexpr char kInterstitialTestNumber[] = "fulladsnumber5_0";
inline constexpr char kInterstitialLevelTime[] = "fullleveltime5_0";
inline constexpr char kInterstitialLevelRanges[] = "fulladslevelrange5_0";
inline constexpr char kInterstitialLevelFrequencies[] = "fulladslevelfrequency5_0";

// The daily challenge's keys (one data set, whatever the language).
inline constexpr char kDailyLevel[] = "Englishdailylevel";
inline constexpr char kDailyFoundWords[] = "EnglishDailyFinishw";
inline constexpr char kDailyBonusWords[] = "EnglishBonusW";
inline constexpr char kDailyDateLevel[] = "dailydatelevel";
inline constexpr char kDailyDate[] = "dailydate";
inline constexpr char kDailyButtonTapped[] = "dailybtnclick";
inline constexpr char kDailyHelpShown[] = "dailyhelp4_7";
inline constexpr char kDailyHint[] = "dailyhint";
inline constexpr char kDailyTestCountry[] = "country5_2vs4_3ga";

using PerLanguage = std::array<std::string, kLanguageCount>;

// Key prefix of each language ("" for English; the Hungarian keys are spelled "Hungray").
extern const PerLanguage kLanguagePrefix;
// Per language: levels finished ("finishnum"), the level being played ("NowL"; English
// "nowL", French "FrenchnowL"), the rate prompt's level ("RateL"), the words found in the
// level being played ("FinishWord"), its bonus words found ("Ewkey") and its special-word
// level ("spelevel").
extern const PerLanguage kFinishedLevels;
extern const PerLanguage kCurrentLevel;
extern const PerLanguage kRateLevelByLanguage;
extern const PerLanguage kFoundWords;
extern const PerLanguage kBonusWords;
extern const PerLanguage kSpecialLevel;

}  // namespace game::keys
