// The configuration document as plain records, one struct per JSON object, members named
// exactly as in the document. Every member is optional: an absent member stays empty and the
// strategy object answers its compiled-in default instead. The records hold only values that
// passed the document's validation (ConfigParser), so readers may index the checked lists.
// The members keep the document's spelling (they are its data); the record types are the
// game's own names.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace game {

// One text per language; getValue() answers the one of the current language.
struct LocalizedText {
  std::optional<std::string> US, DE, FR, IT, ES, DK, NL, PT, PL, SE, HU, CZ, NO, FI, JP, RU, TH;
  // The text of language `language` (0..16; any other index gives US); "" when absent.
  std::string getValue(int language) const;
  // The text of SharedState::state().language.
  std::string getValue() const;
};

struct PopupTexts {
  std::optional<LocalizedText> Title, Content, Button;
};

struct UpdateReminder {
  std::optional<int> RemindTimes;
  std::optional<std::string> RemindVersion;
};

struct UpdateSettings {
  std::optional<PopupTexts> Popup;
  std::optional<std::vector<UpdateReminder>> Type;
  std::optional<int> Current_Version;
  std::optional<std::string> NewAppID;
};

struct UfoLevelRule {
  std::optional<std::string> SingleLevels;
  std::optional<int> Regular_StartLevel;
  std::optional<int> Regular_LevelIntervel;
};

struct UfoLevels {
  std::optional<UfoLevelRule> EN, Other;
};

struct LevelSkipSettings {
  std::optional<int> SkipLevelsEnable;
  std::optional<int> SkipLevelsCoins;
  std::optional<std::vector<int>> SkipLevelsTimes_Letter_Words_X;
};

struct InterstitialRule {
  std::optional<int> LevelRange;
  std::optional<int> Show_PerLevel;
};

struct InterstitialSettings {
  std::optional<std::vector<InterstitialRule>> PayCountry, Other, Test;
  std::optional<std::string> TestCountry;
  std::optional<std::string> TestTime;
};

struct FreeCoinVideoRule {
  std::optional<int> Time_Interval;
  std::optional<int> Times;
  std::optional<int> Days;
};

struct FreeCoinVideoSettings {
  std::optional<std::string> PayCountry;
  std::optional<int> LevelReach, OpenStoreTimes, Paycoin, NoPaycoin;
  std::optional<std::vector<FreeCoinVideoRule>> Pay, NoPay;
};

struct PriceChance {
  std::optional<int> Prob;
};

using PriceList = std::vector<PriceChance>;

struct SpecialOfferPrices {
  std::optional<PriceList> price0_99, price1_99, price2_99, price4_99, price9_99, price19_99;
  // Tier n: 2 -> 1.99, 3 -> 2.99, 4 -> 4.99, 5 -> 9.99, 6 -> 19.99, any other -> 0.99. An
  // absent list answers an empty one.
  const PriceList& getValue(int n) const;
};

struct LargeSpecialOfferPrices {
  std::optional<PriceList> price0_99, price1_99, price2_99, price4_99, price9_99, price19_99, price49_99;
  // As SpecialOfferPrices::getValue, and 7 -> 49.99.
  const PriceList& getValue(int n) const;
};

struct SpecialWordRule {
  std::optional<int> Level;
  std::optional<int> Coins;
};

struct SpecialWordSettings {
  std::optional<std::vector<SpecialWordRule>> Set, Test;
  std::optional<std::string> TestCountry;
  std::optional<std::string> TestTime;
};

struct ReviewRule {
  std::optional<std::string> Country, Level, Type;
};

struct ReviewSettings {
  std::optional<std::vector<std::string>> Content;
  std::optional<std::vector<ReviewRule>> TypeArr;   // exactly 3 entries when present
};

struct ReminderText {
  std::optional<LocalizedText> Sentence;
  std::optional<std::string> Days;
};

struct ReminderSettings {
  std::optional<std::vector<ReminderText>> Content;
  std::optional<std::string> BarDays, BannerDays;
};

struct UserTypeValues {
  std::optional<int> UFO_Coins, Init_Coins, Hint_Price, Number_Price;
  std::optional<std::vector<int>> LetterHints_Coins4_7;   // exactly 4 entries when present
  std::optional<std::vector<int>> Definition0_7;          // exactly 8 entries when present
  std::optional<std::vector<std::string>> Package_reward; // "bound:min-max", checked
};

struct UserTypes {
  std::optional<UserTypeValues> Pay_User, NoPay_User;
};

struct HintPriceTest {
  std::optional<std::string> Country;
  std::optional<int> GA_number;
  std::optional<std::vector<int>> Price;
};

struct InterstitialTestRule {
  std::optional<int> TimeInterval;
  std::optional<std::string> LevelADsFrequency;
};

struct InterstitialTest {
  std::optional<std::string> Country;
  std::optional<int> GA_number, TestType;
  std::optional<std::string> TestLevelRange;
  std::optional<std::vector<InterstitialTestRule>> Test;
};

struct VideoTestRule {
  std::optional<int> TimeInterval, Coins, Times;
};

struct VideoTest {
  std::optional<std::string> Country;
  std::optional<int> GA_number, TestType;
  std::optional<std::vector<VideoTestRule>> Type;
};

struct ItemTestRule {
  std::optional<int> LH, LF;
};

struct ItemTest {
  std::optional<std::string> Country;
  std::optional<int> GA_Number, TestType;
  std::optional<std::vector<ItemTestRule>> Type;
};

struct SpecialOfferTimeTest {
  std::optional<std::string> Country;
  std::optional<int> GA_Number, TestType;
  std::optional<std::vector<int>> Type;
};

struct StrategySettings {
  std::optional<int> DailyChallenge_enable, Quest_enable, Facebook_enable, LetterHints_enable, UFO_Enable;
  std::optional<UfoLevels> UFO_Levels;
  std::optional<LevelSkipSettings> SkipLevel;
  std::optional<LocalizedText> AskFriends_words;
  std::optional<InterstitialSettings> FullScreenADS;
  std::optional<FreeCoinVideoSettings> Video;
  std::optional<SpecialOfferPrices> SpecialOffer;
  std::optional<LargeSpecialOfferPrices> Special_Offer_LargePayUser;
  std::optional<SpecialWordSettings> SpecialWord;
  std::optional<ReviewSettings> Review;
  std::optional<ReminderSettings> Notification;
  std::optional<UserTypes> User_type;
  std::optional<int> Test_India_HintDiscount_V4_6;
  std::optional<std::string> zTest_Words_V5_1;
  std::optional<std::string> Test_FADStartLevel_Country;
  std::optional<HintPriceTest> Test_HintPirce;
  std::optional<InterstitialTest> Test_FullADS;
  std::optional<VideoTest> Test_Video;
  std::optional<ItemTest> Test_Items;
  std::optional<SpecialOfferTimeTest> SpecialOfferTime_Test;
  std::optional<std::string> zTest_5_2VS4_3;
  std::optional<int> Level_English_enable_NEW;
  std::optional<int> zTest_5_6LevelsVideo;
};

// The document root. Both members are required for a document to be accepted.
struct ConfigDocument {
  std::optional<UpdateSettings> Update;
  std::optional<StrategySettings> Strategies;
};

}  // namespace game
