/*
 * Builds the path of keys that spells the level's first word and shows how to swipe it. start
 * checks the board, fills in the text, marks the keys and hands the path to drawPath, which waits
 * out the board's entrance, lifts the wheel and the word's cells, then loops the hand until a node
 * it needs is gone. state().running tells the rest of the game that the guide is on. guideKeys_
 * and lifted_ remember what was changed, so that putBack can undo it.
 */
#include "board/swipe_guide.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/key_view.h"
#include "board/puzzle_board.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

// For the keys T, A, C the word CAT gives {2, 1, 0}. A letter without a key adds nothing, so the
// path can be shorter than the word.
std::vector<int> SwipeGuide::pathKeys(const std::string& word, const std::vector<std::string>& keyLetters) {
  std::vector<int> out;
  // Goes by code point, not by byte, so that an accented or Cyrillic letter of several UTF-8 bytes
  // is still compared as one letter.
  for (char32_t c : plat::text::toU32(word)) {
    const std::string letter = plat::text::toUtf8(c);
    for (int i = 0; i < static_cast<int>(keyLetters.size()); ++i)
      if (keyLetters[static_cast<std::size_t>(i)] == letter) {
        out.push_back(i);
        break;
      }
  }
  return out;
}

std::string SwipeGuide::guideText(const std::string& format, const std::string& word) {
  const std::u32string letters = plat::text::toU32(word);
  // An empty word has no last letter for back() below, so it is answered here with three empty
  // parts.
  if (letters.empty()) return plat::text::formatv(format, {"", "", ""});
  std::vector<std::string> head;
  // CAT gives "C","A" for the first part, T for the second and CAT for the third. A word of one
  // letter leaves the head empty.
  for (std::size_t i = 0; i + 1 < letters.size(); ++i) head.push_back("\"" + plat::text::toUtf8(letters[i]) + "\"");
  return plat::text::formatv(format, {plat::text::join(head, ","), plat::text::toUtf8(letters.back()), word});
}

void SwipeGuide::open() {
  PuzzleBoard* board = PuzzleBoard::current();
  if (!board || board->levelWords.empty() || board->wordCells.empty()) return;
  Popup::openTemplate(kTemplate, 0, false);
}

void SwipeGuide::closeNow() {
  if (auto* g = dynamic_cast<SwipeGuide*>(Popup::popupNamed(kTemplate))) g->close();
  // Runs even when no guide was found, so the flag is down after this call either way.
  state().running = false;
}

void SwipeGuide::start() {
  PuzzleBoard* board = PuzzleBoard::current();
  eng::Node* self = node();
  if (!board || board->levelWords.empty() || board->wordCells.empty() || !self) {
    eng::log::warn("guide", "the swipe guide has no board or no first word; it closes");
    close();
    return;
  }
  const std::string word = board->levelWords.front();
  std::vector<std::string> letters;
  // A missing key still takes a place as an empty string, so that the path's indices stay valid
  // for board->keys.
  for (auto& k : board->keys) letters.push_back(k ? k->letter : std::string{});
  std::string format;
  if (auto* e = eng::Engine::get()) format = e->strings().GetStringByKey("HelpYd", "");
  if (auto t = text.lock()) t->setText(guideText(format, word));
  // Set only after the checks above, so a guide that closed for want of a board or word is not
  // counted as shown.
  plat::Prefs::shared().SetInt(keys::kSwipeGuide, 1);
  state().running = true;

  std::vector<int> path = pathKeys(word, letters);
  // The keys of the path take the swipe at once, before the wheel is lifted.
  markKeys(path);
  if (!path.empty()) startRoutine(drawPath(std::move(path)));
}

// Called by start and again by liftPath, so guideKeys_ can hold a key twice; putBack then just
// sets the same values again.
void SwipeGuide::markKeys(const std::vector<int>& path) {
  PuzzleBoard* board = PuzzleBoard::current();
  if (!board) return;
  for (std::size_t i = 0; i < board->keys.size(); ++i) {
    auto view = board->keys[i]->view.lock();
    auto* look = view ? view->getBehaviour<KeyView>() : nullptr;
    if (!look) continue;
    const bool onPath = std::find(path.begin(), path.end(), static_cast<int>(i)) != path.end();
    look->selectableUnderMask = onPath;
    look->dim(!onPath);
    guideKeys_.push_back(view);
  }
}

void SwipeGuide::lift(eng::Node* n) { lifted_.lift(n, node()); }

void SwipeGuide::liftPath(const std::vector<int>& path) {
  PuzzleBoard* board = PuzzleBoard::current();
  if (!board || board->wordCells.empty()) return;
  // The wheel goes above the mask as a whole; the keys of the path are bright and swipeable,
  // the others dimmed and, under the mask, out of reach (marked again: the view may have
  // bound its keys since).
  for (auto& key : board->keys)
    if (auto view = key->view.lock(); view && view->parent()) {
      // The first key with a live view is enough: its parent carries the keys below it along.
      lift(view->parent());
      break;
    }
  markKeys(path);
  for (auto& cell : board->wordCells.front())
    if (cell) lift(cell->node());
}

eng::Routine SwipeGuide::drawPath(std::vector<int> keyIndices) {
  // Once the board's entrance slide has brought the wheel in.
  co_await eng::wait(kEntranceTime);
  // Has to come after the wait, since the nodes should leave their places only once the slide has
  // ended.
  liftPath(keyIndices);
  std::vector<eng::NodeRef> path;
  if (PuzzleBoard* board = PuzzleBoard::current())
    for (int i : keyIndices)
      if (i < static_cast<int>(board->keys.size())) path.push_back(board->keys[static_cast<std::size_t>(i)]->view);
  auto h = hand.lock();
  if (!h || path.empty()) co_return;
  h->setAsLastSibling();
  for (;;) {
    // Each round starts clean: the lines of the last one are hidden, and the hand, faded to 0 at
    // its end, is made opaque again.
    for (auto& l : lines)
      if (auto piece = l.lock()) piece->setActive(false);
    auto first = path.front().lock();
    if (!first) co_return;
    h->color.a = 1;
    h->setWorldPosition(first->worldPosition());
    // A path of n keys has n - 1 steps: three keys take 2 * 1.5 + 0.5 = 3.5 seconds a round. With
    // a single key there is no step, and the wait after the fade is what keeps the loop from
    // spinning without a pause.
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
      // Locked anew in each step, because a key's view can go away during a wait; the routine then
      // ends.
      auto a = path[k].lock();
      auto b = path[k + 1].lock();
      if (!a || !b) co_return;
      const eng::Vec2 from = a->worldPosition(), to = b->worldPosition();
      const float dx = to.x - from.x, dy = to.y - from.y;
      // With fewer line pieces than steps, the hand still makes the remaining moves, without a
      // line.
      if (k < lines.size())
        if (auto piece = lines[k].lock()) {
          piece->setActive(true);
          piece->setWorldPosition(from);
          piece->size = {std::sqrt(dx * dx + dy * dy), kLineThickness};
          // Degrees from the x axis: a step of dx 30, dy 40 gives a length of 50 and an angle of
          // about 53.
          piece->rotation = std::atan2(dy, dx) * 180.f / std::numbers::pi_v<float>;
        }
      eng::tween::moveWorldTo(h.get(), to, kHandStepTime);
      co_await eng::wait(kHandStepTime);
    }
    eng::tween::fadeTo(h.get(), 0, kHandFadeTime);
    co_await eng::wait(kHandFadeTime);
  }
}

void SwipeGuide::putBack() {
  for (auto& ref : guideKeys_)
    if (auto k = ref.lock())
      if (auto* look = k->getBehaviour<KeyView>()) {
        look->selectableUnderMask = false;
        look->dim(false);
      }
  guideKeys_.clear();
  lifted_.putBack();
  // The guide can close in the middle of a step, with a move or fade still running on the hand.
  if (auto h = hand.lock()) eng::tween::killAll(h.get());
}

void SwipeGuide::close() {
  state().running = false;
  putBack();
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

// The flag is lowered before the branch, so it does not outlive the guide in either case. When the
// screen is ending, the keys are dropped without being touched.
void SwipeGuide::onPopupDisable() {
  state().running = false;
  if (lifted_.screenEnding()) {
    lifted_.forget();  // the scene ends: everything goes with it
    guideKeys_.clear();
    return;
  }
  putBack();
}

}  // namespace game
