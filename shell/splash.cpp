#include "shell/splash.h"

#include <algorithm>
#include <clocale>
#include <locale>
#include <string>

#include "config/config_loader.h"
#include "config/remote_config.h"
#include "config/strategy_values.h"
#include "core/shared_state.h"
#include "core/stored_state.h"
#include "core/level_data.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "shell/start_hooks.h"
#include "shell/gift_box_animation.h"
#include "shell/logo_animation.h"

namespace game {

namespace {
// Float steps of 0.01 do not add up to exactly 0.6; a bar this close to a cap counts as there.
constexpr float kCapTolerance = 1e-4f;
}  // namespace

bool Splash::below(float cap) const { return progress < cap - kCapTolerance; }

float Splash::shown() const {
  if (auto bar = progressBar.lock(); bar && bar->image) return bar->image->fillAmount;
  return std::clamp(progress, 0.f, 1.f);
}

void Splash::showProgress(float value) {
  if (auto bar = progressBar.lock()) {
    if (!bar->image) bar->setImage("Sprites/progress_fill");
    bar->image->fillAmount = std::clamp(value, 0.f, 1.f);
  }
}

void Splash::awake() {
  makeCurrent();
  // Numbers and dates are written and read the same way whatever the device's locale.
  std::locale::global(std::locale::classic());
  std::setlocale(LC_ALL, "C");
  if (auto* engine = eng::Engine::get()) engine->targetFps = 60;
}

void Splash::showLoadingText() {
  auto label = loadingLabel.lock();
  if (!label || !label->text) return;
  auto* engine = eng::Engine::get();
  const std::string word = engine ? engine->strings().GetStringByKey("Loading", "Loading") : std::string("Loading");
  label->text->text = word + " ...";
}

void Splash::start() {
  checkAnalytics();
  StoredState::start();
  // The scene was built before the stored language was read; the label follows it now, in the
  // stored language's strings (the level data, which settles the language for the game, is
  // read only after the configuration, which may take up to its time-out).
  if (auto* engine = eng::Engine::get())
    engine->strings().select(SharedState::kLanguageNames[static_cast<std::size_t>(SharedState::storedLanguage())],
                             engine->resources());
  showLoadingText();
  plat::Prefs::shared().flush();
  if (auto* engine = eng::Engine::get()) startScreenLoad = engine->scenes().loadAsync(kStartScene, false);
  showProgress(progress);
  startRoutine(creepWhilePending());
  startRoutine(preloadGiftBox());
  startRoutine(prepareAndFill());
  startRoutine(playLogoIntro());
}

void Splash::onDestroy() { releaseCurrent(); }

void Splash::checkAnalytics() {
  // Without an analytics layer there is nothing to check.
  auto& check = startHooks().analyticsDependencies;
  if (!check) return;
  const std::string status = check();
  analyticsAvailable = status == "Available";
  if (!analyticsAvailable)
    eng::log::warn("splash", plat::text::format("Could not resolve all Firebase dependencies: {0}", status));
}

void Splash::applyConfig(std::string_view json) {
  if (ConfigLoader::installText(json, "the configuration fetch")) documentApplied = true;
}

eng::Routine Splash::creepWhilePending() {
  while (below(kCreepCap) && !documentApplied) {
    progress += kCreepStep;
    showProgress(progress);
    co_await eng::wait(kCreepInterval);
  }
}

eng::Routine Splash::preloadGiftBox() {
  co_await eng::wait(0.01f);
  GiftBoxAnimation::loadFrames();
}

eng::Routine Splash::playLogoIntro() {
  // The frames are spread over a fixed time so the logo is complete before the bar is full.
  LogoAnimation::loadFrames();
  const auto& frames = LogoAnimation::frames().sprites;
  if (frames.empty()) co_return;
  auto* engine = eng::Engine::get();
  const double begin = engine ? engine->timePrecise() : 0.0;
  std::size_t shownFrame = frames.size();
  for (;;) {
    const double elapsed = engine ? engine->timePrecise() - begin : kLogoIntroTime;
    const auto frame =
        std::min(frames.size() - 1, static_cast<std::size_t>(elapsed / kLogoIntroTime * frames.size()));
    if (frame != shownFrame)
      if (auto logoNode = logo.lock()) logoNode->setImage(frames[frame]).preserveAspect = true;
    shownFrame = frame;
    if (frame + 1 == frames.size()) co_return;
    co_await eng::nextFrame();
  }
}

eng::Routine Splash::fetchConfig() {
  if (auto& remoteFetch = startHooks().remoteFetch) {
    co_await remoteFetch(*this);
    co_return;
  }
  // A document installed earlier in this run counts as applied: the document never changes
  // within a run.
  if (StrategyValues::current().hasDocument()) {
    documentApplied = true;
    co_return;
  }
  // The server (on a worker thread, polled each frame, at most the time-out), then the cache,
  // then the packaged default.
  co_await RemoteConfig::run(configOutcome);
  documentApplied = StrategyValues::current().hasDocument();
  eng::log::info("config", std::string("configuration in use: ") + RemoteConfig::sourceName(configOutcome.source));
}

void Splash::prepareLevelData() {
  // An applied document extends the English levels and, through its set-up hook, reads the
  // level data; otherwise both happen here with the built-in values.
  if (!documentApplied) LevelData::extendEnglishLevels(0);
  if (!documentApplied || !StrategyValues::state().readLevelData) LevelData::init();
  plat::Prefs::shared().flush();
}

eng::Routine Splash::prepareAndFill() {
  StrategyValues::current();
  co_await fetchConfig();
  prepareLevelData();
  showLoadingText();  // reading the level data may settle the language

  while (below(kCreepCap)) {
    progress += kRunStep;
    showProgress(progress);
    co_await eng::wait(kRunInterval);
  }
  while (below(1.f) && documentApplied) {
    progress += kFinishStep;
    showProgress(progress);
    co_await eng::wait(kFinishInterval);
  }
  progress = std::max(progress, 1.f);
  showProgress(1.f);
  co_await eng::endOfFrame();
  if (startScreenLoad) startScreenLoad->allowActivation = true;
}

}  // namespace game
