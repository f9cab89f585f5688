/*
 * Keeps one StartHooks object in a function-local static, built on first use, and hands out
 * references to it. The reset empties slots in place, so a reference taken earlier still points at
 * the live object.
 */
#include "shell/start_hooks.h"

namespace game {

namespace {
StartHooks& storage() {
  static StartHooks hooks;
  return hooks;
}
}  // namespace

StartHooks& startHooks() { return storage(); }

void resetStartHooks() {
  auto& h = storage();
  h.discountBack.clear();
  h.forcedUpdate = nullptr;
  h.giftDay = nullptr;
  h.newLevelsNotice = nullptr;
  h.dailyChallengeCheck = nullptr;
  h.allLevelsNotice = nullptr;
  h.levelSpecial = nullptr;
  h.hintDiscount = nullptr;
  h.updatePrompt = nullptr;
  h.weekendGuide = nullptr;
  h.adCoversScreen = nullptr;
  h.adPauseType = nullptr;
  h.dailyMonthReward = nullptr;
  h.dailyTodayComplete = nullptr;
  h.analyticsDependencies = nullptr;
}

}  // namespace game
