// The strategy object: holds the one accepted configuration document and answers every
// strategy question the game asks (feature switches, prices, rewards, texts, the English level
// count). Every answer has a compiled-in default (strategy_defaults.h) for a member the
// document lacks, and for the time before a document is installed. The newest object is the
// current one (a weak handle, cleared when it is destroyed); current() gives the one in use,
// making the game state's own object when there is none.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/config_document.h"
#include "engine/current.h"
#include "config/strategy_defaults.h"
#include "engine/date.h"

namespace game {

using PriceSet = UserTypeValues;
using PriceSetInt = std::optional<int> PriceSet::*;

// The strategy values shared by every strategy object, and the set-up steps other subsystems
// fill in (a part of the game state).
struct StrategyState {
  int adTime = 0;
  int giftDays = strategy_defaults::kGiftDay;
  bool facebookRestoreFlag = false;   // set after an account restore

  // Settings: the game's short share link (appended to the ask-friends text).
  std::string shareLink;
  // The lucky-time hint multiplier while that panel is active; empty / nothing = inactive.
  std::function<std::optional<float>()> luckyHintFactor;
  // Set-up steps owned by other subsystems, run by init() in their place (level data of the
  // current language, the ad layer). Empty = nothing.
  std::function<void()> readLevelData;
  std::function<void()> startAds;
  // The statistics report of a player drawn into the level-video split. Empty = nothing.
  std::function<void()> reportLevelVideoUserType;

  // Seconds the shop's special offer lasts (the offer-time test may change it).
  int specialOfferTotalSeconds = 3600;

  // --- what the daily-challenge decision and the reminders call (their subsystems fill these) ---
  std::function<void()> openDailyIntroduction;                 // the daily introduction popup
  std::function<void(const std::string& previousDay)> restartDailySave;  // a new day: the daily save
  // A status-bar reminder: id, delay in seconds, title, text.
  std::function<void(int, long long, const std::string&, const std::string&)> sendBarNotice;
  // A floating banner: id, kind, text, button text, delay in seconds.
  std::function<void(int, int, const std::string&, const std::string&, long long)> sendBannerNotice;
  bool bannerNotices = true;     // the device shows floating banners
  std::string noticeWord;        // the word a word reminder names ("" = none chosen)
  std::string appName = "Word Wheel";
};

class StrategyValues : public eng::Current<StrategyValues> {
 public:
  StrategyValues() = default;

  // The current object, or (when none is current) the game state's own, made afresh.
  static StrategyValues& current();
  static StrategyState& state();

  // --- the document and the values derived from it ---
  std::optional<ConfigDocument> config;
  std::string country;
  bool countryGroupA = false;
  bool rateGroupA = false;
  int reviewType = 0;
  std::optional<PriceSet> priceSet;   // the price set of the player's user type
  int adTimeInterval = -1;
  std::vector<int> adLevelRanges;
  std::vector<int> adLevelFrequencies;
  int specialOfferTime = 0;
  int sendType = 0;

  bool hasDocument() const { return config.has_value(); }
  // Installs an accepted document and runs init(). Refused (false, log line) when this object
  // already holds one: the document never changes within a process.
  bool install(ConfigDocument doc);
  // The set-up after a document was installed, in the game's order.
  void init();
  // Steps of the set-up.
  void initReviewType();
  void initUserType();
  void initVideo();
  void initEnableEnglishLevels();
  // The interstitial frequency test's stored arm: minutes between interstitials and the level
  // ranges with their frequencies (nothing and -1 when the player is not in it; an unreadable
  // list counts as none). Run at set-up, so the ad layer never reads the unloaded values.
  void loadInterstitialTest();
  // The hint multiplier of lucky time while it runs (a finite factor above 0), else nothing.
  std::optional<float> luckyTimeFactor() const;

  // --- feature switches ---
  bool questActive() const;
  bool facebookActive() const;
  bool multiLetterHintActive() const;
  bool frogQuestActive() const;
  bool frogActive() const;
  bool skipLevelActive(int letters) const;
  // The group part of the daily-challenge decision: group < DailyChallenge_enable.
  bool dailyChallengeForGroup() const;

  // --- prices and rewards ---
  int hintPrice() const;
  int letterHintCoins(int letters) const;
  int definitionPrice(int index) const;
  int letterFrequencyPrice() const;
  int ufoCoins() const;
  int initialCoins() const;
  int packageReward() const;
  int skipCoins() const;
  std::vector<int> skipPrices(int letters, int words) const;
  // The skip settings of the document, or nothing.
  const LevelSkipSettings* skip() const;
  int specialWordCoins() const;
  int specialOfferCoins();
  eng::DateTime hintDiscountEnd() const;

  // --- texts and prompts ---
  int reviewPromptType() const;
  std::string reviewText(int n) const;
  int updateRemindTimes() const;
  std::array<std::string, 3> updatePopupTexts() const;
  std::string newAppId() const;
  std::string askFriendsText() const;
  std::string askFriendsShortText() const;

  // --- English levels ---
  // The document's Level_English_enable_NEW as written (default: the base count).
  int configuredEnglishLevels() const;
  // The English level count to unlock: the base count for 0 or less, never above the levels
  // the game ships.
  int englishLevelCount() const;

 private:
  const StrategySettings* strategies() const;
  int group() const;
  int priceOf(PriceSetInt field, int fallback) const;
};

}  // namespace game
