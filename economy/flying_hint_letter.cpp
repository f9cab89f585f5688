/*
 * Builds the letter of a hint and starts its growing and spinning, while the FlyArc on the same
 * node moves it. The letter is copied at build time, so the state must be filled before build() is
 * called.
 */
#include "economy/flying_hint_letter.h"

#include "assets/image_store.h"
#include "core/game_state.h"
#include "economy/fly_arc.h"
#include "engine/tween.h"

namespace game {

FlyingHintLetterState& FlyingHintLetter::state() { return gameState<FlyingHintLetterState>(); }

eng::NodePtr FlyingHintLetter::build() {
  auto n = buildFlyingIcon("hintobj", kDesignSize, nullptr, true);
  auto img = n->addChild("im");
  img->size = n->size;
  img->setText("", 80).bold = true;
  auto* t = n->addBehaviour<FlyingHintLetter>();
  t->letter = state().nextLetter;
  t->image = img->ref();
  return n;
}

void FlyingHintLetter::start() {
  eng::Node* n = node();
  // For a cell size of 60 the scale ends at 60 / 120 = 0.5.
  eng::tween::scaleTo(n, state().landingSize / kDesignSize, kFlightTime);
  eng::tween::rotateBy(n, -720.f, kFlightTime);
  auto img = image.lock();
  if (!img) return;
  if (auto sprite = ImageStore::letterImage(letter)) {
    img->setImage(*sprite).raycastTarget = false;
    // The text goes away so that it is not drawn together with the image.
    img->text.reset();
  } else if (img->text) {
    img->text->text = letter;
  }
}

}  // namespace game
