/*
 * Runs the start screen: it begins loading the board scene in the background, plays the entrance
 * animation, and keeps the level, word-tree and daily widgets in step with shared events. Play and
 * daily presses set leaving_, may put up a cover image, and end in allowGame(), which releases the
 * waiting scene. When that fails, restore() brings the screen back for another try. Nodes are held
 * through weak references and locked at each use, so a widget that is gone is skipped.
 */
#include "shell/theme_start.h"

#include <algorithm>
#include <string>

#include "assets/play_sound.h"
#include "core/generalfunction.h"
#include "core/read_chapter.h"
#include "core/share_class.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "progress/suye.h"
#include "shell/pre_loading.h"
#include "shell/start_hooks.h"
#include "shell/tanchuang.h"

namespace game {

namespace {

plat::Prefs& prefs() { return plat::Prefs::shared(); }

// Without an engine the key itself is returned, so a label still shows some text.
std::string localized(const std::string& key) {
  if (auto* e = eng::Engine::get()) return e->strings().GetStringByKey(key, key);
  return key;
}

// The checks run left to right, so DailyGame() is not asked until a daily date is stored and
// languenow is 0.
bool dailyAvailable() {
  return prefs().HasKey(ShareClass::DAILYDATE) && ShareClass::languenow == 0 && ShareClass::DailyGame();
}

void setActive(const eng::NodeRef& r, bool on) {
  if (auto n = r.lock()) n->setActive(on);
}

}  // namespace

Theme_start::~Theme_start() {
  // The comparison matters when a newer screen has already claimed single_ in awake(); clearing it
  // regardless would drop that one.
  if (single_ == this) single_ = nullptr;
}

void Theme_start::awake() {
  single_ = this;
  if (auto m = zhepanl.lock()) ShareClass::setZhepanl(m.get());
  ShareClass::guan = -1;
}

void Theme_start::start() {
  // Requested this early so that loading overlaps the animations; allowGame() later sets
  // allowActivation on this handle.
  if (auto* e = eng::Engine::get()) async = e->scenes().loadAsync(kGameScene, false);

  // The flag starts the long splash once and is then set, so later visits take the short
  // titleshow() route.
  if (ShareClass::usefadeShowInStartSecne) {
    startRoutine(titleshow());
    if (auto p = specialLiziPs.lock()) playParticles(p.get(), true);
  } else {
    ShareClass::usefadeShowInStartSecne = true;
    startRoutine(fakerSplashAni());
  }

  languageSub_ = eng::Subscription<>(ShareClass::changeEvent, [this] { languageChange(); });
  discountSub_ = eng::Subscription<>(startHooks().discountBack, [this] { Discount_backevent(); });
  maskSub_ = eng::Subscription<bool>(ShareClass::zhepanlEvent, [this](bool f) { zhenpset(f); });
  dailySub_ = eng::Subscription<>(ShareClass::dailyStateEvent, [this] { ShareClass_dailyStateEvent(); });

  // The subscriptions report changes, so the first fill is done by hand. It must precede
  // startupPopups(), which checks whether this call has already opened a popup.
  languageChange();
  startupPopups();
}

bool Theme_start::startupPopups() {
  // The daily-challenge check of languageChange() may already have opened its introduction;
  // stacking another popup on it would close both at once and lose the introduction.
  if (tanchuang::ishaveNowPopup()) return true;
  // The list order is the priority: if giftDay returns true, newLevelsNotice and everything after
  // it, hintDiscount included, are not asked.
  const auto& h = startHooks();
  for (const auto* check : {&h.forcedUpdate, &h.giftDay, &h.newLevelsNotice, &h.dailyChallengeCheck,
                            &h.allLevelsNotice, &h.levelSpecial})
    if (askHook(*check)) return true;
  return askHook(h.hintDiscount);
}

void Theme_start::update(float) {
  auto* e = eng::Engine::get();
  if (!e || !e->input().backPressed()) return;
  // A visible daCanvas or a covering ad keeps the key from reaching the popups; the quit popup
  // opens when no popup took the press.
  if (auto d = daCanvas.lock(); d && d->activeInHierarchy()) return;
  if (askHook(startHooks().adCoversScreen)) return;
  if (!tanchuang::routeBackKey()) tanchuang::CreatPrefabsForName("quit", 0, true);
}

void Theme_start::onPause(bool paused) {
  if (paused) return;
  const auto& h = startHooks();
  // The hook may be unset, so it is tested before the call. A pause of type 1 brings no discount
  // hint on return.
  if (h.adPauseType && h.adPauseType() == 1) return;
  askHook(h.hintDiscount);
}

void Theme_start::onDestroy() {
  // The callbacks capture this, so they are dropped before the object goes away.
  languageSub_.reset();
  discountSub_.reset();
  maskSub_.reset();
  dailySub_.reset();
  if (single_ == this) single_ = nullptr;
}

// --- listeners ---

void Theme_start::languageChange() {
  if (auto t = treeText.lock()) t->setText(localized("word tree"));
  if (auto t = levelText.lock()) {
    // The stored value is one below the level shown: 4 reads as level 5, and 100 with 100 levels
    // stays at 100. The sum is done in long long so the largest int cannot overflow, and max(1,
    // ...) keeps the clamp's upper bound from falling below its lower one.
    const long long stored = prefs().GetInt(ShareClass::NOWL());
    const int level = static_cast<int>(std::clamp<long long>(stored + 1, 1, std::max(1, ShareClass::Guannum())));
    t->setText(localized("Level") + " " + std::to_string(level));
  }
  SunumRefresh();
  askHook(startHooks().dailyChallengeCheck);
  ShareClass_dailyStateEvent();
  setActive(Taskbtn, ShareClass::languenow == 0);
  // On passes after the first, the scale is set directly, because playBtnshow() does not animate a
  // daily button that was inactive when it ran.
  if (dailyAvailable() && firstshowDcbtn)
    if (auto d = dailyBtn.lock()) {
      d->setActive(true);
      d->scale = {1, 1};
    }
  firstshowDcbtn = true;
}

void Theme_start::ShareClass_dailyStateEvent() {
  auto d = dailybtnobj.lock();
  if (!d) return;
  const bool shown = dailyAvailable();
  d->setActive(shown);
  if (!shown) return;
  if (eng::Node* ying = d->find("ying")) ying->setActive(askHook(startHooks().dailyMonthReward));
}

void Theme_start::SunumRefresh() {
  // The model is refreshed first, as all the values below are read from it.
  suye::refreshModel();
  const bool max = suye::GetGrownum() == suye::kStages;
  if (auto t = sujdText.lock())
    t->setText(max ? std::string("MAX") : plat::text::format("{0}/{1}", suye::lnum(), suye::lznum()));
  setActive(sumax, max);
  if (auto f = sujdFill.lock(); f && f->image) {
    // A stage with lnum 3 and lznum 12 fills 0.25. A span of zero or less counts as full, which
    // also avoids the division.
    const int span = suye::lznum();
    f->image->fillAmount = max || span <= 0 ? 1.f : std::clamp(static_cast<float>(suye::lnum()) / span, 0.f, 1.f);
  }
  if (auto s = su.lock()) s->setImage(suye::Growsprite()).preserveAspect = true;
}

void Theme_start::zhenpset(bool flag) {
  auto holder = lizi.lock();
  if (!holder) return;
  holder->setActive(!flag);
  if (!flag)
    if (auto p = liziPs.lock()) playParticles(p.get(), false);
}

void Theme_start::Discount_backevent() {
  // An update prompt takes precedence, and the weekend guide is then left out.
  if (askHook(startHooks().updatePrompt)) return;
  if (auto& guide = startHooks().weekendGuide) guide();
}

// --- buttons ---

void Theme_start::slideOut(std::function<void()> then) {
  for (std::size_t i = 0; i < animRt.size(); ++i)
    if (auto n = animRt[i].lock()) eng::tween::moveX(n.get(), kHiddenX[i], kSlideTime);
  // The follow-up hangs on a single timer as long as the slides, not on a tween's completion, so
  // it does not depend on which animRt nodes still exist.
  eng::tween::delayedCall(node(), kSlideTime, std::move(then));
}

void Theme_start::EntrancesAnim() {
  for (std::size_t i = 0; i < animRt.size(); ++i)
    if (auto n = animRt[i].lock()) eng::tween::moveX(n.get(), kShownX[i], kSlideTime);
}

void Theme_start::play() {
  // DailyPlayBtn() shares this guard, so a second press during the slide starts nothing; restore()
  // clears it.
  if (leaving_) return;
  leaving_ = true;
  slideOut([this] { afterPlaySlide(); });
}

void Theme_start::afterPlaySlide() {
  if (useLoadingImg) {
    setActive(loadingImg, true);
    setActive(liziPs, false);
    setActive(specialLiziPs, false);
  }
  ReadChapter::read();
  if (Generalfunction::instance().isfinishPlay()) {
    auto* e = eng::Engine::get();
    if (e && e->scenes().hasScene(kPackScene)) {
      PreLoading::loadScene(kPackScene);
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
  // Cleared before the wait, so a retry after restore() skips the cover and calls allowGame()
  // directly.
  useLoadingImg = false;
  startRoutine(AsyncTrue());
}

// Returns false when there is no load or it has already completed; callers then have to call
// restore().
bool Theme_start::allowGame() {
  if (!async || async->done) {
    eng::log::warn(std::string("the board scene \"") + kGameScene + "\" is not loading; staying on the start screen");
    return false;
  }
  async->allowActivation = true;
  return true;
}

// Undoes both the play and the daily route, so it hides both covers whichever was shown.
void Theme_start::restore() {
  leaving_ = false;
  setActive(loadingImg, false);
  setActive(DailyloadingImg, false);
  setActive(liziPs, true);
  setActive(specialLiziPs, true);
  EntrancesAnim();
}

eng::Routine Theme_start::AsyncTrue() {
  co_await eng::wait(1.f);
  if (!allowGame()) restore();
}

void Theme_start::playNewLevel() {
  prefs().SetInt(ShareClass::NOWL(), prefs().GetInt("BeforeExtandMaxEnglishLevels_5_3"));
  play();
}

void Theme_start::setbtn() {
  PlaySound::playsound(0);
  tanchuang::CreatPrefabsForName("Setting", 0, true);
}

void Theme_start::testS() { PlaySound::testSound(); }

void Theme_start::DailyPlayBtn() {
  if (askHook(startHooks().dailyTodayComplete)) {
    closedailyCanvasTest();
    return;
  }
  PlaySound::playsound(0);
  if (leaving_) return;
  leaving_ = true;
  // Set before allowGame(), since releasing the scene may bring up the board.
  ShareClass::isDayGame = true;
  if (!useLoadingImg) {
    if (!allowGame()) {
      // Taken back so that a later ordinary play is not marked as a daily game.
      ShareClass::isDayGame = false;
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

void Theme_start::dailyCanvasTest() {
  PlaySound::playsound(0);
  slideOut([this] {
    auto canvas = daCanvas.lock();
    // The two panels are looked up under the canvas's parent, not under the canvas itself.
    if (canvas && canvas->parent())
      for (const char* name : {"kalendar", "Reward"})
        if (eng::Node* panel = canvas->parent()->find(name)) panel->setActive(true);
    setActive(daCanvas, true);
    setActive(daContro, true);
    if (auto m = Dailyzhepanl.lock()) ShareClass::setZhepanl(m.get());
    setActive(startCancvas, false);
  });
}

// Leaves by loading a scene, so the switches made in dailyCanvasTest() are not reversed one by
// one.
void Theme_start::closedailyCanvasTest() {
  PlaySound::playsound(0);
  PreLoading::loadScene(kSceneName);
}

// --- entrance animations ---

void Theme_start::titlePulse() {
  auto t = title.lock();
  if (!t) return;
  auto s = eng::tween::sequence(t.get());
  s.append(eng::tween::scaleTo(t.get(), 1.1f, 0.3f));
  s.append(eng::tween::scaleTo(t.get(), 1.f, 0.3f));
}

eng::Routine Theme_start::fakerSplashAni() {
  co_await eng::wait(0.25f);
  if (auto t = title.lock()) {
    eng::tween::scaleTo(t.get(), 0.9f, 0.5f);
    eng::tween::moveY(t.get(), kTitleY, 0.5f);
  }
  // Matches the two 0.5 s title tweens above; a shorter wait would let titlePulse() scale the
  // title while it is still shrinking.
  co_await eng::wait(0.5f);
  startRoutine(treeshow());
  titlePulse();
}

eng::Routine Theme_start::titleshow() {
  if (auto t = title.lock()) t->position = {0, kTitleY};
  co_await eng::nextFrame();
  startRoutine(treeshow());
  titlePulse();
}

eng::Routine Theme_start::treeshow() {
  co_await eng::wait(0.2f);
  // Started before the tree is looked up, so the play button appears even without a tree. Its own
  // 0.2 s wait makes it follow while the tree is still growing.
  startRoutine(playBtnshow());
  if (auto t = tree.lock()) {
    const eng::NodeRef ps = liziPs;
    eng::tween::scaleTo(t.get(), 1.f, 0.6f).ease(eng::Ease::OutBack).onComplete([ps] {
      if (auto p = ps.lock()) playParticles(p.get(), false);
    });
  }
}

eng::Routine Theme_start::playBtnshow() {
  co_await eng::wait(0.2f);
  if (auto d = dailyBtn.lock(); d && d->activeInHierarchy()) startRoutine(dailyBtnshow());
  // The callback finds the screen again through the node's reference, as either may be gone after
  // 0.6 s. With no play button the side widgets slide in at once.
  if (auto p = playBtn.lock())
    eng::tween::scaleTo(p.get(), 1.f, 0.6f).ease(eng::Ease::OutBack).onComplete([ref = node()->ref()] {
      if (auto n = ref.lock())
        if (auto* screen = n->getBehaviour<Theme_start>()) screen->EntrancesAnim();
    });
  else
    EntrancesAnim();
}

eng::Routine Theme_start::dailyBtnshow() {
  co_await eng::wait(0.2f);
  if (auto d = dailyBtn.lock()) eng::tween::scaleTo(d.get(), 1.f, 0.6f).ease(eng::Ease::OutBack);
}

// The node must not be null. Its particle system is created on first use and reused for later
// bursts.
void Theme_start::playParticles(eng::Node* n, bool special) {
  if (!n->particles) n->particles.emplace();
  n->setActive(true);
  const unsigned seed = special ? 7u : 3u;
  if (special)
    n->particles->burst(36, 700, 1.4f, 34, eng::Color{1.f, 0.824f, 0.247f, 1}, seed);
  else
    n->particles->burst(24, 450, 1.1f, 26, eng::Color{0.494f, 0.859f, 0.431f, 1}, seed);
}

}  // namespace game
