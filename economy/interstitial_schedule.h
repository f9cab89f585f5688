// When an interstitial is due after a finished level: never for a player who bought anything,
// never when a rate prompt is due on the level or after the very first level; otherwise the
// stored start-level test, else the stored level-frequency test (with its minutes of slack
// since the last interstitial), else the configuration document's level ranges for the
// player's country group. The rules are plain functions of their inputs so each can be checked
// on its own; due() gathers the inputs from the store and the strategy values.
#pragma once
#include <vector>

#include "config/config_document.h"

namespace game {

class InterstitialSchedule {
 public:
  InterstitialSchedule() = delete;

  // Start-level test, variant 0..3 (other variants: none), after the level with index g.
  static bool startLevelRule(int variant, int g);

  // The level-frequency test: minutes between interstitials, 0-based range starts (ascending)
  // and a frequency per range.
  struct FrequencyTest {
    int minutes = 0;
    std::vector<int> starts;
    std::vector<int> frequencies;
  };
  // `slack` = seconds of slack before the next interstitial may come (slackSeconds()).
  static bool frequencyRule(const FrequencyTest& test, int g, int slack);

  // The document's list: the first entry whose LevelRange is above g decides (Show_PerLevel
  // not 0 and dividing g).
  static bool documentRule(const std::vector<InterstitialRule>& list, int g);
  // The list the document rule uses: the test list while the test runs for this country and
  // day, else the paying-country or the other list.
  static const std::vector<InterstitialRule>* documentList(const InterstitialSettings& settings,
                                                           const std::string& country, bool payingCountry);

  // The stored frequency test (loaded into the strategy values on first use).
  static const FrequencyTest& storedFrequencyTest();
  // Seconds of slack: 10 without the stored test; else seconds since start - the time of the
  // last interstitial - the test's minutes.
  static int slackSeconds(int secondsSinceStart);

  // The whole decision after the level with index g (`rateType` -1 = no rate prompt due).
  static bool due(int g, int secondsSinceStart, int rateType);
};

}  // namespace game
