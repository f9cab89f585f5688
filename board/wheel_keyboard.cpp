/*
 * Turns the text and keys of one frame into moves on the letter wheel. play asks boardListens
 * once, sends each typed character through typeLetter and then handles the control keys. Letters
 * are compared in folded form, and the board's own models decide which key is free; the wheel does
 * the selecting, and release, shuffle and hint go through the same calls for every keyboard
 * layout.
 */
#include "board/wheel_keyboard.h"

#include "board/board_buttons.h"
#include "board/board_hooks.h"
#include "board/key_view.h"
#include "board/letter_wheel.h"
#include "board/puzzle_board.h"
#include "core/shared_state.h"
#include "engine/engine.h"
#include "platform/text.h"

namespace game {

namespace {

bool maskShown() {
  eng::Node* mask = SharedState::dimmingMask();
  return mask && mask->activeInHierarchy();
}

// Spaces, controls and other characters that are never a letter of the wheel.
bool notALetter(char32_t c) {
  return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x3000 || c == 0xFEFF || c == 0xFFFD;
}

// A board button that is on screen, or no such button at all (the keyboard then relies on the
// board's own checks).
bool buttonShown(const char* name) {
  auto* e = eng::Engine::get();
  eng::Node* n = e ? e->findNode(name) : nullptr;
  return !n || n->activeInHierarchy();
}

}  // namespace

// The order matters: full-width A (0xFF21) first becomes A and only then a. Katakana lies 0x60
// above hiragana, so 0x30AB becomes 0x304B.
char32_t WheelKeyboard::foldLetter(char32_t c) {
  if (c >= 0xFF21 && c <= 0xFF3A) c = c - 0xFF21 + U'A';  // full-width A..Z
  if (c >= 0xFF41 && c <= 0xFF5A) c = c - 0xFF41 + U'a';  // full-width a..z
  if (c >= 0x30A1 && c <= 0x30F6) c -= 0x60;              // katakana to hiragana
  return plat::text::toLower(c);
}

bool WheelKeyboard::boardListens(const eng::Input& in) {
  PuzzleBoard* board = PuzzleBoard::current();
  if (!board || board->levelSolved || board->completionStarted) return false;
  if (in.touchCount() > 0 || WheelKey::state().fingerDown) return false;
  auto& h = boardHooks();
  // The swipe tutorial takes typed words as it takes swipes.
  const bool swipeTutorial = h.swipeTutorialRunning && h.swipeTutorialRunning();
  // Only the popup check is waived for the tutorial; an ad still blocks typing.
  if (!swipeTutorial && h.popupOpen && h.popupOpen()) return false;
  if (h.adCoversScreen && h.adCoversScreen()) return false;
  return true;
}

bool WheelKeyboard::typeLetter(LetterWheel& wheel, char32_t letter) {
  PuzzleBoard* board = PuzzleBoard::current();
  if (!board || notALetter(letter)) return false;
  const char32_t wanted = foldLetter(letter);
  for (auto& model : board->keys) {
    // Skipping held keys lets a doubled letter take a second key with the same letter.
    if (!model || model->selected) continue;
    const std::u32string own = plat::text::toU32(model->letter);
    if (own.size() != 1 || foldLetter(own[0]) != wanted) continue;
    auto node = model->view.lock();
    if (!node || !node->activeInHierarchy()) continue;
    KeyView* key = node->getBehaviour<KeyView>();
    // The view must still be bound to this very model. If it is not, or the wheel refuses the key,
    // the search goes on to the next match.
    if (key && key->key() == model.get() && wheel.addTypedKey(key)) return true;
  }
  return false;
}

void WheelKeyboard::play(LetterWheel& wheel, const eng::Input& in) {
  if (in.textThisFrame().empty() && in.keysThisFrame().empty()) return;
  if (!boardListens(in)) return;
  // Text goes before the keys, so letters arriving in the same frame as Enter are part of the word
  // it releases.
  for (char32_t c : plat::text::toU32(in.textThisFrame())) typeLetter(wheel, c);
  for (eng::Key k : in.keysThisFrame()) {
    PuzzleBoard* board = PuzzleBoard::current();
    if (!board) return;
    switch (k) {
      case eng::Key::Backspace:
        wheel.takeBackLastKey();
        break;
      case eng::Key::Enter:
        // The wheel is synced before its selection is tested, and again after the release has
        // changed the board. With nothing selected, Enter releases nothing.
        wheel.sync();
        if (wheel.selectionEmpty()) break;
        board->releaseSelection();
        wheel.sync();
        break;
      case eng::Key::Space:
        // The mask is tested here as well, because boardListens lets typing through during the
        // swipe tutorial even with a popup open.
        if (!maskShown() && !SharedState::state().bonusPanelOpen && buttonShown("shufflebtn")) BoardButtons::shuffle();
        break;
      case eng::Key::Tab:
        if (!maskShown() && !SharedState::state().bonusPanelOpen && buttonShown("hintbtn")) BoardButtons::hint();
        break;
    }
  }
}

}  // namespace game
