#include "shell/splash.h"

#include <algorithm>
#include <clocale>
#include <locale>
#include <string>

#include "board/board_screen_fit.h"
#include "config/config_loader.h"
#include "config/strategy_values.h"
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

Splash::~Splash() {
  if (single_ == this) single_ = nullptr;
}

bool Splash::below(float cap) const { return process < cap - kCapTolerance; }

float Splash::shown() const {
  if (auto bar = progressBar.lock(); bar && bar->image) return bar->image->fillAmount;
  return std::clamp(process, 0.f, 1.f);
}

void Splash::show(float value) {
  if (auto bar = progressBar.lock()) {
    if (!bar->image) bar->setImage("Sprites/progress_fill");
    bar->image->fillAmount = std::clamp(value, 0.f, 1.f);
  }
}

void Splash::awake() {
  single_ = this;
  // Numbers and dates are written and read the same way whatever the device's locale.
  std::locale::global(std::locale::classic());
  std::setlocale(LC_ALL, "C");
  if (auto* e = eng::Engine::get()) e->targetFps = 60;
}

void Splash::start() {
  InitFirebase();
  StoredState::Start();
  plat::Prefs::shared().flush();
  if (auto* e = eng::Engine::get()) async = e->scenes().loadAsync(kStartScene, false);
  show(process);
  startRoutine(SliderMove());
  startRoutine(InitAnim());
  startRoutine(Init());
  startRoutine(LogoIntro());
}

void Splash::onDestroy() {
  if (single_ == this) single_ = nullptr;
}

void Splash::InitFirebase() {
  // Without an analytics layer there is nothing to check.
  auto& check = startHooks().analyticsDependencies;
  if (!check) return;
  const std::string status = check();
  app = status == "Available";
  if (!app) eng::log::warn(plat::text::format("Could not resolve all Firebase dependencies: {0}", status));
}

void Splash::SetUpdateConfig(std::string_view json) {
  if (ConfigLoader::SetUpdateConfig(json, "the configuration fetch")) isUpdateFinish = true;
}

eng::Routine Splash::SliderMove() {
  while (below(kCreepCap) && !isUpdateFinish) {
    process += kCreepStep;
    show(process);
    co_await eng::wait(kCreepInterval);
  }
}

eng::Routine Splash::InitAnim() {
  co_await eng::wait(0.01f);
  GiftBoxAnimation::loadFrames();
}

eng::Routine Splash::LogoIntro() {
  // The frames are spread over a fixed time so the logo is complete before the bar is full.
  LogoAnimation::loadFrames();
  const auto& frames = LogoAnimation::loImgs;
  if (frames.empty()) co_return;
  auto* e = eng::Engine::get();
  const double begin = e ? e->timePrecise() : 0.0;
  std::size_t shownFrame = frames.size();
  for (;;) {
    const double t = e ? e->timePrecise() - begin : kLogoIntroTime;
    const auto i = std::min(frames.size() - 1, static_cast<std::size_t>(t / kLogoIntroTime * frames.size()));
    if (i != shownFrame)
      if (auto l = logo.lock()) l->setImage(frames[i]).preserveAspect = true;
    shownFrame = i;
    if (i + 1 == frames.size()) co_return;
    co_await eng::nextFrame();
  }
}

eng::Routine Splash::UpdateApp() {
  if (remoteFetch) {
    co_await remoteFetch(*this);
    co_return;
  }
  // No server fetch yet: the document packaged with the game. A document installed earlier in
  // this run (the document never changes within a run) counts as applied.
  if (StrategyValues::current().hasDocument()) isUpdateFinish = true;
  else if (ConfigLoader::loadPackagedDefault()) isUpdateFinish = true;
}

void Splash::prepareLevelData() {
  // An applied document extends the English levels and, through its set-up hook, reads the
  // level data; otherwise both happen here with the built-in values.
  if (!isUpdateFinish) LevelData::extendEnglishLevels(0);
  if (!isUpdateFinish || !StrategyValues::readLevelData) LevelData::init();
  plat::Prefs::shared().flush();
}

eng::Routine Splash::Init() {
  StrategyValues::current();
  co_await UpdateApp();
  prepareLevelData();

  if (auto bg = BG.lock()) BoardScreenFit::state().canvasSize = bg->size;

  while (below(kCreepCap)) {
    process += kRunStep;
    show(process);
    co_await eng::wait(kRunInterval);
  }
  while (below(1.f) && isUpdateFinish) {
    process += kFinishStep;
    show(process);
    co_await eng::wait(kFinishInterval);
  }
  process = std::max(process, 1.f);
  show(1.f);
  co_await eng::endOfFrame();
  if (async) async->allowActivation = true;
}

}  // namespace game
