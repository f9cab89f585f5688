/*
 * Turns the strategy document and the stored day into two results: whether the daily challenge is
 * on, including the change to a new daily day, and the list of reminders to schedule. sendNotices
 * computes each delay and asks noticeContent for the text, which also leaves the banner kind in
 * values.sendType. Daily progress lives in the stored preferences, while the popup, the save and
 * the notifications go out through StrategyState slots that are tested for emptiness before the
 * call.
 */
#include "config/strategy_schedules.h"

#include <algorithm>

#include "config/config_text.h"
#include "config/strategy_values.h"
#include "core/core_hooks.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/date.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace {

plat::Prefs& prefs() { return plat::Prefs::shared(); }

std::string localized(const std::string& key) {
  auto* engine = eng::Engine::get();
  return engine ? engine->strings().GetStringByKey(key, "") : std::string{};
}

// Every literal "{0}" replaced by `word`; the remote text is never used as a format.
std::string withWord(std::string text, const std::string& word) {
  // The search resumes behind the inserted word, so a word that itself contains "{0}" is not
  // expanded again and cannot loop forever.
  for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + word.size()))
    text.replace(at, 3, word);
  return text;
}

std::vector<int> dayList(const std::optional<std::string>& text) {
  return configtext::intList(text.value_or("")).value_or(std::vector<int>{});
}

}  // namespace

bool StrategySchedules::decideDailyChallenge() {
  auto& p = prefs();
  auto& values = StrategyValues::current();
  if (!SharedState::state().dailyGameTestOn) {
    SharedState::setDailyGame(false);
    return false;
  }
  // This exit and the group check below leave the daily-game flag as it was; the test, language
  // and level exits clear it.
  if (StrategyValues::state().facebookRestoreFlag && !p.HasKey(keys::kDailyDate)) return false;
  if (!values.dailyChallengeForGroup()) return false;
  if (SharedState::state().language != 0 || p.GetInt(SharedState::finishedLevelsKey()) < 32) {
    SharedState::setDailyGame(false);
    return false;
  }
  const eng::DateTime today = eng::date::today();
  if (!p.HasKey(keys::kDailyDate)) {
    p.SetString(keys::kDailyDate, eng::date::toShortDate(today));
    if (auto& open = StrategyValues::state().openDailyIntroduction) open();
    SharedState::setDailyGame(true);
    return true;
  }
  const std::string stored = p.GetString(keys::kDailyDate);
  const auto day = eng::date::parseShortDate(stored);
  if (!day) eng::log::warn("config", "daily challenge: the stored day \"" + stored + "\" is unreadable; today starts afresh");
  // An unreadable day counts as a past one. A stored day later than today, as after the clock is
  // set back, keeps its progress.
  if (!day || *day < today) {
    p.SetString(keys::kDailyDate, eng::date::toShortDate(today));
    // Either key marks activity on the old day, so this test must precede the deletes below. The
    // level rises by one however many days have passed.
    if (p.HasKey(keys::kDailyDateLevel) || p.HasKey(keys::kDailyFoundWords))
      p.SetInt(keys::kDailyLevel, p.GetInt(keys::kDailyLevel) + 1);
    p.DeleteKey(keys::kDailyDateLevel);
    p.DeleteKey(keys::kDailyFoundWords);
    p.DeleteKey(keys::kDailyBonusWords);
    if (auto& restart = StrategyValues::state().restartDailySave) restart(day ? stored : std::string{});
    p.SetInt(keys::kDailyButtonTapped, 0);
  }
  SharedState::setDailyGame(true);
  return false;
}

std::string StrategySchedules::noticeContent(StrategyValues& values, int day) {
  const auto* s = values.config && values.config->Strategies ? &*values.config->Strategies : nullptr;
  if (!s || !s->Notification || !s->Notification->Content) return {};
  const auto& content = *s->Notification->Content;
  std::size_t i = 0;
  for (; i < content.size(); ++i) {
    const auto days = dayList(content[i].Days);
    if (std::find(days.begin(), days.end(), day) != days.end()) break;
  }
  if (i == content.size()) return {};
  auto textOf = [&](std::size_t entry) {
    return content[entry].Sentence ? content[entry].Sentence->getValue() : std::string{};
  };
  std::string text = textOf(i);
  // The entry's position selects its role: 0 is the general text, 1 the word reminder, 2 and up
  // lower the gift day. The kind stays 1 even when entry 1 borrows the text of entry 0.
  values.sendType = i == 0 ? 3 : 1;
  std::string fallbackKey = "tuisong0";
  bool wordText = false;
  auto& state = StrategyValues::state();
  if (i >= 2) {
    state.giftDays = std::min(state.giftDays, day);
    fallbackKey = "tuisong2";
  } else if (i == 1) {
    if (state.noticeWord.empty()) {
      text = textOf(0);
      if (plat::text::toLower(text) != "x") return text;
      fallbackKey = "tuisong0";
    } else {
      fallbackKey = "tuisong1";
      wordText = true;
    }
  }
  if (plat::text::toLower(text) == "x") text = localized(fallbackKey);
  return wordText ? withWord(text, state.noticeWord) : text;
}

std::vector<StrategySchedules::Notice> StrategySchedules::sendNotices(StrategyValues& values) {
  std::vector<Notice> sent;
  const auto* s = values.config && values.config->Strategies ? &*values.config->Strategies : nullptr;
  if (!s || !s->Notification) return sent;
  const eng::DateTime now = eng::date::now();
  eng::DateTime eight = now.date();
  eight.hour = 20;
  // Negative after 20:00. At 21:00 it is -3600, so day 0 is skipped and day 1 gets -3600 + 86400 =
  // 82800 seconds.
  const long long untilEight = eng::date::secondsBetween(now, eight);
  auto& state = StrategyValues::state();
  for (int day : dayList(s->Notification->BarDays)) {
    const long long delay = untilEight + static_cast<long long>(day) * 24 * 3600;
    if (delay <= 0) continue;
    Notice n{false, day, 0, delay, noticeContent(values, day)};
    if (state.sendBarNotice) state.sendBarNotice(n.id, n.delaySeconds, state.appName, n.text);
    sent.push_back(std::move(n));
  }
  if (!state.bannerNotices) return sent;
  auto* engine = eng::Engine::get();
  const std::string button = engine ? engine->strings().GetStringByKey("PLAY", "PLAY") : std::string("PLAY");
  for (int day : dayList(s->Notification->BannerDays)) {
    const long long delay = untilEight + static_cast<long long>(day) * 24 * 3600;
    if (delay <= 0) continue;
    // Built before the Notice because it sets values.sendType. Inside the braces, evaluated left
    // to right, the kind would be read before this call had set it.
    std::string text = noticeContent(values, day);
    Notice n{true, day, values.sendType, delay, std::move(text)};
    if (state.sendBannerNotice) state.sendBannerNotice(n.id, n.kind, n.text, button, n.delaySeconds);
    sent.push_back(std::move(n));
  }
  return sent;
}

}  // namespace game
