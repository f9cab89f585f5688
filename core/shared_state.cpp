/*
 * Resolves the session's language index into names, level and pack counts and stored-key names,
 * and carries out small actions that screens share. The values sit in SessionState, reached
 * through state(), so a change made there shows in the next call. Key and name lookups go through
 * current(), which reads an index out of range as English. Methods that change something raise
 * their event last, so listeners find the new values in place. Hooks and the engine may be absent;
 * the step that needs them is then skipped.
 */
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

// Totals of the languages other than English (index 0 is computed).
constexpr std::array<int, SharedState::kLanguageCount> kLevels{
    0, 1475, 1235, 995, 935, 995, 995, 995, 875, 935, 995, 995, 935, 935, 1325, 485, 635};
// Indexed by the same language number as kLevels and kLanguageNames, so a new language needs an
// entry in each. A list that is too short still compiles and leaves 0 at the end.
constexpr std::array<int, SharedState::kLanguageCount> kPacks{
    0, 64, 56, 48, 46, 48, 48, 48, 44, 46, 48, 48, 46, 46, 59, 31, 36};

// SessionState is open to direct writes, so the index is checked on each read before it subscripts
// a table. The bad index itself stays in the state.
int current() {
  const int language = SharedState::state().language;
  return SharedState::validLanguage(language) ? language : 0;
}

void playClick() { playSound(0); }

// Works on bytes, not characters: a newline (10) becomes %0A, and a two-byte UTF-8 letter such as
// C3 A9 becomes %C3%A9.
std::string percentEncode(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The byte must be unsigned: a negative char would make c >> 4 negative and index before the
  // start of hex.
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

const std::array<std::string, SharedState::kLanguageCount> SharedState::kLanguageNames{
    "English", "German",  "French", "Italy",    "Spain",   "Holland",  "Denmark", "Portuguesa", "Polish",
    "Svenska", "Hungary", "Czech",  "Norge",    "Finland", "Japanese", "Russian", "Thailand"};

// The choice is not written to the stored language key here. Setting the language that is already
// current still runs every step and raises the event.
void SharedState::setLanguage(int index) {
  if (!validLanguage(index)) {
    eng::log::warn("state", "language index " + std::to_string(index) + " is outside 0..16; using English");
    index = 0;
  }
  state().language = index;
  if (auto* e = eng::Engine::get()) e->strings().select(kLanguageNames[index], e->resources());
  if (auto& fn = coreHooks().reloadLanguageSprites) fn();
  state().onStateChanged.raise();
}

int SharedState::storedLanguage() {
  int v = plat::Prefs::shared().GetInt(keys::kLanguage);
  if (!validLanguage(v)) {
    eng::log::warn("state", "stored language " + std::to_string(v) + " is outside 0..16; using English");
    return 0;
  }
  return v;
}

const std::string& SharedState::languageName() { return kLanguageNames[current()]; }

int SharedState::levelCount() { return levelCountOf(current()); }

int SharedState::levelCountOf(int language) {
  if (!validLanguage(language)) return 0;
  if (language != 0) return kLevels[static_cast<std::size_t>(language)];
  // The smaller of the packaged and the stored count: with 2915 packaged and 1915 stored, the
  // answer is 1915.
  return std::min(state().maxEnglishLevel, plat::Prefs::shared().GetInt(keys::kMaxEnglishLevels));
}

int SharedState::packCount() {
  int i = current();
  if (i != 0) return kPacks[i];
  // 2915 levels give 1000 / 40 + 74 = 99 packs. Below 1915 the quotient is zero or negative: 1900
  // still gives 74, 1875 gives 73.
  return (levelCount() - 1915) / 40 + 74;  // C++ division truncates toward zero, as the count rule says
}

const std::string& SharedState::finishedLevelsKey() { return keys::kFinishedLevels[current()]; }
const std::string& SharedState::currentLevelKey() { return keys::kCurrentLevel[current()]; }
const std::string& SharedState::rateLevelKey() { return keys::kRateLevelByLanguage[current()]; }
const std::string& SharedState::foundWordsKey() { return keys::kFoundWords[current()]; }
const std::string& SharedState::specialLevelKey() { return keys::kSpecialLevel[current()]; }
const std::string& SharedState::bonusWordsKey() {
  // The daily key is a char array, so a std::string must outlive the call for the returned
  // reference to stay valid; hence the static.
  static const std::string daily = keys::kDailyBonusWords;
  return state().dailyBoard ? daily : keys::kBonusWords[current()];
}

// An unchanged value returns early, so neither the hook nor the event repeats. The save hook runs
// while dailyMode is still false.
void SharedState::setDailyGame(bool value) {
  if (value == state().dailyMode) return;
  if (value) {
    if (auto& fn = coreHooks().initDailySave) fn();
  }
  state().dailyMode = value;
  state().onDailyModeChanged.raise();
}

// The state holds only a weak reference, so a mask that has been destroyed fails to lock and is
// looked up again. Returns null without an engine, a canvas or the child node.
eng::Node* SharedState::dimmingMask() {
  if (auto mask = state().dimmingMask.lock()) return mask.get();
  auto* e = eng::Engine::get();
  if (!e) return nullptr;
  eng::Node* canvas = e->findNode("Canvas");
  eng::Node* mask = canvas ? canvas->find("zhepanl") : nullptr;
  if (mask) state().dimmingMask = mask->ref();
  return mask;
}

void SharedState::setDimmingMask(eng::Node* mask) { state().dimmingMask = mask ? mask->ref() : eng::NodeRef{}; }

// The event is raised even when no mask was found.
void SharedState::showDimmingMask(bool flag) {
  if (eng::Node* mask = dimmingMask()) mask->setActive(flag);
  state().onMaskShown.raise(flag);
}

void SharedState::moveCoinBadge(bool flag) { state().onCoinBadgeMoved.raise(flag); }

void SharedState::afterLogin() {
  if (auto& fn = coreHooks().setFbFlag) fn(1);
  if (auto& fn = coreHooks().refreshQuestsForAccount) fn();
  state().onStateChanged.raise();
}

void SharedState::rate() {
  playClick();
  plat::Prefs::shared().SetInt(keys::kRated, 1);
  if (auto& fn = coreHooks().setAdPauseType) fn(1);
  // The store page exists only on the phone; the desktop has nothing more to open.
}

void SharedState::openPrivacyPolicy() {
  if (auto& fn = coreHooks().setAdPauseType) fn(1);
  // The privacy page is opened only on the phone.
}

std::string SharedState::supportMailBody() {
  auto& prefs = plat::Prefs::shared();
  // Worked out wide: a damaged stored count at the int limit must not overflow.
  const int current = state().level;
  // The index is 0-based, so index 11 is reported as level 12. At index 0 or -1 the stored count
  // of finished levels is used: 12 finished gives 13.
  long long level = current > 0 ? current + 1LL : prefs.GetInt(finishedLevelsKey()) + 1LL;
  std::string contact;
  if (auto* e = eng::Engine::get()) contact = e->strings().GetStringByKey("ContactContent", "");
  // Parentheses matter: braces would build a string of two characters instead of ten newlines.
  std::string body(10, '\n');
  body += contact + "\n";
  body += "FBID:" + prefs.GetString(keys::kFacebookId) + "\n";
  body += "Android Version:" + DeviceInfo::osDescription() + "\n";
  body += "Model:" + DeviceInfo::deviceModel() + "\n";
  body += "Screen:" + std::to_string(static_cast<int>(eng::Engine::kCanvasWidth)) + "X" +
          std::to_string(static_cast<int>(eng::Engine::kCanvasHeight)) + "\n";
  body += "Level Language:" + languageName() + "\n";
  body += "Level:" + std::to_string(level) + "(3)\n";
  body += "App Version:" + state().appVersion + "\n";
  return body;
}

// The pause type, click and screenshot come before the address check, so they happen even when no
// mail is opened.
void SharedState::emailSupport() {
  if (auto& fn = coreHooks().setAdPauseType) fn(1);
  playClick();
  if (auto& fn = coreHooks().captureScreenshot) fn("ContentImg.png");
  const std::string& supportEmail = state().supportEmail;
  if (supportEmail.empty()) {
    eng::log::info("state", "no support address is configured; the mail composer is not opened");
    return;
  }
  // Each part is encoded on its own, so that the ?, & and = written here remain the only
  // separators and an & in the body cannot end it early.
  std::string url = "mailto:" + percentEncode(supportEmail) + "?subject=" + percentEncode("Game Support3") +
                    "&body=" + percentEncode(supportMailBody());
  if (auto& fn = coreHooks().openUrl) fn(url);
}

std::string SharedState::countryCode() { return DeviceInfo::countryCode(); }
int SharedState::systemAudioVolume() { return DeviceInfo::mediaVolume(); }

}  // namespace game
