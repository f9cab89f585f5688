#include "shell/start_screen.h"

#include <algorithm>
#include <string>

#include "assets/sound_player.h"
#include "core/game_helpers.h"
#include "core/pack_catalog.h"
#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "progress/word_tree.h"
#include "ui/template_store.h"
#include "shell/start_hooks.h"
#include "ui/popup.h"

namespace game {

namespace {

plat::Prefs& prefs() { return plat::Prefs::shared(); }

std::string localized(const std::string& key) {
  if (auto* e = eng::Engine::get()) return e->strings().GetStringByKey(key, key);
  return key;
}

bool dailyAvailable() {
  return prefs().HasKey(SharedState::DAILYDATE) && SharedState::languenow == 0 && SharedState::DailyGame();
}

void setActive(const eng::NodeRef& r, bool on) {
  if (auto n = r.lock()) n->setActive(on);
}

}  // namespace

StartScreen::~StartScreen() {
  if (single_ == this) single_ = nullptr;
}

void StartScreen::awake() {
  single_ = this;
  if (auto m = zhepanl.lock()) SharedState::setZhepanl(m.get());
  SharedState::guan = -1;
}

void StartScreen::start() {
  if (auto* e = eng::Engine::get()) async = e->scenes().loadAsync(kGameScene, false);

  if (SharedState::usefadeShowInStartSecne) {
    startRoutine(titleshow());
    if (auto p = specialLiziPs.lock()) playParticles(p.get(), true);
  } else {
    SharedState::usefadeShowInStartSecne = true;
    startRoutine(fakerSplashAni());
  }

  languageSub_ = eng::Subscription<>(SharedState::changeEvent, [this] { languageChange(); });
  discountSub_ = eng::Subscription<>(startHooks().discountBack, [this] { Discount_backevent(); });
  maskSub_ = eng::Subscription<bool>(SharedState::zhepanlEvent, [this](bool f) { zhenpset(f); });
  dailySub_ = eng::Subscription<>(SharedState::dailyStateEvent, [this] { ShareClass_dailyStateEvent(); });

  languageChange();
  startupPopups();
}

bool StartScreen::startupPopups() {
  // The daily-challenge check of languageChange() may already have opened its introduction;
  // stacking another popup on it would close both at once and lose the introduction.
  if (Popup::ishaveNowPopup()) return true;
  const auto& h = startHooks();
  for (const auto* check : {&h.forcedUpdate, &h.giftDay, &h.newLevelsNotice, &h.dailyChallengeCheck,
                            &h.allLevelsNotice, &h.levelSpecial})
    if (askHook(*check)) return true;
  return askHook(h.hintDiscount);
}

void StartScreen::update(float) {
  auto* e = eng::Engine::get();
  if (!e || !e->input().backPressed()) return;
  if (auto d = daCanvas.lock(); d && d->activeInHierarchy()) return;
  if (askHook(startHooks().adCoversScreen)) return;
  if (!Popup::routeBackKey()) Popup::CreatPrefabsForName("quit", 0, true);
}

void StartScreen::onPause(bool paused) {
  if (paused) return;
  const auto& h = startHooks();
  if (h.adPauseType && h.adPauseType() == 1) return;
  askHook(h.hintDiscount);
}

void StartScreen::onDestroy() {
  languageSub_.reset();
  discountSub_.reset();
  maskSub_.reset();
  dailySub_.reset();
  if (single_ == this) single_ = nullptr;
}

// --- listeners ---

void StartScreen::languageChange() {
  if (auto t = treeText.lock()) t->setText(localized("word tree"));
  if (auto t = levelText.lock()) {
    const long long stored = prefs().GetInt(SharedState::NOWL());
    const int level = static_cast<int>(std::clamp<long long>(stored + 1, 1, std::max(1, SharedState::Guannum())));
    t->setText(localized("Level") + " " + std::to_string(level));
  }
  SunumRefresh();
  askHook(startHooks().dailyChallengeCheck);
  ShareClass_dailyStateEvent();
  setActive(Taskbtn, SharedState::languenow == 0);
  if (dailyAvailable() && firstshowDcbtn)
    if (auto d = dailyBtn.lock()) {
      d->setActive(true);
      d->scale = {1, 1};
    }
  firstshowDcbtn = true;
}

void StartScreen::ShareClass_dailyStateEvent() {
  auto d = dailybtnobj.lock();
  if (!d) return;
  const bool shown = dailyAvailable();
  d->setActive(shown);
  if (!shown) return;
  if (eng::Node* ying = d->find("ying")) ying->setActive(askHook(startHooks().dailyMonthReward));
}

void StartScreen::SunumRefresh() {
  WordTree::refreshModel();
  const bool max = WordTree::GetGrownum() == WordTree::kStages;
  if (auto t = sujdText.lock())
    t->setText(max ? std::string("MAX") : plat::text::format("{0}/{1}", WordTree::lnum(), WordTree::lznum()));
  setActive(sumax, max);
  if (auto f = sujdFill.lock(); f && f->image) {
    const int span = WordTree::lznum();
    f->image->fillAmount = max || span <= 0 ? 1.f : std::clamp(static_cast<float>(WordTree::lnum()) / span, 0.f, 1.f);
  }
  if (auto s = su.lock()) s->setImage(WordTree::Growsprite()).preserveAspect = true;
}

void StartScreen::zhenpset(bool flag) {
  auto holder = lizi.lock();
  if (!holder) return;
  holder->setActive(!flag);
  if (!flag)
    if (auto p = liziPs.lock()) playParticles(p.get(), false);
}

void StartScreen::Discount_backevent() {
  if (askHook(startHooks().updatePrompt)) return;
  if (auto& guide = startHooks().weekendGuide) guide();
}

// --- buttons ---

void StartScreen::slideOut(std::function<void()> then) {
  for (std::size_t i = 0; i < animRt.size(); ++i)
    if (auto n = animRt[i].lock()) eng::tween::moveX(n.get(), kHiddenX[i], kSlideTime);
  eng::tween::delayedCall(node(), kSlideTime, std::move(then));
}

void StartScreen::EntrancesAnim() {
  for (std::size_t i = 0; i < animRt.size(); ++i)
    if (auto n = animRt[i].lock()) eng::tween::moveX(n.get(), kShownX[i], kSlideTime);
}

void StartScreen::play() {
  if (leaving_) return;
  leaving_ = true;
  slideOut([this] { afterPlaySlide(); });
}

void StartScreen::afterPlaySlide() {
  if (useLoadingImg) {
    setActive(loadingImg, true);
    setActive(liziPs, false);
    setActive(specialLiziPs, false);
  }
  PackCatalog::read();
  if (GameHelpers::instance().everyLevelPlayed()) {
    auto* e = eng::Engine::get();
    if (e && e->scenes().hasScene(kPackScene)) {
      TemplateStore::loadScene(kPackScene);
    } else {
      eng::log::warn(std::string("every level is played, but the pack list \"") + kPackScene +
                     "\" is not there; staying on the start screen");
      restore();
    }
    return;
  }
  if (!useLoadingImg) {
    if (!allowGame()) restore();
    return;
  }
  useLoadingImg = false;
  startRoutine(AsyncTrue());
}

bool StartScreen::allowGame() {
  if (!async || async->done) {
    eng::log::warn(std::string("the board scene \"") + kGameScene + "\" is not loading; staying on the start screen");
    return false;
  }
  async->allowActivation = true;
  return true;
}

void StartScreen::restore() {
  leaving_ = false;
  setActive(loadingImg, false);
  setActive(DailyloadingImg, false);
  setActive(liziPs, true);
  setActive(specialLiziPs, true);
  EntrancesAnim();
}

eng::Routine StartScreen::AsyncTrue() {
  co_await eng::wait(1.f);
  if (!allowGame()) restore();
}

void StartScreen::playNewLevel() {
  prefs().SetInt(SharedState::NOWL(), prefs().GetInt("BeforeExtandMaxEnglishLevels_5_3"));
  play();
}

void StartScreen::setbtn() {
  SoundPlayer::playEffect(0);
  Popup::CreatPrefabsForName("Setting", 0, true);
}

void StartScreen::testS() { SoundPlayer::testSound(); }

void StartScreen::DailyPlayBtn() {
  if (askHook(startHooks().dailyTodayComplete)) {
    closedailyCanvasTest();
    return;
  }
  SoundPlayer::playEffect(0);
  if (leaving_) return;
  leaving_ = true;
  SharedState::isDayGame = true;
  if (!useLoadingImg) {
    if (!allowGame()) {
      SharedState::isDayGame = false;
      restore();
    }
    return;
  }
  if (auto cover = DailyloadingImg.lock()) {
    cover->setActive(true);
    cover->setAsLastSibling();
  }
  useLoadingImg = false;
  startRoutine(AsyncTrue());
}

void StartScreen::dailyCanvasTest() {
  SoundPlayer::playEffect(0);
  slideOut([this] {
    auto canvas = daCanvas.lock();
    if (canvas && canvas->parent())
      for (const char* name : {"kalendar", "Reward"})
        if (eng::Node* panel = canvas->parent()->find(name)) panel->setActive(true);
    setActive(daCanvas, true);
    setActive(daContro, true);
    if (auto m = Dailyzhepanl.lock()) SharedState::setZhepanl(m.get());
    setActive(startCancvas, false);
  });
}

void StartScreen::closedailyCanvasTest() {
  SoundPlayer::playEffect(0);
  TemplateStore::loadScene(kSceneName);
}

// --- entrance animations ---

void StartScreen::titlePulse() {
  auto t = title.lock();
  if (!t) return;
  auto s = eng::tween::sequence(t.get());
  s.append(eng::tween::scaleTo(t.get(), 1.1f, 0.3f));
  s.append(eng::tween::scaleTo(t.get(), 1.f, 0.3f));
}

eng::Routine StartScreen::fakerSplashAni() {
  co_await eng::wait(0.25f);
  if (auto t = title.lock()) {
    eng::tween::scaleTo(t.get(), 0.9f, 0.5f);
    eng::tween::moveY(t.get(), kTitleY, 0.5f);
  }
  co_await eng::wait(0.5f);
  startRoutine(treeshow());
  titlePulse();
}

eng::Routine StartScreen::titleshow() {
  if (auto t = title.lock()) t->position = {0, kTitleY};
  co_await eng::nextFrame();
  startRoutine(treeshow());
  titlePulse();
}

eng::Routine StartScreen::treeshow() {
  co_await eng::wait(0.2f);
  startRoutine(playBtnshow());
  if (auto t = tree.lock()) {
    const eng::NodeRef ps = liziPs;
    eng::tween::scaleTo(t.get(), 1.f, 0.6f).ease(eng::Ease::OutBack).onComplete([ps] {
      if (auto p = ps.lock()) playParticles(p.get(), false);
    });
  }
}

eng::Routine StartScreen::playBtnshow() {
  co_await eng::wait(0.2f);
  if (auto d = dailyBtn.lock(); d && d->activeInHierarchy()) startRoutine(dailyBtnshow());
  if (auto p = playBtn.lock())
    eng::tween::scaleTo(p.get(), 1.f, 0.6f).ease(eng::Ease::OutBack).onComplete([ref = node()->ref()] {
      if (auto n = ref.lock())
        if (auto* screen = n->getBehaviour<StartScreen>()) screen->EntrancesAnim();
    });
  else
    EntrancesAnim();
}

eng::Routine StartScreen::dailyBtnshow() {
  co_await eng::wait(0.2f);
  if (auto d = dailyBtn.lock()) eng::tween::scaleTo(d.get(), 1.f, 0.6f).ease(eng::Ease::OutBack);
}

void StartScreen::playParticles(eng::Node* n, bool special) {
  if (!n->particles) n->particles.emplace();
  n->setActive(true);
  const unsigned seed = special ? 7u : 3u;
  if (special)
    n->particles->burst(36, 700, 1.4f, 34, eng::Color{1.f, 0.824f, 0.247f, 1}, seed);
  else
    n->particles->burst(24, 450, 1.1f, 26, eng::Color{0.494f, 0.859f, 0.431f, 1}, seed);
}

}  // namespace game
