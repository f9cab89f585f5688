/*
 * Runs the help popup as two independent activities: a strip of pages moved by finger or arrows,
 * and an endless routine that spells a word on the first page. Both ways of turning pages end in
 * changePage(), which sets `page_` at once and starts a slide; showArrivedPage() brings dots and
 * arrows up to date when the slide ends. start() must fill in the letters before the routine
 * begins, because the routine reads from the keys how many there are.
 */
#include "shell/help_pages.h"

#include <cmath>

#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/tween.h"
#include "platform/text.h"
#include "ui/panel_parts.h"

namespace game {

void openHelpPages() { Popup::openTemplate(HelpPages::kTemplate, 0, true); }

// The speed is constant, so a shorter way takes less time: from x -200 to page 1 at -800 is 600
// units, 600 * 0.3 / 800 = 0.225 s.
float HelpPages::slideTime(int page, float x) {
  return std::fabs(x - pageX(page)) * kSecondsPerWidth / kPageWidth;
}

std::vector<std::string> HelpPages::demoLetters(const std::string& word) {
  std::vector<std::string> out;
  // Counts code points, not bytes, so a letter of several bytes in UTF-8 stays whole and counts
  // once.
  for (char32_t c : plat::text::toU32(word)) {
    if (static_cast<int>(out.size()) == kDemoLetters) break;
    out.push_back(plat::text::toUtf8(c));
  }
  return out;
}

void HelpPages::start() {
  const auto letters = demoLetters(panel::localized("HelpWord", ""));
  for (int i = 0; i < kDemoLetters; ++i) {
    const std::string l = i < static_cast<int>(letters.size()) ? letters[static_cast<std::size_t>(i)] : std::string{};
    if (auto k = demoKeys[static_cast<std::size_t>(i)].lock()) {
      // Keys without a letter are hidden, and demonstrate() stops at the first hidden key: a word
      // of three letters makes three stops.
      k->setActive(!l.empty());
      if (eng::Node* t = k->find("letter")) t->setText(l);
    }
    if (auto s = wordSlots[static_cast<std::size_t>(i)].lock()) s->setText(l);
  }
  page_ = 0;
  if (auto s = strip.lock()) s->position.x = 0;
  for (std::size_t i = 0; i < dots.size(); ++i)
    if (auto d = dots[i].lock()) d->color.a = i == 0 ? 1.f : 0.35f;
  panel::setShown(previousArrow, false);
  panel::setShown(nextArrow, true);
  if (!letters.empty()) startRoutine(demonstrate());
}

// A move past either end returns before anything changes, so no slide starts; release() relies on
// this. `page_` changes before the slide, so a second turn during a slide counts from the new
// page.
void HelpPages::changePage(int n) {
  const int wanted = page_ + n;
  if (wanted < 0 || wanted >= kPages) return;
  page_ = wanted;
  auto s = strip.lock();
  if (!s) return;
  // While a slide to another page runs, no dot is lit; showArrivedPage() lights the right one. A
  // slide back into place (n = 0) leaves the dots alone.
  if (n != 0)
    for (auto& d : dots)
      if (auto dot = d.lock()) dot->color.a = 0.35f;
  // An arrow with nowhere left to lead disappears at once, while one that becomes useful again
  // appears only on arrival.
  if (page_ == 0) panel::setShown(previousArrow, false);
  if (page_ == 1) panel::setShown(demoLine, false);
  if (page_ == kPages - 1) panel::setShown(nextArrow, false);
  // Ends the earlier slide first, or two tweens would write the strip's x.
  eng::tween::killAll(s.get());
  eng::NodeRef self = node() ? node()->ref() : eng::NodeRef{};
  slide_ = eng::tween::moveX(s.get(), pageX(page_), slideTime(page_, s->position.x));
  // The popup may be gone when the slide ends, so its node is checked before `this` is used.
  slide_.onComplete([this, self] {
    if (self.lock()) showArrivedPage();
  });
}

void HelpPages::showArrivedPage() {
  panel::setShown(previousArrow, page_ > 0);
  panel::setShown(nextArrow, page_ < kPages - 1);
  if (auto d = dots[static_cast<std::size_t>(page_)].lock()) d->color.a = 1.f;
  if (page_ == 0) panel::setShown(demoLine, true);
}

void HelpPages::arrow(int n) {
  SoundPlayer::playEffect(0);
  changePage(n);
}

void HelpPages::onPopupEnable() { scrollLockLeft_ = kScrollLockSeconds; }

// Stops a running slide under the finger. The release then starts a new slide from there, whose
// end also makes up for the arrival that was cut off.
void HelpPages::press(float x) {
  auto s = strip.lock();
  if (!s || scrollLockLeft_ > 0) return;
  eng::tween::killAll(s.get());
  pressed_ = true;
  pressX_ = x;
  pressStripX_ = s->position.x;
}

void HelpPages::drag(float x) {
  auto s = strip.lock();
  if (!s || !pressed_) return;
  // Measured from the press, not from the last drag, so no error adds up: pressed at 100 with the
  // strip at -800, a finger at 40 puts it at -860.
  s->position.x = pressStripX_ + (x - pressX_);
}

// There is no minimum distance: any shift to the left turns forward, any to the right turns back,
// and a release at the same x returns the strip to its page.
void HelpPages::release(float x) {
  if (!pressed_) return;
  pressed_ = false;
  if (x == pressX_) changePage(0);
  else changePage(x > pressX_ ? -1 : 1);
  // Past an end the strip still goes back to the page it stands on.
  if (!slide_.active()) changePage(0);
}

// The line hides once the strip is 300 or more to the left and returns when page 0 is at rest.
// This switches the parent node only; demonstrate() switches the pieces.
void HelpPages::update(float dt) {
  if (scrollLockLeft_ > 0) scrollLockLeft_ -= dt;
  if (auto s = strip.lock(); s && page_ == 0 && !pressed_ && s->position.x > -300 && !slide_.active())
    panel::setShown(demoLine, true);
  else if (s && s->position.x <= -300)
    panel::setShown(demoLine, false);
}

void HelpPages::closeButton() {
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void HelpPages::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

// Each round clears the previous one, then visits the keys in order. With four letters a round
// lasts 10.8 s: 0.3 at the start, 3.5 of movement, 5 of pauses and 2 at the end.
eng::Routine HelpPages::demonstrate() {
  auto h = hand.lock();
  auto line = demoLine.lock();
  auto box = wordBox.lock();
  if (!h || !line || !box) co_return;
  const std::array<eng::Vec2, kDemoLetters> stops{{{-150, 0}, {150, 0}, {0, 150}, {0, -150}}};
  const std::array<float, kDemoLetters> times{1.f, 1.f, 1.f, 0.5f};
  const std::array<float, kDemoLetters> waits{1.f, 1.f, 1.f, 2.f};
  for (;;) {
    for (auto& r : wordSlots)
      if (auto s = r.lock()) s->setActive(false);
    for (int i = 0; i < line->childCount(); ++i) line->child(i)->setActive(false);
    box->setActive(false);
    h->setActive(true);
    h->position = {-350, 0};
    co_await eng::wait(0.3f);
    for (int i = 0; i < kDemoLetters; ++i) {
      auto key = demoKeys[static_cast<std::size_t>(i)].lock();
      if (!key || !key->activeSelf()) break;
      eng::tween::moveTo(h.get(), stops[static_cast<std::size_t>(i)], times[static_cast<std::size_t>(i)]);
      co_await eng::wait(times[static_cast<std::size_t>(i)]);
      box->setActive(true);
      box->size = {90.f + 80.f * static_cast<float>(i), 100};
      if (auto s = wordSlots[static_cast<std::size_t>(i)].lock()) s->setActive(true);
      if (i > 0 && i - 1 < line->childCount()) {
        eng::Node* piece = line->child(i - 1);
        const eng::Vec2 a = stops[static_cast<std::size_t>(i - 1)], b = stops[static_cast<std::size_t>(i)];
        piece->setActive(true);
        piece->position = a;
        piece->size = {std::hypot(b.x - a.x, b.y - a.y), 18};
        // The piece starts at the previous stop and is turned towards this one, with radians
        // converted to degrees. From (150, 0) to (0, 150) it is about 212 long at 135 degrees.
        piece->rotation = std::atan2(b.y - a.y, b.x - a.x) * 57.29578f;
      }
      co_await eng::wait(waits[static_cast<std::size_t>(i)]);
    }
    co_await eng::wait(2.f);
  }
}

}  // namespace game
