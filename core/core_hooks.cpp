/*
 * Gives the hook slots their start values and forwards trace texts and sound effects to whatever
 * the slots hold at the moment of the call.
 */
#include "core/core_hooks.h"

#include "engine/engine.h"

#include "core/desktop_opener.h"
#include "core/shared_state.h"
#include "engine/log.h"

namespace game {

// playSound alone stays empty here; the free playSound() reads that as "use the engine's audio".
CoreHooks::CoreHooks() {
  CoreHooks& h = *this;
  h.reloadLanguageSprites = [] {};
  h.initDailySave = [] {};
  h.refreshQuestsForAccount = [] {};
  h.setFbFlag = [](int) {};
  h.markOldGiftPlayer = [] {};
  h.evaluateSpenderGroup = [] {};
  h.setAdPauseType = [](int) {};
  h.sevenDayCheck = [] {};
  h.initMeanings = [] {};
  h.gaevent = [](const std::string& text) {
    if (SharedState::state().testMode) eng::log::info("stats", "[Gaevent] " + text);
  };
  h.openUrl = DesktopOpener::open;
  h.captureScreenshot = [](const std::string&) {};
  h.savePicture = [](const eng::Node&, int, int, const std::string& path) {
    eng::log::warn("state", "this build cannot draw pictures; nothing saved to " + path);
    return false;
  };
}

void gaevent(const std::string& text) {
  // Calling an empty std::function throws, hence the test first.
  if (auto& fn = coreHooks().gaevent) fn(text);
}

void playSound(int n) {
  if (auto& fn = coreHooks().playSound) {
    fn(n);
    return;
  }
  // With no engine the effect is silently dropped.
  if (auto* e = eng::Engine::get()) e->audio().playEffect(n);
}

}  // namespace game
