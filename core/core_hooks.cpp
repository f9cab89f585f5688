#include "core/core_hooks.h"

#include "engine/engine.h"

#include <spawn.h>
#include <sys/wait.h>

#include "core/shared_state.h"
#include "engine/log.h"

extern char** environ;

namespace game {

namespace {

bool allowedScheme(const std::string& url) {
  for (const char* s : {"http://", "https://", "mailto:"})
    if (url.rfind(s, 0) == 0) return true;
  return false;
}

bool spawnOpener(const std::string& url) {
  if (!allowedScheme(url)) {
    eng::log::warn("state", "refusing to open a link that is not http, https or mailto");
    return false;
  }
  std::string prog = "xdg-open";
  std::vector<char*> argv{prog.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    eng::log::warn("state", "could not start the desktop opener (xdg-open)");
    return false;
  }
  // The opener forks its handler and exits quickly; reap it without blocking the game.
  int status = 0;
  waitpid(pid, &status, WNOHANG);
  return true;
}

}  // namespace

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
  h.openUrl = spawnOpener;
  h.captureScreenshot = [](const std::string&) {};
}

void gaevent(const std::string& text) {
  if (auto& fn = coreHooks().gaevent) fn(text);
}

void playSound(int n) {
  if (auto& fn = coreHooks().playSound) {
    fn(n);
    return;
  }
  if (auto* e = eng::Engine::get()) e->audio().playEffect(n);
}

}  // namespace game
