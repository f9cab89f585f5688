// The strategy object: holds the one accepted configuration document and answers every
// strategy question the game asks (feature switches, prices, rewards, texts, the English level
// count). Every answer has a compiled-in default (strategy_defaults.h) for a member the
// document lacks, and for the time before a document is installed. StrategyValues::single is a weak
// handle to the last one created (cleared when it is destroyed); current() gives the one in
// use, creating the process-wide object on first use.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/config_document.h"
#include "engine/date.h"

namespace game {

using PriceSet = UserTypeValues;
using PriceSetInt = std::optional<int> PriceSet::*;

class StrategyValues {
 public:
  StrategyValues();
  ~StrategyValues();
  StrategyValues(const StrategyValues&) = delete;
  StrategyValues& operator=(const StrategyValues&) = delete;

  static inline StrategyValues* single = nullptr;
  // single, or the process-wide object (created here when none exists).
  static StrategyValues& current();

  // --- the document and the values derived from it ---
  std::optional<ConfigDocument> config;
  std::string contry;
  bool ContryA = false;
  bool RateA = false;
  int Rtype = 0;
  std::optional<PriceSet> UserTypeValues;   // the price set of the player's user type
  int leveltime = -1;
  std::vector<int> levelads;
  std::vector<int> levelFq;
  int specialTime = 0;
  int sendtype = 0;

  static inline int adsTime = 0;
  static inline int giftday = 7;
  static inline bool fbFlag = false;

  // Settings: the game's short share link (appended to the ask-friends text).
  static inline std::string shareLink;
  // The lucky-time hint multiplier while that panel is active; empty / nothing = inactive.
  static inline std::function<std::optional<float>()> luckyHintFactor;
  // Set-up steps owned by other subsystems, run by init() in their place (level data of the
  // current language, the ad layer). Empty = nothing.
  static inline std::function<void()> readLevelData;
  static inline std::function<void()> startAds;

  bool hasDocument() const { return config.has_value(); }
  // Installs an accepted document and runs init(). Refused (false, log line) when this object
  // already holds one: the document never changes within a process.
  bool install(ConfigDocument doc);
  // The set-up after a document was installed, in the game's order.
  void init();
  // Steps of the set-up.
  void initReviewType();
  void initUsertype();
  void initVedio();
  void initEnableEnglishLevels();

  // --- feature switches ---
  bool questActive() const;
  bool fbactive() const;
  bool MulActive() const;
  bool frogQuest() const;
  bool FrogActive() const;
  bool SkipLevelActive(int letters) const;
  // The group part of the daily-challenge decision: g < DailyChallenge_enable.
  bool dailyChallengeForGroup() const;

  // --- prices and rewards ---
  int GethintPrice() const;
  int GetLetterHintsCoins(int letters) const;
  int GetDefinition(int index) const;
  int GetKeyNumPrice() const;
  int UfoCoin() const;
  int GetInitCoins() const;
  int GetPackageReward() const;
  int skipCoin() const;
  std::vector<int> skipnum(int letters, int words) const;
  // The skip bean of the document, or nothing.
  const LevelSkipSettings* skip() const;
  int getSpewCoin() const;
  int ToSpecialCoin();
  eng::DateTime DiscountStoptime() const;

  // --- texts and prompts ---
  int getRtype() const;
  std::string getRcontent(int n) const;
  int getRemindTimes() const;
  std::array<std::string, 3> getUpdateContent() const;
  std::string GetAppid() const;
  std::string getAskFrendcontent() const;
  std::string getAskFrendImcontent() const;

  // --- English levels ---
  // The document's Level_English_enable_NEW as written (default: the base count).
  int LevelEnglishEnable() const;
  // The English level count to unlock: the base count for 0 or less, never above the levels
  // the game ships.
  int EnglishLevelCount() const;

  // Test fixtures: statics back to their start values, the process-wide object dropped.
  static void resetForTests();

 private:
  const StrategySettings* strategies() const;
  int group() const;
  int priceOf(PriceSetInt field, int fallback) const;
};

}  // namespace game
