/*
 * Adds rotating rays and a pack stamp to the finishparent popup by overriding its hooks.
 * sucaction() decides whether the rays show and starts them, Hidezhuan() fades them, and
 * Pagefinish() drops the stamp in after a delay.
 */
#include "progress/theme_finishpanl.h"

#include "assets/my_sprite.h"
#include "core/share_class.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "platform/text.h"
#include "progress/suye.h"

namespace game {

void theme_finishpanl::sucaction() {
  if (auto z = zhuan.lock()) {
    const bool show = suye::lznum() > 2;
    z->setActive(show);
    if (show) eng::tween::rotateBy(z.get(), 360.f, 20.f).ease(eng::Ease::Linear).loops(-1);
  }
  finishparent::sucaction();
  // Set after the base call so that this size is the one that stands.
  if (eng::Node* n = node()) n->size = {980, 1400};
}

void theme_finishpanl::Hidezhuan(bool hide) {
  auto z = zhuan.lock();
  if (!z) return;
  if (!z->group) z->group.emplace();
  eng::tween::groupFadeTo(z.get(), hide ? 0.f : 1.f, 1.f);
}

void theme_finishpanl::Pagefinish(float time) {
  auto z = zhang.lock();
  if (!z) return;
  const std::string name = plat::text::format("game-pagefinish-{0}", ShareClass::languenow);
  if (auto sprite = MySprite::GetLanguesprite(name)) {
    // With a language image the label is hidden; without one the label stands in for it.
    z->setImage(*sprite).preserveAspect = true;
    if (eng::Node* t = z->find("label")) t->setActive(false);
  } else {
    eng::log::warn("level complete: no stamp image '" + name + "'; showing its text");
    if (eng::Node* t = z->find("label")) t->setActive(true);
  }
  z->setActive(true);
  z->scale = {1.5f, 1.5f};
  // The stamp is active during the delay, so zero alpha keeps it unseen until the fade begins.
  if (z->image) z->color.a = 0;
  eng::tween::fadeTo(z.get(), 1.f, 0.1f).delay(time);
  eng::tween::scaleTo(z.get(), 1.f, 0.4f).delay(time).ease(eng::Ease::OutBack);
}

}  // namespace game
