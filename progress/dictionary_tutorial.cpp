#include "progress/dictionary_tutorial.h"

#include "assets/sound_player.h"
#include "board/cell_view.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "core/version_mark.h"
#include "engine/tween.h"
#include "platform/prefs.h"
#include "progress/meaning_purchase.h"

namespace game {

namespace {
plat::Prefs& prefs() { return plat::Prefs::shared(); }

void highlight(eng::Node* cell, bool on) {
  if (auto* look = cell->getBehaviour<CellView>())
    if (eng::Node* frame = look->frameHighlight()) frame->setActive(on);
}
}  // namespace

bool DictionaryTutorial::due() {
  auto& p = prefs();
  if (p.HasKey(keys::kDictionaryTutorial) || SharedState::state().language != 0 || p.GetInt(keys::kWordTest51) != 0)
    return false;
  // An install of 3.79 or before: 3.8 - 3.79 is 0.01 in decimals but a hair under it in floats,
  // so the gap is measured against half the tolerance.
  return version::olderThan(p.GetFloat(keys::kLastVersion), 3.8f, version::kTolerance / 2) ||
         SharedState::state().level == 11;
}

bool DictionaryTutorial::check() {
  if (!due()) return false;
  prefs().SetInt(keys::kDictionaryTutorial, 1);
  MeaningPurchase::state().tutorialDue = true;
  return true;
}

void DictionaryTutorial::setCells(std::vector<eng::Node*> cells) {
  auto& s = MeaningPurchase::state();
  s.tutorialCells.clear();
  for (eng::Node* c : cells)
    if (c) s.tutorialCells.push_back(c->ref());
}

void DictionaryTutorial::openIfMarked(bool levelSolved) {
  auto& s = MeaningPurchase::state();
  if (!s.tutorialDue) return;
  if (levelSolved || s.tutorialCells.empty() || Popup::anyOpen()) {
    // The level ended (or something else opened) before the word's letters landed: the
    // tutorial waits for another word instead of being lost.
    // A player who meanwhile looked a meaning up needs no tutorial any more.
    const bool lookedUp = Popup::popupNamed(MeaningPurchase::kTemplate) || Popup::popupNamed("DictionaryPanl");
    s.tutorialDue = false;
    s.tutorialCells.clear();
    if (!lookedUp) prefs().DeleteKey(keys::kDictionaryTutorial);
    return;
  }
  s.tutorialDue = false;
  Popup::openTemplate(kTemplate, 0, false);
}

void DictionaryTutorial::closeForTap() {
  if (auto* p = dynamic_cast<DictionaryTutorial*>(Popup::popupNamed(kTemplate))) {
    p->putCellsBack();
    if (eng::Node* n = p->node()) n->setActive(false);
    SharedState::showDimmingMask(false);
  }
}

void DictionaryTutorial::start() {
  auto& s = MeaningPurchase::state();
  eng::Node* self = node();
  eng::Node* first = nullptr;
  for (auto& ref : s.tutorialCells) {
    auto cell = ref.lock();
    if (!cell || !cell->parent()) continue;
    lifted_.push_back({ref, cell->parent()->ref(), cell->siblingIndex()});
    cell->setParent(self, true);
    highlight(cell.get(), true);
    if (!first) first = cell.get();
  }
  auto h = hand.lock();
  if (h && first) {
    h->setAsLastSibling();
    h->setWorldPosition(first->worldPosition() + eng::Vec2{40 + first->size.x * 0.5f, -first->size.y * 0.6f});
    h->scale = {0.95f, 0.95f};
    eng::tween::scaleTo(h.get(), 1.05f, 0.5f).loops(-1, eng::LoopType::Yoyo);
  }
  if (auto t = text.lock(); t && first) {
    const float y = first->worldPosition().y;
    // Under the word when it is high on the screen, else above it.
    t->setWorldPosition({540, y > 1100 ? y - 260 : y + 260});
  }
}

void DictionaryTutorial::putCellsBack() {
  for (auto& l : lifted_) {
    auto cell = l.cell.lock();
    auto parent = l.parent.lock();
    if (!cell) continue;
    highlight(cell.get(), false);
    if (parent && !parent->destroyed() && parent->activeInHierarchy()) {
      cell->setParent(parent.get(), true);
      cell->setSiblingIndex(l.index);
    }
  }
  lifted_.clear();
  MeaningPurchase::state().tutorialCells.clear();
  if (auto h = hand.lock()) eng::tween::killAll(h.get());
}

void DictionaryTutorial::onBackKey() {
  SoundPlayer::playEffect(0);
  putCellsBack();
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

void DictionaryTutorial::afterCloseAnimation() { onBackKey(); }

void DictionaryTutorial::onPopupDisable() {
  // Closed some other way while the board lives on: the cells still go back. At the end of the
  // scene they go with it.
  for (auto& l : lifted_)
    if (auto parent = l.parent.lock(); !parent || !parent->activeInHierarchy()) {
      lifted_.clear();
      return;
    }
  putCellsBack();
}

}  // namespace game
