/*
 * Runs the popup after a solved level as one timed sequence. start() sets the tree back to its
 * total before the level, then timeline() brings in the blocks, packStep() schedules leaves,
 * coins, pack bar and gift box from a single plan, and chooseNext() reveals the way onward.
 * packStep() has to run before chooseNext(), because it sets the packReward that the video offer
 * shows. Two flags kept in the board's hooks steer the course, and afterCloseAnimation() clears
 * them after calling for the next level.
 */
#include "progress/level_complete_popup.h"

#include <algorithm>

#include "assets/image_store.h"
#include "assets/sound_player.h"
#include "assets/sprite_table.h"
#include "board/board_hooks.h"
#include "config/player_strategy.h"
#include "core/core_hooks.h"
#include "core/pack_catalog.h"
#include "core/saturating.h"
#include "core/shared_state.h"
#include "economy/coin_wallet.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "progress/tree_progress_bar.h"
#include "progress/level_complete_hooks.h"
#include "progress/leaf_counter.h"
#include "ui/template_store.h"

namespace game {

namespace {

plat::Prefs& prefs() { return plat::Prefs::shared(); }

double now() {
  eng::Engine* e = eng::Engine::get();
  return e ? e->timePrecise() : 0.0;
}

void setShown(const eng::NodeRef& ref, bool on) {
  if (auto n = ref.lock()) n->setActive(on);
}

void setLabel(const eng::NodeRef& ref, const std::string& text) {
  if (auto n = ref.lock()) n->setText(text);
}

// Shows a particle node and lets it burst once.
void showParticles(const eng::NodeRef& ref, unsigned seed) {
  auto n = ref.lock();
  if (!n) return;
  n->setActive(true);
  if (n->particles) n->particles->burst(36, 700, 1.4f, 26, eng::Color{1.f, 0.824f, 0.247f, 1}, seed);
}

// The coins of one video: the configured amount plus 5, held at the integer limit instead of
// wrapping. The captions and the reward stored by watchDoubleBonusVideo() both come from here, so
// they agree.
int videoCoins() { return saturating::add(PlayerStrategy::state().freeVideoCoins, 5); }

// The gift box opening: the frames of the gift animation table, once, in about a second.
void playGiftFrames(const eng::NodeRef& ref) {
  auto n = ref.lock();
  if (!n) return;
  auto table = SpriteTable::load("Sprite/AnimationSprites");
  if (!table || table->sprites.empty()) return;
  std::vector<std::string> frames;
  for (auto& s : table->sprites) frames.push_back(s.sprite);
  n->setImage(frames.front()).preserveAspect = true;
  const float count = static_cast<float>(frames.size());
  // The value stops just short of the count, so cutting off its decimals yields the last index and
  // not one past it: 12 frames run from 0 to 11.999 in one second. The linear ease gives the
  // frames equal time.
  eng::tween::value(n.get(), 0.f, count - 0.001f, count / 12.f, [ref, frames](float v) {
    auto m = ref.lock();
    if (!m || !m->image) return;
    const auto i = std::min(frames.size() - 1, static_cast<std::size_t>(std::max(0.f, v)));
    m->image->sprite = frames[i];
  }).ease(eng::Ease::Linear);
}

}  // namespace

// Both flags live outside the popup, so they can be set before it opens and outlast it.
bool LevelCompletePopup::newLevelFinished() { return boardHooks().newLevelFinished; }
bool LevelCompletePopup::packFinished() { return boardHooks().packFinished; }
void LevelCompletePopup::setFlags(bool newLevel, bool packJustFinished) {
  boardHooks().newLevelFinished = newLevel;
  boardHooks().packFinished = packJustFinished;
}

void LevelCompletePopup::open() { Popup::openTemplate(kTemplate, 0, true); }

// Each limit belongs to the band above it: level 9 gives 2 leaves, level 10 gives 3, and 955 or
// more gives 10.
int LevelCompletePopup::leavesForLevel(int level) {
  if (level < 10) return 2;
  if (level < 35) return 3;
  if (level < 195) return 4;
  if (level < 435) return 6;
  if (level < 955) return 8;
  return 10;
}

// Returns layout 1 or 2, never 0, and moves the stored counter. From 0 it returns 1 and jumps to
// 2, then returns 2 and moves to 3, where the cycle begins again, so the layouts alternate. Each
// call uses up a turn.
int LevelCompletePopup::nextVideoType() {
  int& counter = SharedState::state().levelVideoCounter;
  if (counter < 0) counter = 0;  // a broken counter starts over
  int type = counter % 3;
  if (type == 0) {
    type = 1;
    counter = saturating::add(counter, 2);
  } else {
    counter = saturating::add(counter, 1);
  }
  return type;
}

// Puts the steps on one clock, in seconds from packStep(). With 3 leaves, 2 bonus coins and an
// unfinished pack: leaves at 0.5, tree bar at 1.0, coins at 1.3, pack bar at 2.0, gift box at 2.6.
// Without bonus coins the pack bar moves up to 1.3. A pack just finished shifts everything by 0.7.
LevelCompletePopup::PackPlan LevelCompletePopup::planPackStep(int leaves, int bonusCoins, bool packJustFinished,
                                                             bool packComplete) {
  PackPlan p;
  float t = packJustFinished ? 1.2f : 0.5f;
  p.leavesAt = t;
  p.barAt = t + 0.5f;
  // The moment the last leaf lands: LeafCounter sends leaf k off 0.1 x k seconds after its delay
  // and flies it for 0.5. These numbers must follow kLeafGap and kFlightTime.
  t += 0.5f + 0.1f * static_cast<float>(leaves);
  if (bonusCoins > 0) {
    p.coinsAt = t;
    t += 0.1f * static_cast<float>(bonusCoins) + 0.5f;
  }
  p.fillAt = t;
  t += 0.8f;
  p.boxAt = t - 0.2f;
  t += packComplete ? 2.1f : 0.6f;
  // This is 3.2 s after the bar starts to fill. giftBox() opens the box 1.5 s after that start and
  // fades the badge in between 2.7 and 3.7 s, so the coins leave a badge that is already
  // appearing.
  if (packComplete) p.rewardAt = t + 0.3f;
  return p;
}

std::string LevelCompletePopup::localized(const char* key, const char* fallback) const {
  eng::Engine* e = eng::Engine::get();
  return e ? e->strings().GetStringByKey(key, fallback) : std::string(fallback);
}

// --- opening ---

void LevelCompletePopup::onPopupEnable() {
  setLabel(videoCaption, PlayerStrategy::daysSinceInstall() >= 1 ? localized("Video") : localized("ADVideo"));
}

void LevelCompletePopup::start() {
  makeCurrent();
  // The saved bonus words belong to the frontier level; a replayed level leaves them alone.
  if (newLevelFinished() && prefs().HasKey(SharedState::bonusWordsKey())) prefs().DeleteKey(SharedState::bonusWordsKey());
  setLabel(smallVideoCaption, localized("COLLECT", "COLLECT") + "+" + std::to_string(videoCoins()));
  // Has to come before the timeline, which uses the leavesEarned and the tree model prepared here.
  setUp();
  startRoutine(timeline());
  // These pulses loop without end; pulses_ keeps them so that watchDoubleBonusVideo() can stop
  // them.
  for (const eng::NodeRef* ref : {&videoButton, &smallVideoButton}) {
    if (auto b = ref->lock())
      pulses_.push_back(eng::tween::scaleTo(b.get(), 1.1f, 0.5f).delay(0.3f).loops(-1, eng::LoopType::Yoyo));
  }
}

void LevelCompletePopup::initLeaves() { leavesEarned = leavesForLevel(SharedState::state().level); }

// Shows either the picture or the text, not both. The language index replaces "{0}" in the key, so
// language 0 looks for "game-finishtitle0-0"; without such an image the localized fallbackKey is
// shown, or the key itself if it has no translation.
void LevelCompletePopup::setTitleImage(const std::string& key, const char* fallbackKey) {
  const std::string name = plat::text::format(key, SharedState::state().language);
  auto sprite = ImageStore::languageImage(name);
  if (auto t = titleImage.lock()) {
    t->setActive(sprite.has_value());
    if (sprite) t->setImage(*sprite).preserveAspect = true;
  }
  if (auto t = titleText.lock()) {
    t->setActive(!sprite);
    if (!sprite) t->setText(localized(fallbackKey, fallbackKey));
  }
  if (!sprite) eng::log::warn("complete", "no title image '" + name + "'; showing its text");
}

void LevelCompletePopup::setUp() {
  if (auto& fn = coreHooks().setAdPauseType) fn(0);
  initLeaves();
  // The tree as it stood before this level: its leaves are added by the flight below. The
  // model is taken from the store so that it is right whatever computed it last.
  if (newLevelFinished()) {
    // The stored total already holds this level's leaves: 40 stored with 4 earned starts the tree
    // at 36. The stage is set back too, so that updateStage() in the timeline can notice growth.
    // The floor of 0 covers a total smaller than the leaves earned.
    const int before = std::max(0, WordTree::storedLeafTotal() - leavesEarned);
    WordTree::state().leafTotal = before;
    WordTree::state().stage = WordTree::stageFor(before);
  } else {
    WordTree::refreshModel();
  }
  if (auto c = leafCounter.lock())
    if (eng::Node* n = c->find("suyenum")) n->setText(std::to_string(WordTree::state().leafTotal));
  if (auto t = treePicture.lock()) t->setImage(WordTree::currentSprite()).preserveAspect = true;
  if (eng::Node* mask = SharedState::dimmingMask()) mask->color = eng::Color{0, 0, 0, kMaskAlpha};

  std::string key = "game-finishtitle0-{0}";
  const char* fallback = "TitleLevelComplete";
  std::string caption = localized("Next");
  // The chapter title needs both flags; a finished pack without a new level keeps the ordinary
  // title.
  if (newLevelFinished() && packFinished()) {
    key = "game-finishtitle1-{0}";
    fallback = "TitleChapterComplete";
    if (auto b = titleBanner.lock()) b->setImage(bannerSprites[1]);
    caption = localized("Chapter");
  }
  for (auto& ref : nextCaptions) setLabel(ref, caption);
  setTitleImage(key, fallback);
}

// --- the timeline ---

eng::Routine LevelCompletePopup::timeline() {
  co_await eng::wait(0.3f);
  if (SharedState::state().language == 0) {
    if (auto dictionary = dictionaryButton.lock(); dictionary && node()->parent()) {
      // Once moved, the button is no longer a child of this node and does not vanish with it. That
      // is why next() hides it and onDestroy() destroys it.
      dictionary->setParent(node()->parent());
      // The mask is twice the canvas in each direction: the canvas's upper left corner is
      // at a quarter of its width and three quarters of its height.
      dictionary->anchor = {0.25f, 0.75f};
      dictionary->pivot = {0, 1};
      dictionary->position = {60, -60};
      dictionary->setActive(true);
    }
  }
  SoundPlayer::playEffect(3);
  if (auto b = titleBanner.lock()) {
    // The callback copies the references and does not capture this, so it needs no living popup
    // and skips a node that is gone.
    const eng::NodeRef top = titleParticles, bottom = bottomParticles;
    eng::tween::scaleTo(b.get(), 1.f, 0.3f).ease(eng::Ease::OutBack).onComplete([top, bottom] {
      showParticles(top, 11);
      showParticles(bottom, 12);
    });
  }
  if (auto b = treeBlock.lock()) eng::tween::scaleTo(b.get(), 1.f, 0.3f).ease(eng::Ease::OutBack);

  if (newLevelFinished()) {
    if (auto b = leavesBlock.lock()) eng::tween::scaleTo(b.get(), 1.f, 0.3f).ease(eng::Ease::OutBack);
    setLabel(leavesText, "+" + std::to_string(leavesEarned));
    if (levelCompleteHooks().bonusWordsFound() > 0) {
      if (auto b = bonusBlock.lock()) {
        b->setActive(true);
        eng::tween::scaleTo(b.get(), 1.f, 0.3f).ease(eng::Ease::OutBack);
      }
      setLabel(bonusCoinsText, "+" + std::to_string(levelCompleteHooks().bonusCoins()));
    }
    // Waits out the 0.3 s pop-in of the blocks, so that leaves and coins start from blocks at full
    // size.
    co_await eng::wait(0.3f);
    packStep();
  } else if (auto a = replayNotice.lock()) {
    a->setActive(true);
    a->color.a = 0;
    eng::tween::fadeTo(a.get(), 1.f, 0.3f).delay(0.6f);
  }

  // Called before the tree growth, so the delay of the Next button runs alongside that animation
  // and not after it.
  chooseNext();

  // On a new level flyLeaves() has already put the leaves into the model, so a stage they reach is
  // found here while they are still in flight.
  if (WordTree::updateStage()) {
    treeGrew = true;
    co_await treeGrowth();
  }
}

// Lasts 3.2 s: 2 s fading out, 0.3 s fading in and three stretches of 0.3 s. The picture is
// swapped while fully transparent, which hides the jump, and the tree bar is told last.
eng::Routine LevelCompletePopup::treeGrowth() {
  fadeRays(true);
  showParticles(treeSparksTop, 21);
  showParticles(treeSparksMiddle, 22);
  for (const eng::NodeRef* ref : {&treeDisc, &treeGlow}) {
    if (auto n = ref->lock()) {
      n->setActive(true);
      n->color.a = 0;
      eng::tween::fadeTo(n.get(), 1.f, 0.5f);
    }
  }
  if (auto t = treePicture.lock()) eng::tween::fadeTo(t.get(), 0.f, 2.f);
  co_await eng::wait(2.f);
  // Locked anew after the wait, because the node may have been destroyed meanwhile.
  if (auto t = treePicture.lock()) {
    t->setImage(WordTree::currentSprite()).preserveAspect = true;
    eng::tween::fadeTo(t.get(), 1.f, 0.3f);
  }
  co_await eng::wait(0.3f);
  for (float y : {1.1f, 0.9f, 1.f}) {
    if (auto t = treePicture.lock()) eng::tween::scaleTo(t.get(), eng::Vec2{t->scale.x, y}, 0.3f);
    co_await eng::wait(0.3f);
  }
  if (auto b = treeBar.lock())
    if (auto* j = b->getBehaviour<TreeProgressBar>()) j->treeGrown();
}

void LevelCompletePopup::packStep() {
  packStepStart = now();
  const bool packJustFinished = packFinished();
  // After a finished pack the current pack index has already moved on, so the one before it is
  // shown.
  const auto [done, total] = PackCatalog::packProgress(packJustFinished ? SharedState::state().pack - 1 : SharedState::state().pack);
  packDone = done;
  packTotal = total;
  // A pack with no levels never counts as complete.
  const bool complete = total > 0 && done == total;
  const int bonus = levelCompleteHooks().bonusWordsFound() > 0 ? levelCompleteHooks().bonusCoins() : 0;
  const PackPlan plan = planPackStep(leavesEarned, bonus, packJustFinished, complete);
  // The done count already includes this level, so the bar starts one level back: 3 of 10 fills
  // from 0.2 to 0.3. An empty pack gives 0 and avoids a division by zero.
  const float ratioBefore = total > 0 ? static_cast<float>(done - 1) / static_cast<float>(total) : 0.f;
  const float ratioAfter = total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.f;

  const std::string chapter = localized("Chapter");
  setLabel(packText, plat::text::format("{0} {1}/{2}", chapter, done - 1, total));
  if (auto f = packFill.lock()) {
    f->setImage(packFillSprites[0]).fillAmount = std::clamp(ratioBefore, 0.f, 1.f);
    f->color = packFillColors[0];
  }
  if (auto p = packPanel.lock()) eng::tween::scaleTo(p.get(), 1.f, 0.3f);
  if (packJustFinished) showPackStamp(0.3f);

  // Leaves: each lands on the counter as the tree bar takes it.
  if (auto b = treeBar.lock())
    if (auto* j = b->getBehaviour<TreeProgressBar>()) j->addLeaves(leavesEarned, plan.barAt);
  if (auto c = leafCounter.lock())
    if (auto* m = c->getBehaviour<LeafCounter>()) m->flyLeaves(leavesEarned, leavesOrigin.lock().get(), plan.leavesAt);

  // A time below 0 means the plan holds no coin step.
  if (plan.coinsAt >= 0 && bonus > 0) CoinWallet::grantCoins(bonus, bonusCoinsOrigin.lock().get(), plan.coinsAt);

  // The pack bar fills (in its bright look while it moves).
  if (auto f = packFill.lock()) {
    // Copies for the delayed callbacks, which run after this method has returned and its locals
    // are gone.
    const eng::NodeRef fill = f->ref(), text = packText;
    const auto sprites = packFillSprites;
    const auto colors = packFillColors;
    const int shownDone = done, shownTotal = total;
    eng::tween::delayedCall(f.get(), plan.fillAt, [fill, text, sprites, colors, ratioAfter, chapter, shownDone, shownTotal] {
      auto n = fill.lock();
      if (!n) return;
      n->setImage(sprites[1]);
      n->color = colors[1];
      eng::tween::fillTo(n.get(), std::clamp(ratioAfter, 0.f, 1.f), 0.4f).onComplete([fill, text, sprites, colors, chapter, shownDone, shownTotal] {
        if (auto m = fill.lock()) {
          m->setImage(sprites[0]);
          m->color = colors[0];
        }
        // The text moves up only when the fill has ended, so until then it still shows the old
        // count, such as 2/10 before 3/10.
        setLabel(text, plat::text::format("{0} {1}/{2}", chapter, shownDone, shownTotal));
      });
    });
  }

  // Set before giftBox(), which copies it for the badge text. An unfinished pack pays 0, and a
  // negative answer from the hook counts as 0.
  packReward = complete ? std::max(0, levelCompleteHooks().packReward()) : 0;
  giftBox(complete, plan.boxAt + 0.2f);
  if (complete && packReward > 0) CoinWallet::grantCoins(packReward, packRewardBadge.lock().get(), plan.rewardAt);
}

// Squeezes the box three times; only a complete pack goes on to open it. Without a child named
// "box" nothing is animated and the badge stays as it is.
void LevelCompletePopup::giftBox(bool packComplete, float at) {
  auto panel = packPanel.lock();
  eng::Node* box = panel ? panel->find("box") : nullptr;
  if (!box) return;
  auto seq = eng::tween::sequence(box);
  // The caller passes boxAt + 0.2, so the first squeeze starts exactly at boxAt.
  seq.appendInterval(std::max(0.f, at - 0.2f));
  for (float y : {0.5f, 0.43f, 0.47f}) seq.append(eng::tween::scaleTo(box, eng::Vec2{box->scale.x, y}, 0.2f));
  if (!packComplete) return;
  const eng::NodeRef boxRef = box->ref(), bar = packBar, group = packTextGroup, anim = giftAnimation, coin = packRewardBadge;
  const int reward = packReward;
  seq.appendCallback([boxRef, bar, group, anim, coin, reward] {
    eng::Tween fade;
    for (const eng::NodeRef* ref : {&bar, &group}) {
      if (auto n = ref->lock()) {
        // The fade works on the node's group, so one is added where it is missing.
        if (!n->group) n->group.emplace();
        fade = eng::tween::groupFadeTo(n.get(), 0.f, 0.3f);
      }
    }
    auto opened = [boxRef, anim, coin, reward] {
      setShown(boxRef, false);
      setShown(anim, true);
      playGiftFrames(anim);
      if (auto c = coin.lock()) {
        if (eng::Node* txt = c->find("Text")) txt->setText(plat::text::format("+{0}", reward));
        c->setActive(true);
        if (!c->group) c->group.emplace();
        c->group->alpha = 0;
        // The delay gives the gift frames time to play before the badge fades in and rises by 30.
        eng::tween::groupFadeTo(c.get(), 1.f, 1.f).delay(1.2f);
        eng::tween::moveY(c.get(), c->position.y + 30.f, 1.f).delay(1.2f);
      }
    };
    // The wait equals the 0.3 s fade above, so the box gives way to the animation once the bar and
    // its text are gone.
    if (auto b = boxRef.lock()) eng::tween::delayedCall(b.get(), 0.3f, opened);
  });
}

// Pops a block in from scale 0. With enablesNext, Next starts to work only after the pop-in has
// ended, so earlier presses and the back key do nothing.
void LevelCompletePopup::showBlock(const eng::NodeRef& block, float delay, bool enablesNext) {
  auto b = block.lock();
  if (!b) return;
  b->setActive(true);
  b->scale = {0, 0};
  auto tw = eng::tween::scaleTo(b.get(), 1.f, 0.3f).delay(delay).ease(eng::Ease::OutBack);
  if (enablesNext) {
    const eng::NodeRef self = node()->ref();
    tw.onComplete([this, self] {
      // The self reference is checked before this is touched, since the popup may be gone by then.
      // The nextDone_ test keeps a spent Next from being armed again.
      if (auto s = self.lock(); s && !s->destroyed() && !nextDone_) nextUsable = true;
    });
  }
}

void LevelCompletePopup::chooseNext() {
  const bool video = newLevelFinished() && levelCompleteHooks().videoReady();
  const bool packJustFinished = packFinished();
  if (video) {
    // A finished pack offers its own reward again and takes no turn from nextVideoType(), so the
    // alternation of layouts is not disturbed.
    if (packJustFinished) {
      setShown(doubleLook, true);
      setShown(coinLook, false);
      setLabel(videoCoinsText, "+" + std::to_string(packReward));
      showBlock(nextWithVideo, 3.f, true);
      return;
    }
    videoLayout = nextVideoType();
    if (videoLayout == 1) {
      setShown(coinLook, true);
      setShown(doubleLook, false);
      setLabel(videoCoinsText, "+" + std::to_string(videoCoins()));
      showBlock(nextWithVideo, 2.f, true);
    } else {
      showBlock(nextWithSmallVideo, 2.f, true);
    }
    return;
  }
  showBlock(nextButton, packJustFinished ? 3.f : 2.f, true);
}

// --- buttons ---

void LevelCompletePopup::setVideoButtonsEnabled(bool on) {
  for (const eng::NodeRef* ref : {&videoButton, &smallVideoButton})
    if (auto b = ref->lock(); b && b->button) b->button->interactable = on;
}

void LevelCompletePopup::watchDoubleBonusVideo() {
  SoundPlayer::playEffect(0);
  auto& h = levelCompleteHooks();
  // Asked again at the press, because the answer may have changed since chooseNext() showed the
  // button.
  if (!h.videoReady()) return;
  CoinWallet::finishCurrentAnimations();
  SharedState::moveCoinBadge(true);
  // Amount, origin and reward type are all stored before playVideo(), so they are in place
  // whenever the video ends. The amount follows the same choice as the caption in chooseNext().
  SharedState::state().doubleBonusCoins = packFinished() ? packReward : videoCoins();
  const eng::NodeRef& from = videoLayout == 2 ? smallVideoCoinOrigin : videoLayout == 1 ? videoCoinOrigin : packRewardBadge;
  SharedState::state().coinSource = from;
  setVideoButtonsEnabled(false);
  // The pulses are killed before the scale is reset, or their next step would overwrite it.
  for (auto& p : pulses_) p.kill();
  pulses_.clear();
  for (const eng::NodeRef* ref : {&videoButton, &smallVideoButton})
    if (auto b = ref->lock()) b->scale = {1, 1};
  h.reportVideoStart();
  SharedState::state().pendingReward = RewardType::Chapter;
  h.playVideo();
}

void LevelCompletePopup::next() { next(true); }
void LevelCompletePopup::nextNoSound() { next(false); }

void LevelCompletePopup::next(bool sound) {
  // One press leads on; a second one (or the video's delayed Next) finds it spent.
  if (!nextUsable || nextDone_) return;
  nextUsable = false;
  nextDone_ = true;
  if (sound) SoundPlayer::playEffect(0);
  setShown(dictionaryButton, false);
  setShown(titleParticles, false);
  setShown(bottomParticles, false);
  // Moves on only below the finished count: with 10 levels finished, level 4 leads to 5 while
  // level 10 stays.
  if (SharedState::state().level < prefs().GetInt(SharedState::finishedLevelsKey())) SharedState::state().level = saturating::add(SharedState::state().level, 1);
  CoinWallet::finishCurrentAnimations();
  // Tested after the step above, with indices counted from 0: of 100 levels, 99 is the last and
  // 100 means there is none left.
  if (SharedState::state().level >= SharedState::levelCount()) {
    // Every level of the language is played: the start screen tells the player.
    TemplateStore::loadScene("Start2");
    return;
  }
  setShown(treeSparksTop, false);
  setShown(treeSparksMiddle, false);
  closeAnimated(node(), 0);
}

void LevelCompletePopup::onBackKey() {
  if (nextUsable) next();
}

void LevelCompletePopup::afterCloseAnimation() {
  SharedState::showDimmingMask(false);
  auto& h = levelCompleteHooks();
  h.nextLevel();
  // Asked after the next level is set up, so a popup opened by that step keeps the box away.
  if (h.sevenDayDue() && !Popup::anyOpen() && !h.rateAboutToOpen()) {
    if (PlayerStrategy::daysSinceInstall() != 0) {
      // From the day after the install the box opens at once. On the install day it waits until
      // more than 3 levels are finished, and the special offer is considered first.
      h.openSevenDayBox();
    } else if (prefs().GetInt(SharedState::finishedLevelsKey()) > 3) {
      h.considerSpecialOffer();
      h.openSevenDayBox();
    }
  }
  // Cleared last, so the hooks called above can still read the flags.
  setFlags(false, false);
}

void LevelCompletePopup::showLevelDictionary() {
  SoundPlayer::playEffect(0);
  CoinWallet::finishCurrentAnimations();
  // Quiets the effects before the dictionary opens; showBottomParticles() later restarts the
  // bottom burst and the turning light.
  for (const eng::NodeRef* ref : {&treeSparksTop, &treeSparksMiddle, &titleParticles, &bottomParticles}) setShown(*ref, false);
  if (auto l = turningLight.lock()) eng::tween::killAll(l.get());
  if (auto& fn = levelCompleteHooks().openLevelDictionary) fn();
}

void LevelCompletePopup::showBottomParticles() {
  showParticles(bottomParticles, 13);
  if (auto l = turningLight.lock()) {
    // The running turn is killed first, so repeated calls do not stack rotations. One full turn
    // takes 12 s.
    eng::tween::killAll(l.get());
    eng::tween::rotateBy(l.get(), -360.f, 12.f).ease(eng::Ease::Linear).loops(-1);
  }
  setShown(dictionaryButton, true);
}

void LevelCompletePopup::stopBottomParticles() { setShown(bottomParticles, false); }

// --- themed steps (the base has no rays and no stamp) ---

void LevelCompletePopup::fadeRays(bool) {}
void LevelCompletePopup::showPackStamp(float) {}

// A button still under the popup is left alone here, since it goes with its parent.
// releaseCurrent() answers the makeCurrent() of start().
void LevelCompletePopup::onDestroy() {
  // The dictionary button stands beside the popup, under the mask: it goes with it.
  if (auto dictionary = dictionaryButton.lock(); dictionary && !dictionary->destroyed() && dictionary->parent() != node())
    dictionary->destroy();
  releaseCurrent();
}

}  // namespace game
