// The stored-state start-up, run once at every application start before any level data are
// read: sets up a fresh install, migrates keys of older versions, picks the language on the
// first start and converts level progress kept under legacy key names. Also the two counters
// of finished levels and shown ads.
#pragma once

namespace game {

// The cached counter of shown ads (a part of the game state); -1 until it was read.
struct StoredStateCache {
  int adDisplayCount = -1;
};

class StoredState {
 public:
  StoredState() = delete;

  static void start();
  static void setUpFreshInstall();  // first-install set-up
  static void chooseFirstLanguage();  // first start: language from the device
  static void inheritLevels();      // legacy level keys

  static int completeLevelCount();
  static void setCompleteLevelCount(int count);
  // One more finished level (the count stops at the int limit).
  static void countCompletedLevel();
  static int completeAdDisplayCount();
  static void setCompleteAdDisplayCount(int count);

 private:
  static void upgradeSteps(float storedVersion);
};

}  // namespace game
