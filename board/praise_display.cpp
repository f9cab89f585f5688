/*
 * Chooses a praise for a found word and shows it as an image, or as text when the image is
 * missing. nextPraise keeps its counters in the shared state, and show reuses finished images
 * through one pool per kind.
 */
#include "board/praise_display.h"

#include <algorithm>
#include <set>

#include "assets/image_store.h"
#include "assets/sound_player.h"
#include "board/praise_image.h"
#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "platform/text.h"

namespace game {

// Changes the shared counters when the language is 0, so call it once per found word. Other
// languages get a random number and no sound.
PraiseDisplay::Praise PraiseDisplay::nextPraise(int language, eng::Random& rng) {
  if (language != 0) return {kPraiseNumbers[static_cast<std::size_t>(rng.range(0, static_cast<int>(kPraiseNumbers.size())))], -1};
  if (SharedState::state().comboRunning) {
    SharedState::state().combo += 1;
    SharedState::state().wordsWithoutCombo = 0;
    // The combo is capped at 5 for the lookup: a combo going from 2 to 3 gives entry 3 and sound
    // 14, one going from 8 to 9 gives entry 5 and sound 16.
    const int a = std::min(SharedState::state().combo, 5);
    return {kPraiseNumbers[static_cast<std::size_t>(a)], 11 + a};
  }
  SharedState::state().wordsWithoutCombo += 1;
  // Without a combo, every third word is praised with entry 0 and sound 11, and the count starts
  // again.
  if (SharedState::state().wordsWithoutCombo >= 3) {
    SharedState::state().wordsWithoutCombo = 0;
    return {kPraiseNumbers[0], 11};
  }
  return {};
}

std::string PraiseDisplay::praiseSpriteName(int number, int language) {
  return plat::text::format("jiangli{0}-{1}", number, language);
}

std::string PraiseDisplay::bonusSpriteName(int language) {
  return plat::text::format("Game-bonus-{0}", language);
}

PraiseDisplay* PraiseDisplay::build(eng::Node& canvas) {
  auto n = canvas.addChild("guli");
  n->anchor = {0.5f, 0};
  n->position = {0, 1000};
  n->size = {900, 200};
  n->group = eng::GroupPart{1.f, false, false};
  return n->addBehaviour<PraiseDisplay>();
}

void PraiseDisplay::praiseWord() {
  const Praise p = nextPraise(SharedState::state().language, eng::Random::shared());
  if (p.sound >= 0) SoundPlayer::playEffect(p.sound);
  if (p.number <= 0) return;
  show(kWord, praiseSpriteName(p.number, SharedState::state().language), "Praise" + std::to_string(p.number));
}

void PraiseDisplay::praiseBonusWord() { show(kBonus, bonusSpriteName(SharedState::state().language), "Bonus Word!"); }

int PraiseDisplay::showing(int kind) const {
  int n = 0;
  for (auto& r : live_[kind])
    if (auto node = r.lock())
      if (node->activeSelf()) ++n;
  return n;
}

void PraiseDisplay::show(int kind, const std::string& spriteName, const std::string& fallbackKey) {
  eng::Node* parent = node();
  if (!parent) return;
  eng::NodePtr img;
  auto& pool = idleImages[static_cast<std::size_t>(kind)];
  // Pool entries may refer to destroyed images; these are discarded until a live one turns up or
  // the pool is empty.
  while (!pool.empty() && !img) {
    img = pool.back().lock();
    pool.pop_back();
  }
  if (!img) {
    // The background is set at build time, which is why word and bonus images are not pooled
    // together.
    img = PraiseImage::build(kind == kBonus ? bonusBackground : std::string{});
    parent->addChild(img);
    // Recorded only when built, since a reused image is already in the list and showing would
    // count it twice.
    live_[kind].push_back(img->ref());
  }
  img->position = {0, 60};
  img->scale = {1, 1};
  img->setActive(true);
  img->setAsLastSibling();

  std::string sprite;
  if (auto s = ImageStore::languageImage(spriteName)) {
    sprite = *s;
  } else {
    // insert reports true only the first time, so each missing image is logged once.
    if (reported_.insert(spriteName).second)
      eng::log::warn("board", "praise image '" + spriteName + "' is missing; showing its text instead");
  }
  std::string fallback;
  if (auto* e = eng::Engine::get()) fallback = e->strings().GetStringByKey(fallbackKey, "");
  lastShown_ = sprite.empty() ? fallback : sprite;

  eng::NodeRef ref = img->ref();
  eng::NodeRef self = parent->ref();
  auto* g = img->getBehaviour<PraiseImage>();
  if (!g) return;
  // An image returns to the pool only when its play ends, so overlapping praises use different
  // images.
  g->play(sprite, fallback, kind == kBonus ? kBonusStay : kWordStay, [this, ref, self, kind] {
    if (!self.lock()) return;  // the display went away with its images
    idleImages[static_cast<std::size_t>(kind)].push_back(ref);
  });
}

}  // namespace game
