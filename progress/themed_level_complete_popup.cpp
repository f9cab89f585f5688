/*
 * Extends the level-complete popup with rays and a pack stamp, both optional nodes that are
 * skipped when absent. setUp() starts the rays before running the base setup, fadeRays() fades
 * them through their group, and showPackStamp() picks the stamp's image for the current language
 * and animates it in.
 */
#include "progress/themed_level_complete_popup.h"

#include "assets/image_store.h"
#include "core/shared_state.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "platform/text.h"
#include "progress/word_tree.h"

namespace game {

void ThemedLevelCompletePopup::setUp() {
  if (auto raysNode = rays.lock()) {
    const bool show = WordTree::stageSpan() > 2;
    raysNode->setActive(show);
    // One turn takes 20 seconds and repeats without end; linear easing keeps the speed even where
    // one turn meets the next.
    if (show) eng::tween::rotateBy(raysNode.get(), 360.f, 20.f).ease(eng::Ease::Linear).loops(-1);
  }
  LevelCompletePopup::setUp();
  if (eng::Node* n = node()) n->size = {980, 1400};
}

void ThemedLevelCompletePopup::fadeRays(bool hide) {
  auto raysNode = rays.lock();
  if (!raysNode) return;
  if (!raysNode->group) raysNode->group.emplace();
  eng::tween::groupFadeTo(raysNode.get(), hide ? 0.f : 1.f, 1.f);
}

void ThemedLevelCompletePopup::showPackStamp(float delay) {
  auto stamp = packStamp.lock();
  if (!stamp) return;
  const std::string name = plat::text::format("game-pagefinish-{0}", SharedState::state().language);
  if (auto sprite = ImageStore::languageImage(name)) {
    stamp->setImage(*sprite).preserveAspect = true;
    if (eng::Node* t = stamp->find("label")) t->setActive(false);
  } else {
    eng::log::warn("complete", "no stamp image '" + name + "'; showing its text");
    if (eng::Node* t = stamp->find("label")) t->setActive(true);
  }
  stamp->setActive(true);
  stamp->scale = {1.5f, 1.5f};
  if (stamp->image) stamp->color.a = 0;
  // Both tweens start after the delay: the stamp is opaque after 0.1 s while it still shrinks from
  // 1.5 to 1, overshooting slightly before it settles at 0.4 s.
  eng::tween::fadeTo(stamp.get(), 1.f, 0.1f).delay(delay);
  eng::tween::scaleTo(stamp.get(), 1.f, 0.4f).delay(delay).ease(eng::Ease::OutBack);
}

}  // namespace game
