#include "progress/themed_level_complete_popup.h"

#include "assets/image_store.h"
#include "core/shared_state.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "platform/text.h"
#include "progress/word_tree.h"

namespace game {

void ThemedLevelCompletePopup::sucaction() {
  if (auto z = zhuan.lock()) {
    const bool show = WordTree::lznum() > 2;
    z->setActive(show);
    if (show) eng::tween::rotateBy(z.get(), 360.f, 20.f).ease(eng::Ease::Linear).loops(-1);
  }
  LevelCompletePopup::sucaction();
  if (eng::Node* n = node()) n->size = {980, 1400};
}

void ThemedLevelCompletePopup::Hidezhuan(bool hide) {
  auto z = zhuan.lock();
  if (!z) return;
  if (!z->group) z->group.emplace();
  eng::tween::groupFadeTo(z.get(), hide ? 0.f : 1.f, 1.f);
}

void ThemedLevelCompletePopup::Pagefinish(float time) {
  auto z = zhang.lock();
  if (!z) return;
  const std::string name = plat::text::format("game-pagefinish-{0}", SharedState::languenow);
  if (auto sprite = ImageStore::languageImage(name)) {
    z->setImage(*sprite).preserveAspect = true;
    if (eng::Node* t = z->find("label")) t->setActive(false);
  } else {
    eng::log::warn("level complete: no stamp image '" + name + "'; showing its text");
    if (eng::Node* t = z->find("label")) t->setActive(true);
  }
  z->setActive(true);
  z->scale = {1.5f, 1.5f};
  if (z->image) z->color.a = 0;
  eng::tween::fadeTo(z.get(), 1.f, 0.1f).delay(time);
  eng::tween::scaleTo(z.get(), 1.f, 0.4f).delay(time).ease(eng::Ease::OutBack);
}

}  // namespace game
