/*
 * Builds the node tree of a praise and plays one tween sequence on it per praise. The behaviour
 * keeps only node references to its children, which build fills in. play does not activate the
 * node itself, so a hidden one must be activated by its caller.
 */
#include "board/praise_image.h"

namespace game {

eng::NodePtr PraiseImage::build(const std::string& background) {
  auto n = eng::Node::create("guliimage");
  n->size = {900, 200};
  n->group = eng::GroupPart{1.f, false, false};  // praise never takes a touch
  auto bg = n->addChild("self");
  bg->size = n->size;
  if (!background.empty()) bg->setImage(background).raycastTarget = false;
  else bg->setActive(false);
  auto text = n->addChild("im");
  text->size = {820, 160};
  auto* g = n->addBehaviour<PraiseImage>();
  g->background = bg->ref();
  g->textImage = text->ref();
  for (int i = 0; i < 2; ++i) {
    auto s = n->addChild("sparkle" + std::to_string(i));
    s->position = {i == 0 ? -300.f : 300.f, 20};
    s->size = {64, 64};
    s->particles = eng::ParticlePart{};
    s->particles->sprite = "Sprites/sparkle";
    g->sparkles[i] = s->ref();
  }
  return n;
}

void PraiseImage::play(const std::string& sprite, const std::string& fallbackText, float stay,
                     std::function<void()> done) {
  eng::Node* n = node();
  if (!n) return;
  if (auto text = textImage.lock()) {
    if (!sprite.empty()) {
      // A reused node may still hold the other kind of content, so that part is reset before the
      // new one is set.
      text->text.reset();
      text->setImage(sprite).preserveAspect = true;
      text->image->raycastTarget = false;
    } else {
      text->image.reset();
      auto& t = text->setText(fallbackText, 96);
      t.bold = true;
      t.outline = eng::Color{0x1E / 255.f, 0x2A / 255.f, 0x47 / 255.f, 1};
    }
  }
  // An earlier sequence would drive the same scale and alpha, and may have stopped halfway, so it
  // is killed and both start values are set again.
  seq_.kill();
  n->group->alpha = 1;
  n->scale = {0, 0};
  eng::NodeRef ref = n->ref();
  eng::NodeRef sp0 = sparkles[0], sp1 = sparkles[1];
  auto seq = eng::tween::sequence(n);
  seq.append(eng::tween::scaleTo(n, 1.2f, kPopTime));
  seq.append(eng::tween::scaleTo(n, 1.f, kPopTime));
  seq.appendCallback([sp0, sp1] {
    unsigned seed = 11;
    for (const auto& r : {sp0, sp1})
      if (auto s = r.lock())
        if (s->particles) s->particles->burst(10, 260, 0.6f, 24, eng::Color{1, 0.95f, 0.6f, 1}, seed++);
  });
  // With a stay of 0.5 the fade starts at 0.9 s, after two pops of 0.2 s, and ends at 1.2 s.
  seq.appendInterval(stay);
  seq.append(eng::tween::groupFadeTo(n, 0.f, kFadeTime));
  // The node is already hidden when `done` runs, and `done` runs even if the node is gone.
  seq.onComplete([ref, done = std::move(done)] {
    if (auto node = ref.lock()) {
      if (node->group) node->group->alpha = 1;
      node->setActive(false);
    }
    if (done) done();
  });
  seq_ = seq;
}

}  // namespace game
