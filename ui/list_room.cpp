/*
 * Works out the list's rectangle from its parent's size and the banner height, at start and on
 * each banner change, then fits the scroll range and shadow to it.
 */
#include "ui/list_room.h"

#include <algorithm>

#include "core/banner_space.h"

namespace game {

void ListRoom::start() {
  changed_ = eng::Subscription<>(BannerSpace::changed(), [this] { apply(); });
  apply();
}

void ListRoom::onDestroy() { changed_.reset(); }

void ListRoom::apply() {
  auto list = area.lock();
  if (!list || !list->parent()) return;
  const eng::Vec2 canvas = list->parent()->size;
  const float bottom = bottomGap(BannerSpace::height());
  list->anchor = {0.5f, 1.f};
  list->pivot = {0.5f, 1.f};
  list->position = {0, -topGap};
  // With a canvas 1920 high, topGap 215 and a banner of 100, bottom is 115 and the height 1590.
  list->size = {canvas.x, std::max(0.f, canvas.y - topGap - bottom)};
  if (list->scroll && list->childCount() > 0) {
    const float content = list->child(0)->size.y;
    list->scroll->maxOffset = std::max(0.f, content - list->size.y);
    // A taller list has a shorter range, so the old offset may lie past its end.
    list->scroll->offset = std::clamp(list->scroll->offset, 0.f, list->scroll->maxOffset);
  }
  if (auto shadow = bottomShadow.lock()) {
    shadow->anchor = {0.5f, 0.f};
    shadow->position = {0, bottom + 20};
    shadow->size.x = canvas.x;
  }
}

}  // namespace game
