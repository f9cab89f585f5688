/*
 * Builds a letter node that shrinks or grows to its target size while spinning through two turns.
 */
#include "economy/theme_hint.h"

#include "assets/my_sprite.h"
#include "economy/fly_arc.h"
#include "engine/tween.h"

namespace game {

// Value is copied into the new behaviour here, so it must be set before the call.
eng::NodePtr themeHint::build() {
  auto n = eng::Node::create("hintobj");
  n->size = {kDesignSize, kDesignSize};
  auto img = n->addChild("im");
  img->size = n->size;
  img->setText("", 80).bold = true;
  n->addBehaviour<FlyArc>();
  auto* t = n->addBehaviour<themeHint>();
  t->letter = Value;
  t->im = img->ref();
  return n;
}

void themeHint::start() {
  eng::Node* n = node();
  eng::tween::scaleTo(n, size / kDesignSize, kFlight);
  eng::tween::rotateBy(n, -720.f, kFlight);
  auto img = im.lock();
  if (!img) return;
  // A sprite replaces the text; without one the letter is written as text.
  if (auto sprite = MySprite::GetScenSprite(letter)) {
    img->setImage(*sprite).raycastTarget = false;
    img->text.reset();
  } else if (img->text) {
    img->text->text = letter;
  }
}

}  // namespace game
