// The state of play that every screen shares: the current language, level and pack, the combo
// counters, the A/B switches, the shared events through which loosely coupled screens learn of
// changes, and a few device helpers (rate, privacy page, support mail, country code, media
// volume). The values live in the game state (SessionState); SharedState is the one place that
// reads and changes them and answers the per-language stored keys of the current language.
#pragma once
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/stored_keys.h"
#include "engine/event.h"
#include "engine/node.h"

namespace game {

// What a pending rewarded video pays.
enum class RewardType { Normal = 0, Explain = 1, Chapter = 2, Level = 3, DailyLevel = 4, DailySignIn = 5 };

using Signal = eng::Event<>;
using FlagSignal = eng::Event<bool>;

struct SessionState {
  bool testMode = false;             // the test-mode trace of statistics events is logged
  int maxEnglishLevel = 2915;        // English levels in the packaged data
  int level = -1;                    // index of the level on the board (-1 = none chosen yet)
  int pack = 0;                      // pack of that level
  int language = 0;                  // current language 0..16
  std::vector<int> longestWordByPack;  // per pack, the most letters of a level's wheel
  bool bonusPanelOpen = false;       // the bonus-word panel is open
  bool dailyBoard = false;           // the board plays a daily crossword (daily keys in use)
  bool dailyMode = false;            // the daily challenge is the active game (setDailyGame)
  int combo = 0;                     // grid words in a row
  bool comboRunning = false;
  int wordsWithoutCombo = 0;
  std::string wordToExplain;         // the word whose meaning is being bought
  std::vector<int> wordToExplainCells;
  int doubleBonusCoins = 0;
  eng::NodeRef coinSource;           // where the coins of a pending payment fly from
  RewardType pendingReward = RewardType::Normal;
  int videoPlacement = 0;
  bool startScreenSeen = false;      // the start screen was shown in this run
  bool questsOn = true;
  bool dailyGameTestOn = true;       // A/B switch of the daily game (test 5.2 vs 4.3)
  bool hintToolsTestOn = true;       // A/B switch of letter frequency and letter hints
  int levelVideoCounter = 0;         // level-complete popups since the last level video

  // Settings of the device helpers (empty = not configured).
  std::string supportEmail;
  std::string privacyPolicyUrl;
  std::string appVersion = "7.0";

  // Shared events.
  Signal onStateChanged;             // language switched, account logged in
  Signal onDailyModeChanged;
  FlagSignal onMaskShown;            // the dimming mask was shown (true) or hidden
  FlagSignal onCoinBadgeMoved;
  Signal onInterstitialClosed;       // the after-level interstitial is over
  Signal onRewardVideoSucceeded;
  Signal onRewardVideo;
  Signal onAdButton;
  Signal onLoginButtonPlaced;

  eng::NodeRef dimmingMask;          // the installed dimming mask (see SharedState::dimmingMask)
};

class SharedState {
 public:
  SharedState() = delete;

  static constexpr int kLanguageCount = keys::kLanguageCount;
  // The language names of the string tables and statistics ("English" ... "Thailand").
  static const std::array<std::string, kLanguageCount> kLanguageNames;

  static SessionState& state() { return gameState<SessionState>(); }

  // --- languages and the per-language keys of the current language ---
  static int currentLanguage() { return state().language; }
  // Stores the index (0 for anything outside 0..16, with a log line), selects the localized
  // strings of that language, reloads the language-dependent sprites, raises onStateChanged.
  static void setLanguage(int index);
  // The stored "language", or 0 (with a log line) when it is outside 0..16.
  static int storedLanguage();
  static bool validLanguage(int index) { return index >= 0 && index < kLanguageCount; }
  static const std::string& languageName();
  static int levelCount();
  // Levels of language `language` (0 outside 0..16); English as far as it is unlocked.
  static int levelCountOf(int language);
  static int packCount();
  static const std::string& finishedLevelsKey();
  static const std::string& currentLevelKey();
  static const std::string& rateLevelKey();
  static const std::string& foundWordsKey();
  static const std::string& specialLevelKey();
  // The bonus words found in the level on the board (the daily set on the daily board).
  static const std::string& bonusWordsKey();

  static bool dailyGame() { return state().dailyMode; }
  static void setDailyGame(bool value);

  // The shared dimming mask: the installed one, else the child "zhepanl" of "Canvas" (kept).
  static eng::Node* dimmingMask();
  static void setDimmingMask(eng::Node* mask);

  // --- operations ---
  static void showDimmingMask(bool flag);
  static void moveCoinBadge(bool flag);
  static void afterLogin();
  static void rate();
  static void openPrivacyPolicy();
  static void emailSupport();
  // The body of the support mail (ten empty lines, then the player's details).
  static std::string supportMailBody();
  static bool ifNotAndroid() { return false; }
  static std::string countryCode();
  static int systemAudioVolume();
  static void placeLoginButton() { state().onLoginButtonPlaced.raise(); }
  static void interstitialClosed() { state().onInterstitialClosed.raise(); }
  static void rewardVideoSucceeded() { state().onRewardVideoSucceeded.raise(); }
  static void rewardVideo() { state().onRewardVideo.raise(); }
  static void adButtonClicked() { state().onAdButton.raise(); }
};

}  // namespace game
