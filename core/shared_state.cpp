#include "core/shared_state.h"

#include <algorithm>

#include "core/core_hooks.h"
#include "core/device_info.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace {

using Names = std::array<std::string, SharedState::kLanguageCount>;

const Names kPrefixes{"",        "German", "French",  "Italy",  "Spain",    "Holland",
                      "Denmark", "Portuguesa", "Polish", "Svenska", "Hungray", "Czech",
                      "Norge",   "Finland", "Japanese", "Russian", "Thailand"};

// Totals of the languages other than English (index 0 is computed).
constexpr std::array<int, SharedState::kLanguageCount> kLevels{
    0, 1475, 1235, 995, 935, 995, 995, 995, 875, 935, 995, 995, 935, 935, 1325, 485, 635};
constexpr std::array<int, SharedState::kLanguageCount> kPacks{
    0, 64, 56, 48, 46, 48, 48, 48, 44, 46, 48, 48, 46, 46, 59, 31, 36};

Names keyArray(const std::string& base) {
  Names out;
  for (int i = 0; i < SharedState::kLanguageCount; ++i) out[i] = kPrefixes[i] + base;
  return out;
}

Names nowlArray() {
  Names out = keyArray("NowL");
  out[0] = "nowL";
  out[2] = "FrenchnowL";
  return out;
}

int current() { return SharedState::validLanguage(SharedState::languenow) ? SharedState::languenow : 0; }

void playClick() { playSound(0); }

std::string percentEncode(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

const Names SharedState::languestr{"English", "German",  "French", "Italy",    "Spain",   "Holland",
                                  "Denmark", "Portuguesa", "Polish", "Svenska", "Hungary", "Czech",
                                  "Norge",   "Finland", "Japanese", "Russian", "Thailand"};
const Names SharedState::keyPrefix = kPrefixes;
const Names SharedState::FinishnumArr = keyArray("finishnum");
const Names SharedState::NowlArr = nowlArray();
const Names SharedState::RateLArr = keyArray("RateL");
const Names SharedState::FinishWarr = keyArray("FinishWord");
const Names SharedState::EwkeyArr = keyArray("Ewkey");
const Names SharedState::SpeLevelArr = keyArray("spelevel");

void SharedState::setLanguageNow(int index) {
  if (!validLanguage(index)) {
    eng::log::warn("language index " + std::to_string(index) + " is outside 0..16; using English");
    index = 0;
  }
  languenow = index;
  if (auto* e = eng::Engine::get()) e->strings().select(languestr[index], e->resources());
  if (auto& fn = coreHooks().reloadLanguageSprites) fn();
  changeEvent.raise();
}

int SharedState::storedLanguage() {
  int v = plat::Prefs::shared().GetInt("language");
  if (!validLanguage(v)) {
    eng::log::warn("stored language " + std::to_string(v) + " is outside 0..16; using English");
    return 0;
  }
  return v;
}

const std::string& SharedState::Getlanguage() { return languestr[current()]; }

int SharedState::Guannum() {
  int i = current();
  if (i != 0) return kLevels[i];
  return std::min(MaxEnglishLevel, plat::Prefs::shared().GetInt("MaxEnglishLevels_5_3"));
}

int SharedState::Packnum() {
  int i = current();
  if (i != 0) return kPacks[i];
  return (Guannum() - 1915) / 40 + 74;  // C++ division truncates toward zero, as the count rule says
}

const std::string& SharedState::FINISHNUM() { return FinishnumArr[current()]; }
const std::string& SharedState::NOWL() { return NowlArr[current()]; }
const std::string& SharedState::RATEL() { return RateLArr[current()]; }
const std::string& SharedState::FINISHWORD() { return FinishWarr[current()]; }
const std::string& SharedState::SPELEVEL() { return SpeLevelArr[current()]; }
const std::string& SharedState::EWKEY() { return isDayGame ? DAILYBONUSW : EwkeyArr[current()]; }

void SharedState::setDailyGame(bool value) {
  if (value == _dailyGame) return;
  if (value) {
    if (auto& fn = coreHooks().initDailySave) fn();
  }
  _dailyGame = value;
  dailyStateEvent.raise();
}

eng::Node* SharedState::zhepanl() {
  if (auto mask = zhepanl_.lock()) return mask.get();
  auto* e = eng::Engine::get();
  if (!e) return nullptr;
  eng::Node* canvas = e->findNode("Canvas");
  eng::Node* mask = canvas ? canvas->find("zhepanl") : nullptr;
  if (mask) zhepanl_ = mask->ref();
  return mask;
}

void SharedState::setZhepanl(eng::Node* mask) { zhepanl_ = mask ? mask->ref() : eng::NodeRef{}; }

void SharedState::zhepanlset(bool flag) {
  if (eng::Node* mask = zhepanl()) mask->setActive(flag);
  zhepanlEvent.raise(flag);
}

void SharedState::scjbSetposition(bool flag) { scjbChangeEvent.raise(flag); }

void SharedState::loginGx() {
  if (auto& fn = coreHooks().setFbFlag) fn(1);
  if (auto& fn = coreHooks().refreshQuestsForAccount) fn();
  changeEvent.raise();
}

void SharedState::rate() {
  playClick();
  plat::Prefs::shared().SetInt("rted", 1);
  if (auto& fn = coreHooks().setAdPauseType) fn(1);
  // The store page exists only on the phone; the desktop has nothing more to open.
}

void SharedState::Policy() {
  if (auto& fn = coreHooks().setAdPauseType) fn(1);
  // The privacy page is opened only on the phone.
}

std::string SharedState::EmailBody() {
  auto& prefs = plat::Prefs::shared();
  // Worked out wide: a damaged stored count at the int limit must not overflow.
  long long level = guan > 0 ? guan + 1LL : prefs.GetInt(FINISHNUM()) + 1LL;
  std::string contact;
  if (auto* e = eng::Engine::get()) contact = e->strings().GetStringByKey("ContactContent", "");
  std::string body(10, '\n');
  body += contact + "\n";
  body += "FBID:" + prefs.GetString("facebook_id") + "\n";
  body += "Android Version:" + DeviceInfo::osDescription() + "\n";
  body += "Model:" + DeviceInfo::deviceModel() + "\n";
  body += "Screen:" + std::to_string(static_cast<int>(eng::Engine::kCanvasWidth)) + "X" +
          std::to_string(static_cast<int>(eng::Engine::kCanvasHeight)) + "\n";
  body += "Level Language:" + Getlanguage() + "\n";
  body += "Level:" + std::to_string(level) + "(3)\n";
  body += "App Version:" + appVersion + "\n";
  return body;
}

void SharedState::Email() {
  if (auto& fn = coreHooks().setAdPauseType) fn(1);
  playClick();
  if (auto& fn = coreHooks().captureScreenshot) fn("ContentImg.png");
  if (supportEmail.empty()) {
    eng::log::info("no support address is configured; the mail composer is not opened");
    return;
  }
  std::string url = "mailto:" + percentEncode(supportEmail) + "?subject=" + percentEncode("Game Support3") +
                    "&body=" + percentEncode(EmailBody());
  if (auto& fn = coreHooks().openUrl) fn(url);
}

std::string SharedState::GetISOCountryCode() { return DeviceInfo::countryCode(); }
int SharedState::GetSystemAudioVolume() { return DeviceInfo::mediaVolume(); }

void SharedState::resetForTests() {
  TestMode = false;
  MaxEnglishLevel = 2915;
  guan = -1;
  Pack = 0;
  languenow = 0;
  Maxletter.clear();
  Epanlf = isDayGame = _dailyGame = false;
  PlayCombo = 0;
  isComboing = false;
  wordsWhenNoCombo = 0;
  needJieShiWord.clear();
  needJieShiWordAlist.clear();
  DoubleBonusCoins = 0;
  coinTrans.reset();
  RewardType = ::game::RewardType::Normal;
  videoposion = 0;
  usefadeShowInStartSecne = false;
  isQuest = isDailyGame52Vs43 = isUseLfAndLH52Vs43 = true;
  LevelVedioTypejishu = 0;
  zhepanl_.reset();
  for (auto* e : {&changeEvent, &dailyStateEvent, &OnNeedOpenFinishAfterInter, &RewardVideoOnSccessEvent,
                  &RewardVideoEvent, &AdBtnClickEvent, &FbbtnEvent})
    e->clear();
  zhepanlEvent.clear();
  scjbChangeEvent.clear();
}

}  // namespace game
