/*
 * Turns touches and typed keys into an ordered selection of wheel keys, and lays the keys out on
 * the wheel. A touch is filtered, synced with the board and then selected; the keyboard entry
 * points sync and apply their own checks. The selection list, the keys' selected looks and the
 * curve's anchors have to change together, and the board's spelled word is refreshed after each
 * step. The sync clears everything once the model has released one of the keys.
 */
#include "board/letter_wheel.h"

#include "core/core_hooks.h"

#include <algorithm>

#include "board/board_hooks.h"
#include "board/puzzle_board.h"
#include "board/wheel_keyboard.h"
#include "core/game_helpers.h"
#include "core/shared_state.h"
#include "engine/engine.h"

namespace game {

namespace {

void sound(int n) { playSound(n); }

bool maskShown() {
  eng::Node* mask = SharedState::dimmingMask();
  return mask && mask->activeInHierarchy();
}

}  // namespace

void LetterWheel::awake() { makeCurrent(); }

void LetterWheel::onDestroy() { releaseCurrent(); }

// Keys whose node is gone are skipped, so the result can be shorter than the stored selection.
std::vector<KeyView*> LetterWheel::keys() const {
  std::vector<KeyView*> out;
  for (auto& r : selection_)
    if (auto n = r.lock())
      if (auto* k = n->getBehaviour<KeyView>()) out.push_back(k);
  return out;
}

std::string LetterWheel::spelled() const {
  std::string s;
  for (KeyView* k : keys()) s += k->key() ? k->key()->letter : k->shownLetter();
  return s;
}

eng::Vec2 LetterWheel::toLocal(eng::Vec2 canvasPos) const {
  const eng::Vec2 s = node()->worldScale();
  const eng::Vec2 d = canvasPos - node()->worldPosition();
  // At a world scale of 2, a point 100 units from the wheel's centre becomes 50; an axis with
  // scale 0 is left undivided.
  return {s.x != 0 ? d.x / s.x : d.x, s.y != 0 ? d.y / s.y : d.y};
}

void LetterWheel::touch(KeyView* key, bool down, int finger, eng::Vec2 canvasPos) {
  if (!current() || !key || finger != 0) return;
  auto& h = boardHooks();
  if (down) {
    if (h.adCoversScreen && h.adCoversScreen()) return;
    WheelKey::state().fingerDown = true;
  } else if (!WheelKey::state().fingerDown) {
    // Sliding onto a key counts only while the shared finger flag is set, as a press on a key
    // does.
    return;
  }
  auto* e = eng::Engine::get();
  const std::uint64_t frame = e ? e->frame() : 0;
  // The engine reports entering the key under a finger that just went down before the down
  // itself: the same touch is handled once.
  LetterWheel& w = *current();
  if (down && w.handledKey_ == key && w.handledFrame_ == frame) return;
  w.handledKey_ = key;
  w.handledFrame_ = frame;
  // The board judges the word in its update after the finger-up, and this wheel only notices
  // in its own update; a new touch arriving in between must not extend the judged word (which
  // the next sync would then drop together with the new first key).
  w.sync();
  w.select(key, down, canvasPos);
}

void LetterWheel::select(KeyView* key, bool down, eng::Vec2 canvasPos) {
  // A key in flight, or one blocked by the mask or bonus panel, cancels the whole selection and
  // not just this step.
  if (key->moving || (!key->selectableUnderMask && (maskShown() || SharedState::state().bonusPanelOpen))) {
    const bool had = !selection_.empty();
    clear();
    if (had) refreshDisplay();
    return;
  }
  WheelKey* model = key->key();
  // A used-up key is ignored and the selection stays as it is.
  if (WheelKey::state().letterCountsBought && model && model->lettersLeft == 0) return;
  sound(1);
  std::vector<KeyView*> sel = keys();
  // Sliding back to the key before the last undoes one step: with A, B, C selected, touching B
  // removes C.
  if (sel.size() >= 2 && sel[sel.size() - 2] == key) {
    KeyView* last = sel.back();
    selection_.pop_back();
    last->node()->scale = {last->baseScale(), last->baseScale()};
    last->setSelectedLook(0);
    curve_.removeAnchorPoint();
    refreshDisplay();
    return;
  }
  // Other keys already selected are ignored, so a key occurs at most once in a word.
  if (std::find(sel.begin(), sel.end(), key) != sel.end()) return;
  selection_.push_back(key->node()->ref());
  key->setSelectedLook(1);
  curve_.addAnchorPoint(key->node()->position);
  if (down || selection_.size() == 1) curve_.updateLastAnchorPoint(toLocal(canvasPos));
  refreshDisplay();
}

bool LetterWheel::addTypedKey(KeyView* key) {
  sync();
  if (!key || key->moving) return false;
  // Unlike a touch, a blocked typed key leaves the selection alone and is only reported with
  // false.
  if (!key->selectableUnderMask && (maskShown() || SharedState::state().bonusPanelOpen)) return false;
  WheelKey* model = key->key();
  if (!model || (WheelKey::state().letterCountsBought && model->lettersLeft == 0)) return false;
  std::vector<KeyView*> sel = keys();
  if (std::find(sel.begin(), sel.end(), key) != sel.end()) return false;
  sound(1);
  selection_.push_back(key->node()->ref());
  key->setSelectedLook(1);
  // No finger: the trailing anchor rests on the newest key.
  curve_.addAnchorPoint(key->node()->position);
  curve_.updateLastAnchorPoint(key->node()->position);
  refreshDisplay();
  return true;
}

bool LetterWheel::takeBackLastKey() {
  sync();
  std::vector<KeyView*> sel = keys();
  if (sel.empty()) return false;
  KeyView* last = sel.back();
  selection_.pop_back();
  last->node()->scale = {last->baseScale(), last->baseScale()};
  last->setSelectedLook(0);
  curve_.removeAnchorPoint();
  // There is no finger to follow, so the trailing anchor moves to the key that is now last.
  if (sel.size() >= 2) curve_.updateLastAnchorPoint(sel[sel.size() - 2]->node()->position);
  refreshDisplay();
  return true;
}

void LetterWheel::refreshDisplay() {
  if (PuzzleBoard* b = PuzzleBoard::current()) b->spelledWord.setText(spelled());
}

void LetterWheel::clear() {
  // The looks are reset while the list still names the keys. The board's spelled word is not
  // touched here; select refreshes it itself.
  for (KeyView* k : keys()) k->setSelectedLook(0);
  selection_.clear();
  curve_.cleanAllAnchorPoints();
}

void LetterWheel::placeKeys(const std::vector<KeyView*>& keys, bool fly) {
  auto& g = GameHelpers::instance();
  g.initKeyPositions(static_cast<int>(keys.size()), kRadius);
  for (std::size_t i = 0; i < keys.size() && i < g.keyPositions.size(); ++i) {
    if (fly) {
      // Puts the start of the flight at the centre: a new key is placed there at once, and for a
      // placed one flyInTo ends the shuffle move just begun and jumps there.
      keys[i]->placeAt({0, 0});
      keys[i]->flyInTo(g.keyPositions[i]);
    } else {
      keys[i]->placeAt(g.keyPositions[i]);
    }
  }
}

void LetterWheel::shuffleKeys(const std::vector<KeyView*>& keys) {
  auto& g = GameHelpers::instance();
  // Positions are computed anew only when the number of keys changed; otherwise the existing ones
  // are reordered and each key moves to the one at its index.
  if (g.keyCount != static_cast<int>(keys.size())) g.initKeyPositions(static_cast<int>(keys.size()), kRadius);
  else g.shuffleKeyPositions();
  for (std::size_t i = 0; i < keys.size() && i < g.keyPositions.size(); ++i) keys[i]->placeAt(g.keyPositions[i]);
}

void LetterWheel::sync() {
  // The board dropped the selection (the finger was lifted and the word judged, or a clear).
  for (KeyView* k : keys())
    if (!k->key() || !k->key()->selected) {
      // One released key drops the whole selection. The loop runs over a copy, so clearing the
      // list inside it does not disturb it.
      clear();
      return;
    }
}

void LetterWheel::update(float) {
  auto* e = eng::Engine::get();
  if (!e) return;
  // Runs before the keyboard is read, so typed letters do not join a word already judged.
  sync();
  WheelKeyboard::play(*this, e->input());
  // Without a board no one judges the word, so lifting the finger ends the selection here.
  if (!PuzzleBoard::current() && e->input().fingerUpThisFrame()) clear();
  if (e->input().touchCount() == 1 && !selection_.empty())
    curve_.updateLastAnchorPoint(toLocal(e->input().fingers().front().pos));
}

}  // namespace game
