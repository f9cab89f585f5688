/*
 * Runs the title menu from waking until the board takes over. start() begins loading the board
 * scene with its activation withheld, then a chain of short routines brings in title, tree, Play
 * button and side elements. play() and playDaily() set leaving_ and release that load through
 * allowGame(); when this fails, restore() makes the screen usable again. Scene objects are weak
 * references locked before use, so a missing one skips its step. What must outlive the screen is
 * kept in the game state.
 */
#include "shell/start_screen.h"

#include <algorithm>
#include <string>

#include "assets/sound_player.h"
#include "core/game_helpers.h"
#include "core/game_state.h"
#include "core/pack_catalog.h"
#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "progress/tree_progress_bar.h"
#include "progress/word_tree.h"
#include "ui/template_store.h"
#include "shell/quit_prompt.h"
#include "shell/settings_popup.h"
#include "shell/start_hooks.h"
#include "ui/popup.h"

namespace game {

namespace {

plat::Prefs& prefs() { return plat::Prefs::shared(); }

std::string localized(const std::string& key) {
  if (auto* engine = eng::Engine::get()) return engine->strings().GetStringByKey(key, key);
  return key;
}

bool dailyAvailable() {
  return prefs().HasKey(keys::kDailyDate) && SharedState::state().language == 0 && SharedState::dailyGame();
}

void setActive(const eng::NodeRef& ref, bool on) {
  if (auto n = ref.lock()) n->setActive(on);
}

}  // namespace

StartScreenState& StartScreen::state() { return gameState<StartScreenState>(); }

void StartScreen::awake() {
  makeCurrent();
  // Also takes dimming back from the calendar's mask, since closeDailyCanvas() leaves the calendar
  // by reloading this scene.
  if (auto screenMask = mask.lock()) SharedState::setDimmingMask(screenMask.get());
  SharedState::state().level = -1;
}

void StartScreen::start() {
  // The false withholds activation until allowGame() permits it. Without an engine boardLoad stays
  // null, which allowGame() answers with false.
  if (auto* engine = eng::Engine::get()) boardLoad = engine->scenes().loadAsync(kGameScene, false);

  if (SharedState::state().startScreenSeen) {
    startRoutine(showTitle());
    if (auto sparkles = sparkleParticles.lock()) playParticles(sparkles.get(), true);
  } else {
    SharedState::state().startScreenSeen = true;
    startRoutine(continueSplash());
  }

  languageSub_ = eng::Subscription<>(SharedState::state().onStateChanged, [this] { onLanguageChange(); });
  discountSub_ = eng::Subscription<>(startHooks().discountBack, [this] { onDiscountClosed(); });
  maskSub_ = eng::Subscription<bool>(SharedState::state().onMaskShown, [this](bool shown) { onMaskShown(shown); });
  dailySub_ = eng::Subscription<>(SharedState::state().onDailyModeChanged, [this] { onDailyStateChange(); });

  // Fills the captions without waiting for a change event. It must precede startupPopups(), which
  // looks for a popup that this call may have opened.
  onLanguageChange();
  startupPopups();
}

bool StartScreen::startupPopups() {
  // The daily-challenge check of onLanguageChange() may already have opened its introduction;
  // stacking another popup on it would close both at once and lose the introduction.
  if (Popup::anyOpen()) return true;
  // The order is the priority: the first check that answers true ends the chain, and the later
  // ones are not asked.
  const auto& hooks = startHooks();
  for (const auto* check : {&hooks.forcedUpdate, &hooks.giftDay, &hooks.sevenDayBox, &hooks.newLevelsNotice, &hooks.dailyChallengeCheck,
                            &hooks.allLevelsNotice, &hooks.levelSpecial})
    if (askHook(*check)) return true;
  // With the discount open, onDiscountClosed() has to wait for the discountBack event; calling it
  // now could stack the update prompt on the discount.
  if (askHook(hooks.hintDiscount)) return true;
  // No discount popup to wait for: what follows its closing comes now.
  onDiscountClosed();
  // onDiscountClosed() returns nothing, so whether it led to a popup is read from the popups
  // themselves.
  return Popup::anyOpen();
}

void StartScreen::update(float) {
  auto* engine = eng::Engine::get();
  if (!engine || !engine->input().backPressed()) return;
  if (auto calendar = dailyCanvas.lock(); calendar && calendar->activeInHierarchy()) return;
  if (askHook(startHooks().adCoversScreen)) return;
  if (!Popup::routeBackKey()) QuitPrompt::open();
}

// Acts only on the return from the background. An empty adPauseType slot does not hold the
// discount back.
void StartScreen::onPause(bool paused) {
  if (paused) return;
  const auto& hooks = startHooks();
  if (hooks.adPauseType && hooks.adPauseType() == 1) return;
  askHook(hooks.hintDiscount);
}

void StartScreen::onDestroy() {
  languageSub_.reset();
  discountSub_.reset();
  maskSub_.reset();
  dailySub_.reset();
  releaseCurrent();
}

// --- listeners ---

void StartScreen::onLanguageChange() {
  if (auto caption = treeCaption.lock()) caption->setText(localized("word tree"));
  if (auto caption = playLabel.lock()) caption->setText(localized("PLAY"));
  if (auto caption = dailyLabel.lock()) caption->setText(localized("Daily Challenge"));
  if (auto label = levelText.lock()) {
    const long long stored = prefs().GetInt(SharedState::currentLevelKey());
    // The stored number counts from zero: 0 shows Level 1, and with 500 levels a stored 500 gives
    // 501 and is held at 500. The inner max keeps the upper bound at 1 or more when the level
    // count is 0, because std::clamp must not get an upper bound below the lower one.
    const int level = static_cast<int>(std::clamp<long long>(stored + 1, 1, std::max(1, SharedState::levelCount())));
    label->setText(localized("Level") + " " + std::to_string(level));
  }
  refreshTreeProgress();
  askHook(startHooks().dailyChallengeCheck);
  onDailyStateChange();
  setActive(taskButton, SharedState::state().language == 0);
  // On the first refresh the flag is still false, which leaves the button to showDailyButton();
  // later refreshes set it to full size directly.
  if (dailyAvailable() && showDailyAtOnce)
    if (auto button = dailyButton.lock()) {
      button->setActive(true);
      button->scale = {1, 1};
    }
  showDailyAtOnce = true;
}

void StartScreen::onDailyStateChange() {
  auto entry = dailyEntry.lock();
  if (!entry) return;
  const bool shown = dailyAvailable();
  entry->setActive(shown);
  if (!shown) return;
  if (eng::Node* badge = entry->find("ying")) badge->setActive(askHook(startHooks().dailyMonthReward));
  // The red dot until the calendar was opened today; "new" before it was ever opened.
  const bool tapped = prefs().HasKey(keys::kDailyButtonTapped);
  // Before the first tap the dot only stands in for a missing "newobj" node. Afterwards a stored 0
  // lights it and any other value hides it.
  eng::Node* fresh = entry->find("newobj");
  if (eng::Node* dot = entry->find("dianobj")) dot->setActive(tapped ? prefs().GetInt(keys::kDailyButtonTapped) == 0 : !fresh);
  if (fresh) fresh->setActive(!tapped);
}

void StartScreen::openCalendar() {
  SoundPlayer::playEffect(0);
  TemplateStore::loadScene(kCalendarScene);
}

void StartScreen::refreshTreeProgress() {
  WordTree::refreshModel();
  const bool fullyGrown = WordTree::currentStage() == WordTree::kStages;
  if (auto text = treeProgressText.lock())
    text->setText(fullyGrown ? std::string("MAX") : plat::text::format("{0}/{1}", WordTree::leavesInStage(), WordTree::stageSpan()));
  setActive(treeMaxBadge, fullyGrown);
  if (auto fill = treeProgressFill.lock(); fill && fill->image) {
    // 30 leaves in a span of 40 fill 0.75 of the bar. A fully grown tree or a span of 0 counts as
    // full, which also avoids dividing by zero.
    const int span = WordTree::stageSpan();
    fill->image->fillAmount =
        fullyGrown || span <= 0 ? 1.f : std::clamp(static_cast<float>(WordTree::leavesInStage()) / span, 0.f, 1.f);
    // Dark numbers over the green fill, light ones over the empty frame.
    if (auto text = treeProgressText.lock(); text && text->text) {
      // The outline takes the colour meant for the opposite background: at 0.75 the over-frame
      // one, at 0.25 the over-fill one.
      const bool overFill = fill->image->fillAmount >= 0.5f;
      text->color = TreeProgressBar::textColorFor(fill->image->fillAmount);
      const eng::Color other = overFill ? TreeProgressBar::kTextOverFrame : TreeProgressBar::kTextOverFill;
      text->text->outline = eng::Color{other.r, other.g, other.b, 1};
    }
  }
  if (auto image = treeImage.lock()) image->setImage(WordTree::currentSprite()).preserveAspect = true;
}

void StartScreen::onMaskShown(bool shown) {
  auto layer = particleLayer.lock();
  if (!layer) return;
  layer->setActive(!shown);
  if (!shown)
    if (auto leaves = leafParticles.lock()) playParticles(leaves.get(), false);
}

// Reached through the discountBack event, or straight from startupPopups() when no discount
// opened. The guide runs only if the update prompt did not open.
void StartScreen::onDiscountClosed() {
  if (askHook(startHooks().updatePrompt)) return;
  if (auto& guide = startHooks().weekendGuide) guide();
}

// --- buttons ---

void StartScreen::slideOut(std::function<void()> then) {
  for (std::size_t i = 0; i < sideElements.size(); ++i)
    if (auto element = sideElements[i].lock()) eng::tween::moveX(element.get(), kHiddenX[i], kSlideTime);
  // The delay equals the tween time, so the follow-up runs as the elements arrive, even if some of
  // them are missing.
  eng::tween::delayedCall(node(), kSlideTime, std::move(then));
}

void StartScreen::slideIn() {
  for (std::size_t i = 0; i < sideElements.size(); ++i)
    if (auto element = sideElements[i].lock()) eng::tween::moveX(element.get(), kShownX[i], kSlideTime);
}

void StartScreen::play() {
  // Play can be pressed again during the 0.3 s slide; the flag makes that press do nothing. Only
  // restore() clears it.
  if (leaving_) return;
  leaving_ = true;
  slideOut([this] { afterPlaySlide(); });
}

void StartScreen::afterPlaySlide() {
  // A reference into the game state, so clearing it below lasts beyond this screen.
  bool& coverPending = state().loadingCoverPending;
  if (coverPending) {
    setActive(loadingCover, true);
    setActive(leafParticles, false);
    setActive(sparkleParticles, false);
  }
  PackCatalog::read();
  // With every level played the pack list opens instead of the board. This branch returns before
  // the pending flag is cleared, so the cover remains due.
  if (GameHelpers::instance().everyLevelPlayed()) {
    auto* engine = eng::Engine::get();
    if (engine && engine->scenes().hasScene(kPackScene)) {
      TemplateStore::loadScene(kPackScene);
    } else {
      eng::log::warn("start", std::string("every level is played, but the pack list \"") + kPackScene +
                     "\" is not there; staying on the start screen");
      restore();
    }
    return;
  }
  if (!coverPending) {
    if (!allowGame()) restore();
    return;
  }
  coverPending = false;
  startRoutine(allowGameLater());
}

bool StartScreen::allowGame() {
  // A finished load is refused as well, as it has no activation left to release.
  if (!boardLoad || boardLoad->done) {
    eng::log::warn("start", std::string("the board scene \"") + kGameScene +
                                "\" is not loading; staying on the start screen");
    return false;
  }
  boardLoad->allowActivation = true;
  return true;
}

// Serves both play() and playDaily(), so it hides both covers whichever was shown. Clearing
// leaving_ lets the two respond again.
void StartScreen::restore() {
  leaving_ = false;
  setActive(loadingCover, false);
  setActive(dailyLoadingCover, false);
  setActive(leafParticles, true);
  setActive(sparkleParticles, true);
  slideIn();
}

eng::Routine StartScreen::allowGameLater() {
  co_await eng::wait(1.f);
  if (!allowGame()) restore();
}

void StartScreen::playNewLevel() {
  // Because the stored number counts from zero, the old level count points at the first new level:
  // 500 old levels store 500, which is level 501.
  prefs().SetInt(SharedState::currentLevelKey(), prefs().GetInt(keys::kMaxEnglishLevelsBeforeExtension));
  play();
}

void StartScreen::openSettings() { SettingsPopup::open(); }

void StartScreen::testSound() { SoundPlayer::testSound(); }

void StartScreen::playDaily() {
  if (askHook(startHooks().dailyTodayComplete)) {
    closeDailyCanvas();
    return;
  }
  SoundPlayer::playEffect(0);
  if (leaving_) return;
  leaving_ = true;
  // Set before activation is allowed, so that the board scene finds it in place.
  SharedState::state().dailyBoard = true;
  bool& coverPending = state().loadingCoverPending;
  if (!coverPending) {
    if (!allowGame()) {
      SharedState::state().dailyBoard = false;
      restore();
    }
    return;
  }
  if (auto cover = dailyLoadingCover.lock()) {
    cover->setActive(true);
    cover->setAsLastSibling();
  }
  coverPending = false;
  startRoutine(allowGameLater());
}

// The canvases are swapped only when the slide has ended; hiding the start canvas earlier would
// cut the slide off.
void StartScreen::openDailyCanvas() {
  SoundPlayer::playEffect(0);
  slideOut([this] {
    auto canvas = dailyCanvas.lock();
    if (canvas && canvas->parent())
      for (const char* name : {"kalendar", "Reward"})
        if (eng::Node* panel = canvas->parent()->find(name)) panel->setActive(true);
    setActive(dailyCanvas, true);
    setActive(dailyControl, true);
    if (auto calendarMask = dailyMask.lock()) SharedState::setDimmingMask(calendarMask.get());
    setActive(startCanvas, false);
  });
}

// Reloading replaces undoing openDailyCanvas() step by step. startScreenSeen is already set by
// then, so the short entrance plays.
void StartScreen::closeDailyCanvas() {
  SoundPlayer::playEffect(0);
  TemplateStore::loadScene(kSceneName);
}

// --- entrance animations ---

void StartScreen::titlePulse() {
  auto titleNode = title.lock();
  if (!titleNode) return;
  auto pulse = eng::tween::sequence(titleNode.get());
  pulse.append(eng::tween::scaleTo(titleNode.get(), 1.1f, 0.3f));
  pulse.append(eng::tween::scaleTo(titleNode.get(), 1.f, 0.3f));
}

// The second wait matches the 0.5 s tweens, so tree and pulse start once the title has arrived.
// titlePulse() then takes its scale from 0.9 to 1.1 and back to 1.
eng::Routine StartScreen::continueSplash() {
  co_await eng::wait(0.25f);
  if (auto titleNode = title.lock()) {
    eng::tween::scaleTo(titleNode.get(), 0.9f, 0.5f);
    eng::tween::moveY(titleNode.get(), kTitleY, 0.5f);
  }
  co_await eng::wait(0.5f);
  startRoutine(showTree());
  titlePulse();
}

eng::Routine StartScreen::showTitle() {
  if (auto titleNode = title.lock()) titleNode->position = {0, kTitleY};
  co_await eng::nextFrame();
  startRoutine(showTree());
  titlePulse();
}

eng::Routine StartScreen::showTree() {
  co_await eng::wait(0.2f);
  startRoutine(showPlayButton());
  if (auto treeNode = tree.lock()) {
    const eng::NodeRef leavesRef = leafParticles;
    eng::tween::scaleTo(treeNode.get(), 1.f, 0.6f).ease(eng::Ease::OutBack).onComplete([leavesRef] {
      if (auto leaves = leavesRef.lock()) playParticles(leaves.get(), false);
    });
  }
}

eng::Routine StartScreen::showPlayButton() {
  co_await eng::wait(0.2f);
  if (auto daily = dailyButton.lock(); daily && daily->activeInHierarchy()) startRoutine(showDailyButton());
  // The side elements follow when Play reaches full size, or at once without a Play button, as
  // nothing else in the entrance calls slideIn(). The callback finds the screen through its node,
  // in case it is gone when the tween ends.
  if (auto play = playButton.lock())
    eng::tween::scaleTo(play.get(), 1.f, 0.6f).ease(eng::Ease::OutBack).onComplete([ref = node()->ref()] {
      if (auto own = ref.lock())
        if (auto* screen = own->getBehaviour<StartScreen>()) screen->slideIn();
    });
  else
    slideIn();
}

eng::Routine StartScreen::showDailyButton() {
  co_await eng::wait(0.2f);
  if (auto daily = dailyButton.lock()) eng::tween::scaleTo(daily.get(), 1.f, 0.6f).ease(eng::Ease::OutBack);
}

// The node must not be null; its particle system is created on first use. The special burst is the
// gold one of the sparkles, the other the green one of the leaves.
void StartScreen::playParticles(eng::Node* particles, bool special) {
  if (!particles->particles) particles->particles.emplace();
  particles->setActive(true);
  const unsigned seed = special ? 7u : 3u;
  if (special)
    particles->particles->burst(36, 700, 1.4f, 34, eng::Color{1.f, 0.824f, 0.247f, 1}, seed);
  else
    particles->particles->burst(24, 450, 1.1f, 26, eng::Color{0.494f, 0.859f, 0.431f, 1}, seed);
}

}  // namespace game
