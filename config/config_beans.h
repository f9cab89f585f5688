// The configuration document as plain records, one struct per JSON object, members named
// exactly as in the document. Every member is optional: an absent member stays empty and the
// strategy object answers its compiled-in default instead. The records hold only values that
// passed the document's validation (ConfigParser), so readers may index the checked lists.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace game {

// One text per language; getValue() answers the one of the current language.
struct PopupitemBean {
  std::optional<std::string> US, DE, FR, IT, ES, DK, NL, PT, PL, SE, HU, CZ, NO, FI, JP, RU, TH;
  // The text of language `language` (0..16; any other index gives US); "" when absent.
  std::string getValue(int language) const;
  // The text of ShareClass::languenow.
  std::string getValue() const;
};

struct PopupBean {
  std::optional<PopupitemBean> Title, Content, Button;
};

struct TypeitemBean {
  std::optional<int> RemindTimes;
  std::optional<std::string> RemindVersion;
};

struct UpdateBean {
  std::optional<PopupBean> Popup;
  std::optional<std::vector<TypeitemBean>> Type;
  std::optional<int> Current_Version;
  std::optional<std::string> NewAppID;
};

struct UFOItemBean {
  std::optional<std::string> SingleLevels;
  std::optional<int> Regular_StartLevel;
  std::optional<int> Regular_LevelIntervel;
};

struct UFOBean {
  std::optional<UFOItemBean> EN, Other;
};

struct SkiplevelBean {
  std::optional<int> SkipLevelsEnable;
  std::optional<int> SkipLevelsCoins;
  std::optional<std::vector<int>> SkipLevelsTimes_Letter_Words_X;
};

struct FullScreenItem {
  std::optional<int> LevelRange;
  std::optional<int> Show_PerLevel;
};

struct FullScreenADSBean {
  std::optional<std::vector<FullScreenItem>> PayCountry, Other, Test;
  std::optional<std::string> TestCountry;
  std::optional<std::string> TestTime;
};

struct VideoitemBean {
  std::optional<int> Time_Interval;
  std::optional<int> Times;
  std::optional<int> Days;
};

struct VideoBean {
  std::optional<std::string> PayCountry;
  std::optional<int> LevelReach, OpenStoreTimes, Paycoin, NoPaycoin;
  std::optional<std::vector<VideoitemBean>> Pay, NoPay;
};

struct PriceItemBean {
  std::optional<int> Prob;
};

using PriceList = std::vector<PriceItemBean>;

struct SpecialOfferBean {
  std::optional<PriceList> price0_99, price1_99, price2_99, price4_99, price9_99, price19_99;
  // Tier n: 2 -> 1.99, 3 -> 2.99, 4 -> 4.99, 5 -> 9.99, 6 -> 19.99, any other -> 0.99. An
  // absent list answers an empty one.
  const PriceList& getValue(int n) const;
};

struct SpecialOfferBigBean {
  std::optional<PriceList> price0_99, price1_99, price2_99, price4_99, price9_99, price19_99, price49_99;
  // As SpecialOfferBean::getValue, and 7 -> 49.99.
  const PriceList& getValue(int n) const;
};

struct SpecialWorditemBean {
  std::optional<int> Level;
  std::optional<int> Coins;
};

struct SpecialWordBean {
  std::optional<std::vector<SpecialWorditemBean>> Set, Test;
  std::optional<std::string> TestCountry;
  std::optional<std::string> TestTime;
};

struct ReviewItemBean {
  std::optional<std::string> Country, Level, Type;
};

struct ReviewBean {
  std::optional<std::vector<std::string>> Content;
  std::optional<std::vector<ReviewItemBean>> TypeArr;   // exactly 3 entries when present
};

struct NotificationItemBean {
  std::optional<PopupitemBean> Sentence;
  std::optional<std::string> Days;
};

struct NotificationBean {
  std::optional<std::vector<NotificationItemBean>> Content;
  std::optional<std::string> BarDays, BannerDays;
};

struct Usertype {
  std::optional<int> UFO_Coins, Init_Coins, Hint_Price, Number_Price;
  std::optional<std::vector<int>> LetterHints_Coins4_7;   // exactly 4 entries when present
  std::optional<std::vector<int>> Definition0_7;          // exactly 8 entries when present
  std::optional<std::vector<std::string>> Package_reward; // "bound:min-max", checked
};

struct UserTypeBean {
  std::optional<Usertype> Pay_User, NoPay_User;
};

struct HintPirceBean {
  std::optional<std::string> Country;
  std::optional<int> GA_number;
  std::optional<std::vector<int>> Price;
};

struct TestScreenItem {
  std::optional<int> TimeInterval;
  std::optional<std::string> LevelADsFrequency;
};

struct TestScreenAdsBean {
  std::optional<std::string> Country;
  std::optional<int> GA_number, TestType;
  std::optional<std::string> TestLevelRange;
  std::optional<std::vector<TestScreenItem>> Test;
};

struct TestVideoItemBean {
  std::optional<int> TimeInterval, Coins, Times;
};

struct TestVideoBean {
  std::optional<std::string> Country;
  std::optional<int> GA_number, TestType;
  std::optional<std::vector<TestVideoItemBean>> Type;
};

struct TestItemsItemBean {
  std::optional<int> LH, LF;
};

struct TestItemsBean {
  std::optional<std::string> Country;
  std::optional<int> GA_Number, TestType;
  std::optional<std::vector<TestItemsItemBean>> Type;
};

struct SpecialOfferTimeTestBean {
  std::optional<std::string> Country;
  std::optional<int> GA_Number, TestType;
  std::optional<std::vector<int>> Type;
};

struct StrategyBean {
  std::optional<int> DailyChallenge_enable, Quest_enable, Facebook_enable, LetterHints_enable, UFO_Enable;
  std::optional<UFOBean> UFO_Levels;
  std::optional<SkiplevelBean> SkipLevel;
  std::optional<PopupitemBean> AskFriends_words;
  std::optional<FullScreenADSBean> FullScreenADS;
  std::optional<VideoBean> Video;
  std::optional<SpecialOfferBean> SpecialOffer;
  std::optional<SpecialOfferBigBean> Special_Offer_LargePayUser;
  std::optional<SpecialWordBean> SpecialWord;
  std::optional<ReviewBean> Review;
  std::optional<NotificationBean> Notification;
  std::optional<UserTypeBean> User_type;
  std::optional<int> Test_India_HintDiscount_V4_6;
  std::optional<std::string> zTest_Words_V5_1;
  std::optional<std::string> Test_FADStartLevel_Country;
  std::optional<HintPirceBean> Test_HintPirce;
  std::optional<TestScreenAdsBean> Test_FullADS;
  std::optional<TestVideoBean> Test_Video;
  std::optional<TestItemsBean> Test_Items;
  std::optional<SpecialOfferTimeTestBean> SpecialOfferTime_Test;
  std::optional<std::string> zTest_5_2VS4_3;
  std::optional<int> Level_English_enable_NEW;
  std::optional<int> zTest_5_6LevelsVideo;
};

// The document root. Both members are required for a document to be accepted.
struct ConfigClass {
  std::optional<UpdateBean> Update;
  std::optional<StrategyBean> Strategies;
};

}  // namespace game
