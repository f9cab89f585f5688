/*
 * Draws one wheel key and moves it about the wheel. A built node is hidden and sends its touches
 * to the letter wheel; binding ties it to a model key, held weakly, and the frame update then
 * copies badge and count changes from that model. Placing and flying in share one move handle and
 * one rest position, and a running move is ended before the next begins. Going back to the pool
 * stops the motion, unbinds the key and hides it for reuse.
 */
#include "board/key_view.h"

#include "board/letter_image.h"
#include "board/letter_wheel.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "ui/palette.h"

namespace game {

namespace {
using palette::kNavy;
constexpr float kGrey = 200.f / 255.f;
float now() {
  auto* e = eng::Engine::get();
  return e ? e->time() : 0.f;
}
}  // namespace

eng::NodePtr KeyView::build() {
  auto n = eng::Node::create("Keybtn");
  n->size = {190, 190};
  n->setImage("Sprites/key");
  auto glow = n->addChild("glow");
  glow->size = {240, 240};
  glow->setImage("Sprites/key_glow").raycastTarget = false;
  glow->setActive(false);
  auto letter = n->addChild("letter");
  letter->size = {150, 150};
  letter->setText("", 110).bold = true;
  letter->color = kNavy;
  auto badge = n->addChild("badge");
  badge->size = {64, 64};
  badge->anchor = {0.85f, 0.85f};
  badge->setImage("Sprites/badge").raycastTarget = false;
  // Zero scale hides the badge while its node stays active; showBadge scales it up.
  badge->scale = {0, 0};
  auto count = badge->addChild("NumInGameT");
  count->size = {64, 64};
  count->setText("", 38).bold = true;
  auto* look = n->addBehaviour<KeyView>();
  n->pointer.emplace();
  n->pointer->onDown = [look](int finger, eng::Vec2 p) { LetterWheel::touch(look, true, finger, p); };
  n->pointer->onEnter = [look](int finger, eng::Vec2 p) { LetterWheel::touch(look, false, finger, p); };
  n->setActive(false);
  return n;
}

eng::Node* KeyView::part(const char* name) const { return node() ? node()->findPath(name) : nullptr; }

// The three weights add up to 1: at t = 0.5 the point is a/4 + c/2 + b/4, and at 0 and 1 it is
// exactly a and b.
eng::Vec2 KeyView::bezier(eng::Vec2 a, eng::Vec2 c, eng::Vec2 b, float t) {
  const float u = 1.f - t;
  return a * (u * u) + c * (2.f * u * t) + b * (t * t);
}

void KeyView::bind(const std::shared_ptr<WheelKey>& key, int keyCount) {
  key_ = key;
  const bool seven = keyCount == 7;
  // Seven keys get a smaller size: 130 at scale 0.9 shows 117 units, while other counts show 190
  // at 0.95, which is 180.5.
  baseScale_ = seven ? 0.9f : 0.95f;
  node()->size = seven ? eng::Vec2{130, 130} : eng::Vec2{190, 190};
  if (auto* l = part("letter")) {
    l->size = node()->size * 0.8f;
    if (l->text) l->text->fontSize = seven ? 80 : 110;
  }
  node()->scale = {baseScale_, baseScale_};
  if (key) {
    key->view = node()->ref();
    setLetter(key->letter);
  }
  // With -1 noted as shown, the next update writes the model's count even when it is 0.
  shownCount_ = -1;
  badgeShown_ = false;
  dim(false);
}

void KeyView::unbind() {
  if (auto k = key_.lock())
    if (k->view.lock().get() == node()) k->view.reset();
  key_.reset();
}

const std::string& KeyView::shownLetter() const { return letter_; }

void KeyView::setLetter(const std::string& letter) {
  // The letter image of the current language, tinted like the text it replaces; a letter
  // without an image is drawn as text.
  letter_ = letter;
  spritePath.clear();
  if (auto* l = part("letter")) spritePath = LetterImage::show(*l, letter);
  tilt();
}

// Ends a move as if it had arrived, at the rest position and base scale. Callers store the new
// target only afterwards, so the next move starts from the old place and not from mid-flight.
void KeyView::stopMove() {
  move_.stop();
  eng::tween::killAll(node());
  node()->position = restPosition;
  node()->scale = {baseScale_, baseScale_};
  moving = false;
}

void KeyView::placeAt(eng::Vec2 p) {
  // A key fresh from the pool is still hidden, so it appears on its place without a move.
  if (!placed) {
    node()->position = p;
    placed = true;
    restPosition = p;
    node()->setActive(true);
    return;
  }
  stopMove();
  restPosition = p;
  move_ = startRoutine(shuffleMove(p));
}

void KeyView::flyInTo(eng::Vec2 p) {
  if (!node()->activeSelf()) node()->setActive(true);
  stopMove();
  restPosition = p;
  move_ = startRoutine(flyIn(p));
}

eng::Routine KeyView::followPath(eng::Vec2 from, eng::Vec2 control, eng::Vec2 to) {
  const float t0 = now();
  for (;;) {
    // Progress follows the clock, not the frame count, and is capped at 1 so that a slow frame
    // cannot carry the key past its target.
    const float t = std::min((now() - t0) / kMoveTime, 1.f);
    node()->position = bezier(from, control, to, t);
    if (t >= 1.f) break;
    co_await eng::nextFrame();
  }
}

eng::Routine KeyView::flyIn(eng::Vec2 a) {
  co_await eng::wait(kFlyDelay);
  moving = true;
  const float angle = node()->rotation;
  eng::Tween spin = eng::tween::rotateBy(node(), 360.f, kMoveTime).ease(eng::Ease::Linear);
  auto seq = eng::tween::sequence(node());
  seq.append(eng::tween::scaleTo(node(), 0.6f * baseScale_, 0.05f));
  seq.append(eng::tween::scaleTo(node(), baseScale_, kMoveTime));
  // The control point is the midpoint of the way plus the target turned by 90 degrees: for a =
  // (100, 0) it is (50, 100), which bends the path sideways.
  co_await followPath({0, 0}, {a.x / 2 - a.y, a.y / 2 + a.x}, a);
  node()->position = a;
  // One full turn lands where it began: the tilt starts from there, not from 360 degrees
  // (it would turn the key a whole round back, upside down on the way).
  spin.kill();
  node()->rotation = angle;
  tilt();
  moving = false;
}

// Goes to the centre in 0.3 s, waits 0.1 s and flies out to the target in 0.3 s. The turn of -360
// degrees on the way in is undone by +360 on the way out.
eng::Routine KeyView::shuffleMove(eng::Vec2 a) {
  moving = true;
  const eng::Vec2 p = node()->position;
  eng::tween::rotateBy(node(), -360.f, kMoveTime).ease(eng::Ease::Linear);
  eng::tween::scaleTo(node(), 0.75f * baseScale_, kMoveTime);
  co_await followPath(p, {p.x / 2 + p.y, p.y / 2 - p.x}, {0, 0});
  co_await eng::wait(0.1f);
  eng::tween::rotateBy(node(), 360.f, kMoveTime).ease(eng::Ease::Linear);
  eng::tween::scaleTo(node(), baseScale_, kMoveTime);
  co_await followPath({0, 0}, {a.x / 2 + a.y, a.y / 2 - a.x}, a);
  node()->position = a;
  tilt();
  moving = false;
}

void KeyView::tilt() {
  if (!tiltAfterPlacing || !node()) return;
  const float a = static_cast<float>(eng::Random::shared().range(-10, 10));
  eng::tween::rotateTo(node(), a, 0.2f).ease(eng::Ease::Linear);
  // The badge turns against the key, so its number stays upright.
  if (auto* b = part("badge")) eng::tween::rotateTo(b, -a, 0.2f).ease(eng::Ease::Linear);
}

void KeyView::showBadge(bool shown, bool animate) {
  eng::Node* b = part("badge");
  if (!b) return;
  badgeShown_ = shown;
  auto k = key_.lock();
  eng::tween::killAll(b);
  if (!animate) {
    b->scale = shown ? eng::Vec2{1, 1} : eng::Vec2{0, 0};
  } else if (shown && k && k->lettersLeft != 0) {
    auto seq = eng::tween::sequence(b);
    seq.append(eng::tween::scaleTo(b, 1.3f, 0.3f));
    seq.append(eng::tween::scaleTo(b, 1.f, 0.1f));
  }
  if (shown && k) showCount(k->lettersLeft);
}

void KeyView::showCount(int n) {
  // Noted before the early return, otherwise update would call this again every frame while the
  // counts are not bought.
  shownCount_ = n;
  if (!WheelKey::state().letterCountsBought) return;
  eng::Node* b = part("badge");
  if (auto* t = part("badge/NumInGameT"))
    if (t->text) t->text->text = std::to_string(n);
  if (n <= 0) {
    if (b) {
      eng::tween::killAll(b);
      b->scale = {0, 0};
    }
    dim(true);
  }
}

void KeyView::dim(bool dimmed) {
  // The grey value is used for alpha too, so a dimmed key is also about 78% opaque.
  node()->color = dimmed ? eng::Color{kGrey, kGrey, kGrey, kGrey} : eng::Color{1, 1, 1, 1};
}

void KeyView::setSelectedLook(int type) {
  selected_ = type == 1;
  if (node()->image) node()->image->sprite = selected_ ? "Sprites/key_selected" : "Sprites/key";
  if (auto* l = part("letter")) l->color = selected_ ? eng::Color{1, 1, 1, 1} : kNavy;
  // The model's flag changes together with the look, because the wheel drops its whole selection
  // when a selected key's flag is off.
  if (auto k = key_.lock()) k->selected = selected_;
}

void KeyView::showGlow(bool on) {
  eng::Node* g = part("glow");
  if (!g) return;
  glowLoop_.kill();
  if (!on) {
    g->setActive(false);
    return;
  }
  g->setActive(true);
  // The yoyo swings between the starting alpha and 1, so this sets its lower end.
  g->color.a = 0.5f;
  glowLoop_ = eng::tween::fadeTo(g, 1.f, 1.f).ease(eng::Ease::Linear).loops(-1, eng::LoopType::Yoyo);
}

void KeyView::resetForPool() {
  move_.stop();
  eng::tween::killAll(node());
  // Makes the next placeAt immediate again.
  placed = false;
  moving = false;
  selected_ = false;
  node()->rotation = 0;
  node()->scale = {1, 1};
  node()->position = {0, 0};
  if (node()->image) node()->image->sprite = "Sprites/key";
  showGlow(false);
  unbind();
  node()->setActive(false);
}

// The pool reset leaves the scale at 1; enabling the node restores the one chosen in bind.
void KeyView::onEnable() { node()->scale = {baseScale_, baseScale_}; }

void KeyView::update(float) {
  auto k = key_.lock();
  if (!k) return;
  if (k->badgeShown != badgeShown_) showBadge(k->badgeShown, false);
  if (k->lettersLeft != shownCount_) showCount(k->lettersLeft);
}

}  // namespace game
