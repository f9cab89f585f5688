// Process-wide game state: the current language, level and pack, the per-language names of
// the stored keys, the combo counters of play, the A/B switches, the shared events through
// which loosely coupled screens learn of changes, and a few device helpers (rate, privacy
// page, support mail, country code, media volume). Never instantiated.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/node.h"

namespace game {

// What a pending rewarded video pays.
enum class RewardType { Normal = 0, Explain = 1, Chapter = 2, Level = 3, DailyLevel = 4, DailySignIn = 5 };

using DelSendMsg = eng::Event<>;
using ActiveSet = eng::Event<bool>;

class SharedState {
 public:
  SharedState() = delete;

  static constexpr int kLanguageCount = 17;

  // --- languages and per-language keys ---
  static const std::array<std::string, kLanguageCount> languestr;
  // Key prefix of each language ("" for English; Hungarian keys are spelled "Hungray").
  static const std::array<std::string, kLanguageCount> keyPrefix;
  static const std::array<std::string, kLanguageCount> FinishnumArr;
  static const std::array<std::string, kLanguageCount> NowlArr;
  static const std::array<std::string, kLanguageCount> RateLArr;
  static const std::array<std::string, kLanguageCount> FinishWarr;
  static const std::array<std::string, kLanguageCount> EwkeyArr;
  static const std::array<std::string, kLanguageCount> SpeLevelArr;

  // --- daily-challenge keys (one data set, independent of the language) ---
  static inline const std::string DAILYLEVEL = "Englishdailylevel";
  static inline const std::string DAILYFINISHW = "EnglishDailyFinishw";
  static inline const std::string DAILYBONUSW = "EnglishBonusW";
  static inline const std::string DAILYDATELEVEL = "dailydatelevel";
  static inline const std::string DAILYDATE = "dailydate";
  static inline const std::string DAILYBTNCLICK = "dailybtnclick";
  static inline const std::string DAILYHELP = "dailyhelp4_7";
  static inline const std::string DAILYHINT = "dailyhint";
  static inline const std::string COUNTRY5_2VS4_3GA = "country5_2vs4_3ga";

  // --- static state ---
  static inline bool TestMode = false;
  static inline int MaxEnglishLevel = 2915;
  static inline int guan = -1;
  static inline int Pack = 0;
  static inline int languenow = 0;
  static inline std::vector<int> Maxletter;
  static inline bool Epanlf = false;
  static inline bool isDayGame = false;
  static inline bool _dailyGame = false;
  static inline int PlayCombo = 0;
  static inline bool isComboing = false;
  static inline int wordsWhenNoCombo = 0;
  static inline std::string needJieShiWord;
  static inline std::vector<int> needJieShiWordAlist;
  static inline int DoubleBonusCoins = 0;
  static inline eng::NodeRef coinTrans;
  static inline ::game::RewardType RewardType = ::game::RewardType::Normal;
  static inline int videoposion = 0;
  static inline bool usefadeShowInStartSecne = false;
  static inline bool isQuest = true;
  static inline bool isDailyGame52Vs43 = true;
  static inline bool isUseLfAndLH52Vs43 = true;
  static inline int LevelVedioTypejishu = 0;

  // --- settings of the device helpers (empty = not configured) ---
  static inline std::string supportEmail;
  static inline std::string privacyPolicyUrl;
  static inline std::string appVersion = "7.0";

  // --- shared events ---
  static inline DelSendMsg changeEvent;
  static inline DelSendMsg dailyStateEvent;
  static inline ActiveSet zhepanlEvent;
  static inline ActiveSet scjbChangeEvent;
  static inline DelSendMsg OnNeedOpenFinishAfterInter;
  static inline DelSendMsg RewardVideoOnSccessEvent;
  static inline DelSendMsg RewardVideoEvent;
  static inline DelSendMsg AdBtnClickEvent;
  static inline DelSendMsg FbbtnEvent;

  // --- properties ---
  static int languageNow() { return languenow; }
  // Stores the index (0 for anything outside 0..16, with a log line), selects the localized
  // strings of that language, reloads the language-dependent sprites, raises changeEvent.
  static void setLanguageNow(int index);
  // The stored "language", or 0 (with a log line) when it is outside 0..16.
  static int storedLanguage();
  static bool validLanguage(int index) { return index >= 0 && index < kLanguageCount; }
  static const std::string& Getlanguage();
  static int Guannum();
  static int Packnum();
  static const std::string& FINISHNUM();
  static const std::string& NOWL();
  static const std::string& RATEL();
  static const std::string& FINISHWORD();
  static const std::string& SPELEVEL();
  static const std::string& EWKEY();

  static bool DailyGame() { return _dailyGame; }
  static void setDailyGame(bool value);

  // The shared dimming mask: the installed one, else the child "zhepanl" of "Canvas" (kept).
  static eng::Node* zhepanl();
  static void setZhepanl(eng::Node* mask);

  // --- operations ---
  static void zhepanlset(bool flag);
  static void scjbSetposition(bool flag);
  static void loginGx();
  static void rate();
  static void Policy();
  static void Email();
  // The body of the support mail (ten empty lines, then the player's details).
  static std::string EmailBody();
  static bool IfNotAndroid() { return false; }
  static std::string GetISOCountryCode();
  static int GetSystemAudioVolume();
  static void fbbtnPosition() { FbbtnEvent.raise(); }
  static void NeedOpenFinishAfterInter() { OnNeedOpenFinishAfterInter.raise(); }
  static void RewardVideoOnSccess() { RewardVideoOnSccessEvent.raise(); }
  static void RewardVideo() { RewardVideoEvent.raise(); }
  static void AdBtnClick() { AdBtnClickEvent.raise(); }

  // Puts every static field back to its start value and drops all listeners (test fixtures).
  static void resetForTests();

 private:
  static inline eng::NodeRef zhepanl_;
};

}  // namespace game
