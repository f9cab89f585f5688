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

// Strategy groups and A/B tests: each variant is drawn once and kept.
inline constexpr char kDailyTestType[] = "dailytype4_7";                 // daily challenge test 0/1
inline constexpr char kLuckyWheelTest[] = "testluckwheel4_7";            // lucky wheel test 0/1
inline constexpr char kHintPriceTestNumber[] = "hintpircenumber5_0";
inline constexpr char kInterstitialStartType[] = "fulladsstarttype5_0";   // 0..3
inline constexpr char kInterstitialLevelRanges[] = "fulladslevelrange5_0";
inline constexpr char kInterstitialLevelFrequencies[] = "fulladslevelfrequency5_0";
inline constexpr char kInterstitialMinutes[] = "fullleveltime5_0";
inline constexpr char kInterstitialTestNumber[] = "fulladsnumber5_0";
inline constexpr char kToolTestGroup[] = "lfandlhgroup5_2";
inline constexpr char kToolTestNumber[] = "testitemsga_number5_2";
inline constexpr char kOfferTimeSeconds[] = "specialoffertimecontroltype5_2";
inline constexpr char kOfferTimeGroup[] = "specialoffertimecontrolgroup5_2";
inline constexpr char kOfferTimeTestNumber[] = "specialoffertimega_number5_2";
inline constexpr char kLevelVideoTestUser[] = "islevelvideotestuser";
inline constexpr char kLevelVideoType[] = "levelvediotype5_6";
inline constexpr char kOfferDay[] = "drdata";                  // install day of the last offer choice
inline constexpr char kTodayOfferPack[] = "TodayspecialId";
inline constexpr char kOfferRunsToday[] = "appOpen5_1";
inline constexpr char kCountedPurchases[] = "buynums4_4";
inline constexpr char kBigSpender[] = "buytypebig";
inline constexpr char kSevenDayStreak[] = "serialday4_7";
// The seven-day box: the day it was last shown ("MM/dd/yyyy"), and today's paid gift
// "MM/dd/yyyy|coins|doubled" (written in the same commit as the coins, so a day pays once).
inline constexpr char kSevenDayShown[] = "date";
inline constexpr char kSevenDayPaid[] = "box7paid";
// The free gift: the day from which the next gift may be offered (short date), the last offer
// "MM/dd/yyyy|coins|welcome|paid" (marked paid in the commit of its coins), and 1 for a player
// who upgraded from the legacy coin store (never offered a gift).
inline constexpr char kGiftDay[] = "giftday";
inline constexpr char kGiftOffer[] = "giftoffer";
inline constexpr char kOldGiftPlayer[] = "oldgiftplayer";
// Quests: the goal of each ladder, its counter, the weekend quest, the news dot, the guides.
inline constexpr char kQuestLevelGoal[] = "Reachlevel_4_9";
inline constexpr char kQuestLeafGoal[] = "CollectTree_4_9";
inline constexpr char kQuestCoinGoal[] = "coinscostnow_4_9";
inline constexpr char kQuestCoinsSpent[] = "CoinsCostTotal_4_9";
inline constexpr char kQuestFrogGoal[] = "catchFrog_4_9";
inline constexpr char kQuestFrogsCaught[] = "CatchFrogTotal_4_9";
inline constexpr char kQuestLetterGoal[] = "useLetterFrequency_4_9";
inline constexpr char kQuestLettersUsed[] = "useLetterFrequencyTotal_4_9";
inline constexpr char kQuestDailyGoal[] = "ClearDailyChallenge_4_9";
inline constexpr char kQuestDailyCleared[] = "clearDailyChallengeTotal_4_9";
inline constexpr char kWeekendStart[] = "weekendquestdaily_4_9";       // short date
inline constexpr char kWeekendGoal[] = "weekendquesttotal_4_9";
inline constexpr char kWeekendBaseline[] = "weekendquestlevel_4_9";
inline constexpr char kWeekendClaims[] = "weekendquesttotal_5_1";
inline constexpr char kQuestNews[] = "newquest_4_9";
inline constexpr char kQuestClaimGuide[] = "questrewardyd4_9";
inline constexpr char kDailyRewardGuide[] = "dailyrewardyd4_9";
inline constexpr char kWeekendIntroShown[] = "weekquestyd4_9";
inline constexpr char kWeekendWidgetLevel[] = "weekquestlevlel4_9";   // spelled so on devices

// Dictionary: the bought words (",w1,w2"), the tutorial, free lookups left.
inline constexpr char kBoughtMeanings[] = "en_wordbuy";
inline constexpr char kDictionaryTutorial[] = "havedicyd";
inline constexpr char kFreeLookups[] = "luckdefine4_4";
// The ad layer's keys: free-coin videos watched since install (never reset) and the earliest
// time of the next one ("yyyy-MM-dd HH:mm:ss"); the interstitial test's variant is stored
// under the strategy keys above.
inline constexpr char kFreeVideosWatched[] = "jilibofangnum";
inline constexpr char kFreeVideoTime[] = "Freetime";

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
// A solved daily puzzle whose coins are not paid yet: "MM/dd/yyyy|stars|bonus coins" (written
// with the star, deleted in the same commit as the coins).
inline constexpr char kDailyPendingPayout[] = "dailypendingpayout";
// The month chests already paid, "yyyy-mm:chest" joined by "," (written in the same commit as
// their coins, so a chest never pays twice).
inline constexpr char kDailyChestsPaid[] = "dailychestspaid";
// 1 while the player is signed in to the account (the sync folder of the settings).
inline constexpr char kAccountSignedIn[] = "accountsignedin";
// 1 once the pause popup's ask-friends button was used.
inline constexpr char kAskFriendsUsed[] = "askyd4_0";
// The special offers: the start of the last timed offer window and the first day of the next
// ("yyyy-MM-dd HH:mm:ss", short date), the end of the last low-coins window, and how often a
// level-start offer was considered (never reset).
inline constexpr char kOfferWindowStart[] = "sctime";
inline constexpr char kNextOfferDay[] = "speDate";
inline constexpr char kLowCoinsOfferEnd[] = "spetime";
inline constexpr char kLevelOfferCount[] = "specoallevel5_1";

// Statistics and the offerwall.
inline constexpr char kRubbishUsers[] = "rubbishusers4_8";  // present: no design-event trace
inline constexpr char kOfferwallLaunchTime[] = "TapjoyLaunchTimeSave";  // last resumed day, "yyyy-MM-dd 00:00:00"
inline constexpr char kOfferwallLaunchDays[] = "TapjoyLaunchDaySave";   // days with play counted so far
inline constexpr char kOfferwallPurchased[] = "TapjoyPurchasedSave";    // 1 once the first purchase was sent
// An offerwall payout whose coins are granted but whose spend the server has not confirmed:
// "id:amount" (written in the same commit as the coins, deleted when the spend is answered).
inline constexpr char kOfferwallPendingSpend[] = "offerwallpendingspend";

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

// The coin shop: the store transaction ids whose coins were granted (",id1,id2"), committed
// in the same store transaction as the coins, so a purchase is granted exactly once.
inline constexpr char kGrantedPurchases[] = "grantedpurchases";

// How often the rate-for-coins popup was offered on leaving the shop.
inline constexpr char kRateCoinsShown[] = "scted";
// The coin ledger's last change ("seq amount balance"), committed with the coins it changed.
inline constexpr char kCoinLedger[] = "CoinLedger";

}  // namespace game::keys
