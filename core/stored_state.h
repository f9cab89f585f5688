// The stored-state start-up, run once at every application start before any level data are
// read: sets up a fresh install, migrates keys of older versions, picks the language on the
// first start and converts level progress kept under legacy key names. Also the two counters
// of finished levels and shown ads.
#pragma once

namespace game {

class StoredState {
 public:
  StoredState() = delete;

  static void Start();
  static void init();             // first-install set-up
  static void LanguageSetting();  // first start: language from the device
  static void inheritLevels();    // legacy level keys

  static int CompleteLevelCount();
  static void setCompleteLevelCount(int v);
  static int CompleteAdDisplayCount();
  static void setCompleteAdDisplayCount(int v);
  // Forgets the cached ad count (test fixtures, a store replaced by an account restore).
  static void resetCache() { adCount_ = -1; }

 private:
  static void upgradeSteps(float banben);
  static inline int adCount_ = -1;
};

}  // namespace game
