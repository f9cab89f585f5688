#include "economy/flying_hint_letter.h"

#include "assets/image_store.h"
#include "economy/fly_arc.h"
#include "engine/tween.h"

namespace game {

eng::NodePtr FlyingHintLetter::build() {
  auto n = eng::Node::create("hintobj");
  n->size = {kDesignSize, kDesignSize};
  auto img = n->addChild("im");
  img->size = n->size;
  img->setText("", 80).bold = true;
  n->addBehaviour<FlyArc>();
  auto* t = n->addBehaviour<FlyingHintLetter>();
  t->letter = Value;
  t->im = img->ref();
  return n;
}

void FlyingHintLetter::start() {
  eng::Node* n = node();
  eng::tween::scaleTo(n, size / kDesignSize, kFlight);
  eng::tween::rotateBy(n, -720.f, kFlight);
  auto img = im.lock();
  if (!img) return;
  if (auto sprite = ImageStore::letterImage(letter)) {
    img->setImage(*sprite).raycastTarget = false;
    img->text.reset();
  } else if (img->text) {
    img->text->text = letter;
  }
}

}  // namespace game
