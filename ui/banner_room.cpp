#include "ui/banner_room.h"

#include "core/banner_space.h"

namespace game {

void BannerRoom::raise(eng::Node* node) {
  if (node) parts_.push_back({node->ref(), node->position, node->scale, false});
}

void BannerRoom::squeeze(eng::Node* node) {
  if (node) parts_.push_back({node->ref(), node->position, node->scale, true});
}

void BannerRoom::start() {
  // Where the screen put its parts once every part of it is set up (a tall screen's fitting
  // moves some before this).
  for (Moved& p : parts_)
    if (auto n = p.node.lock()) {
      p.position = n->position;
      p.scale = n->scale;
    }
  changed_ = eng::Subscription<>(BannerSpace::changed(), [this] { apply(); });
  apply();
}

void BannerRoom::onDestroy() { changed_.reset(); }

void BannerRoom::apply() {
  const float h = BannerSpace::height();
  for (const Moved& p : parts_) {
    auto n = p.node.lock();
    if (!n) continue;
    if (!p.squeezed) {
      n->position.y = p.position.y + h;  // x is the screen's (its entrance slides it)
      continue;
    }
    // Shrink about the centre, then move down by half the loss so the top edge stays: the
    // bottom edge rises by h.
    const float full = n->size.y * p.scale.y;
    const float factor = full > h && full > 0 ? (full - h) / full : 1.f;
    n->scale = {p.scale.x * factor, p.scale.y * factor};
    n->position.y = p.position.y + h / 2;
  }
}

}  // namespace game
