/*
 * Shows the meaning of one word in a scrollable area. open() puts the word and its hidden
 * positions into shared state before the popup opens, because start() reads them from there, and
 * update() then holds input back for a moment.
 */
#include "progress/meaning_panel.h"

#include <algorithm>

#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "progress/meaning_purchase.h"
#include "progress/meaning_store.h"
#include "progress/meaning_view.h"
#include "ui/panel_parts.h"

namespace game {

void MeaningPanel::open(const std::string& word, const std::vector<int>& hidden) {
  auto& s = MeaningPurchase::state();
  s.word = word;
  s.hidden = hidden;
  Popup::openTemplate(kTemplate, 0, true);
}

void MeaningPanel::start() {
  const auto& s = MeaningPurchase::state();
  const bool fullyShown = s.hidden.empty();
  panel::setText(title, MeaningPurchase::starred(s.word, s.hidden));
  const auto* parts = MeaningStore::find(s.word);
  panel::setShown(noMeaning, parts == nullptr);
  auto c = content.lock();
  auto a = area.lock();
  if (!c || !a) return;
  // The full form is used when nothing is hidden, or when the level dictionary is open.
  const float h = MeaningView::fill(*c, parts ? *parts : std::vector<MeaningPart>{}, fullyShown || s.levelDictionaryOpen,
                                    kTextWidth);
  c->size.y = std::max(h, kAreaHeight);
  if (a->scroll) {
    a->scroll->offset = 0;
    a->scroll->maxOffset = std::max(0.f, h - kAreaHeight);
  }
  sinceOpen_ = 0;
  if (a->group) a->group->interactable = false;
}

void MeaningPanel::update(float dt) {
  // Once 0.3 s have passed the group has been released, and later frames do nothing.
  if (sinceOpen_ >= 0.3f) return;
  sinceOpen_ += dt;
  if (sinceOpen_ >= 0.3f)
    if (auto a = area.lock(); a && a->group) a->group->interactable = true;
}

void MeaningPanel::closeButton() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void MeaningPanel::onBackKey() { closeButton(); }

void MeaningPanel::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  // Unlike the level dictionary, this panel takes the dimming mask away when it closes.
  SharedState::showDimmingMask(false);
}

}  // namespace game
