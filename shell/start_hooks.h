// Slots through which the splash and the start screen call subsystems that are built later:
// the remote configuration fetch, the start-up popups (update prompt, daily gift, new-levels
// notice, daily-challenge check, all-levels notice, level offer, hint discount), the weekend
// guide, the ad layer's cover and pause type, the daily month reward and the analytics start.
// Every check defaults to "nothing opened" (false) and every action to nothing, so the start
// flow runs on its own until those subsystems exist.
#pragma once
#include "core/game_state.h"
#include <functional>
#include <string>

#include "engine/event.h"
#include "engine/routine.h"

namespace game {

class Splash;

struct StartHooks {
  // --- the remote configuration fetch (server, then cache, then the packaged default),
  // awaited by the splash; it applies what it gets with Splash::applyConfig(). Empty: the
  // packaged default "Config/BeanConfig" is applied at once ---
  std::function<eng::Routine(Splash&)> remoteFetch;

  // --- start-up popup chain; each returns true when it opened something ---
  std::function<bool()> forcedUpdate;        // forced update prompt
  std::function<bool()> giftDay;             // daily gift panel
  std::function<bool()> sevenDayBox;         // seven-day box, when a day was skipped
  std::function<bool()> newLevelsNotice;     // new English levels notice
  std::function<bool()> dailyChallengeCheck; // daily-challenge check (opens its introduction)
  std::function<bool()> allLevelsNotice;     // every level played notice
  std::function<bool()> levelSpecial;        // level special offer
  std::function<bool()> hintDiscount;        // hint discount popup (after the chain, on resume)

  // --- the discount popup's back event and what follows it ---
  eng::Event<> discountBack;                 // raised by the discount popup when it closes
  std::function<bool()> updatePrompt;        // update prompt (true when it opened)
  std::function<void()> weekendGuide;        // weekend-quest guide

  // --- ad layer ---
  std::function<bool()> adCoversScreen;      // an advertisement covers the screen
  std::function<int()> adPauseType;          // 1 = no popups on return from the background

  // --- daily challenge ---
  std::function<bool()> dailyMonthReward;    // a month reward of the daily calendar is waiting
  std::function<bool()> dailyTodayComplete;  // today's daily entry has all its stars

  // --- analytics: the dependency check; answers "Available" or the failure status ---
  std::function<std::string()> analyticsDependencies;
};

// The hooks in use: a part of the game state, so every boot starts from the defaults
// (resetGameState<StartHooks>() puts them back in a test).
inline StartHooks& startHooks() { return gameState<StartHooks>(); }

// Calls a check slot: false when it is empty.
inline bool askHook(const std::function<bool()>& fn) { return fn ? fn() : false; }

}  // namespace game
