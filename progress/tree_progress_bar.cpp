/*
 * Shows how far the tree is within its stage. refresh() copies the numbers from WordTree and
 * fillRoutine() then counts them up locally, so the display can differ from the model until the
 * next refresh. Setup runs once through begin(), called by start() or by an earlier addLeaves(). A
 * tap sets secondsLeft, which hideRoutine() counts down before it fades and hides the bar; hiding_
 * keeps a second such routine from starting meanwhile.
 */
#include "progress/tree_progress_bar.h"

#include "platform/text.h"
#include "progress/word_tree.h"

namespace game {

void TreeProgressBar::awake() {
  eng::Node* n = node();
  auto findRef = [n](eng::NodeRef& ref, const char* name) {
    if (ref.expired())
      if (eng::Node* c = n->find(name)) ref = c->ref();
  };
  findRef(treePicture, "su");
  findRef(bar, "bar");
  findRef(barFill, "fill");
  findRef(barText, "text");
  // addLeaves(), treeTapped() and hideRoutine() use the bar's group without checking it, so it has
  // to exist from here on.
  if (auto b = bar.lock(); b && !b->group) b->group.emplace();
}

void TreeProgressBar::begin() {
  makeCurrent();
  started_ = true;
  refresh();
}

void TreeProgressBar::start() {
  if (started_) return;   // a fill asked for before the first frame already set the bar up
  begin();
  setBarShown(false);
}

void TreeProgressBar::onEnable() {
  if (started_) refresh();
}

void TreeProgressBar::onDestroy() { releaseCurrent(); }

// --- the numbers ---

void TreeProgressBar::refresh() {
  stageSpan = WordTree::stageSpan();
  leavesInStage = WordTree::leavesInStage();
  showValues();
  // Must follow showValues(): at the last stage it replaces the "n/n" text just written.
  applyStageLook();
}

void TreeProgressBar::treeGrown() { refresh(); }

void TreeProgressBar::showValues() {
  if (auto txt = barText.lock()) txt->setText(plat::text::format("{0}/{1}", leavesInStage, stageSpan));
  if (auto f = barFill.lock()) {
    if (!f->image) f->setImage("Sprites/progress_fill");
    f->image->fillAmount = stageSpan > 0 ? static_cast<float>(leavesInStage) / static_cast<float>(stageSpan) : 0.f;
  }
  showTextColor();
}

void TreeProgressBar::showTextColor() {
  auto txt = barText.lock();
  if (!txt || !txt->text) return;
  auto f = barFill.lock();
  // A missing or inactive fill counts as empty, which gives light text. At 12 of 20 the amount is
  // 0.6, so the text is dark with a light outline; exactly 0.5 already counts as filled.
  const float amount = f && f->image && f->activeSelf() ? f->image->fillAmount : 0.f;
  txt->color = textColorFor(amount);
  const eng::Color other = amount >= 0.5f ? kTextOverFrame : kTextOverFill;
  txt->text->outline = eng::Color{other.r, other.g, other.b, 1};
}

void TreeProgressBar::applyStageLook() {
  auto txt = barText.lock();
  auto f = barFill.lock();
  if (WordTree::currentStage() == WordTree::kStages) {
    // A bar without a fill cannot show the last stage by tint, so its text says it instead.
    if (!f) {
      if (txt) txt->setText("MAX");
    } else {
      if (txt) txt->setText("Word Tree");
      f->color = maxColor;
    }
  } else if (f) {
    f->color = normalColor;
  }
  showTextColor();
}

void TreeProgressBar::addLeaves(int count, float delay) {
  // begin() has to come first because it reloads the numbers that the count then starts from.
  if (!started_) begin();
  setBarShown(true);
  if (auto b = bar.lock()) b->group->alpha = 1.f;
  // On an inactive node no count runs; onEnable() later shows the model's numbers instead.
  if (node()->activeInHierarchy()) startRoutine(fillRoutine(count, delay));
}

eng::Routine TreeProgressBar::fillRoutine(int count, float delay) {
  // The span the bar rolls over into: the next stage's. The last two stages have no next span
  // (0) and roll over into their own, which is the last stage's. A bar that is full while the
  // model still names the stage just completed thus rolls into the right span too.
  int nextSpan = WordTree::nextStageSpan();
  if (nextSpan <= 0) nextSpan = WordTree::stageSpan();
  if (nextSpan <= 0) nextSpan = WordTree::kLastSpan;
  co_await eng::wait(delay);
  while (count > 0) {
    co_await eng::wait(kStepTime);
    leavesInStage += 1;
    count -= 1;
    // A full bar stays full until one more leaf arrives. With 19 of 20, a next span of 30 and
    // count 3, the bar shows 20/20, then 1/30, then 2/30.
    if (leavesInStage > stageSpan) {
      stageSpan = nextSpan;
      leavesInStage = 1;
    }
    showValues();
  }
}

// --- tapping the tree ---

void TreeProgressBar::treeTapped() {
  if (auto s = treePicture.lock()) {
    eng::tween::killAll(s.get());
    auto seq = eng::tween::sequence(s.get());
    // Only the height bounces; the current width is kept. The last step returns the height to 1,
    // so a bounce cut short by another tap leaves no lasting stretch.
    const float x = s->scale.x;
    seq.append(eng::tween::scaleTo(s.get(), eng::Vec2{x, 1.05f}, kBounceTime).ease(eng::Ease::Linear));
    seq.append(eng::tween::scaleTo(s.get(), eng::Vec2{x, 0.95f}, kBounceTime).ease(eng::Ease::Linear));
    seq.append(eng::tween::scaleTo(s.get(), eng::Vec2{x, 1.f}, kBounceTime).ease(eng::Ease::Linear));
  }
  // A running hideRoutine() picks up this new value at its next one-second tick, so a repeated tap
  // does not restart the tick. With ticks at 1, 2 and 3 s, a tap at 1.5 s starts the fade at 3 s.
  secondsLeft = kShowSeconds;
  if (fade_.active()) {
    // Tapped again while the bar was fading out: it comes back at full strength.
    fade_.kill();
    if (auto b = bar.lock()) b->group->alpha = 1.f;
  }
  if (!barShown()) {
    setBarShown(true);
    if (auto b = bar.lock()) b->group->alpha = 1.f;
  }
  if (!hiding_ && node()->activeInHierarchy()) {
    hiding_ = true;
    startRoutine(hideRoutine());
  }
}

eng::Routine TreeProgressBar::hideRoutine() {
  while (true) {
    co_await eng::wait(1.f);
    secondsLeft -= 1;
    if (secondsLeft > 0) continue;
    auto b = bar.lock();
    if (!b) break;
    fade_ = eng::tween::groupFadeTo(b.get(), 0.f, kFadeTime).ease(eng::Ease::Linear);
    co_await eng::wait(kFadeTime);
    if (secondsLeft > 0) continue;   // a tap during the fade keeps the bar
    fade_.kill();
    setBarShown(false);
    // The fade left the group at zero; restoring it while the bar is hidden makes the next showing
    // visible.
    b->group->alpha = 1.f;
    break;
  }
  hiding_ = false;
}

// --- parts ---

void TreeProgressBar::setBarShown(bool on) {
  if (auto b = bar.lock()) b->setActive(on);
}

bool TreeProgressBar::barShown() const {
  auto b = bar.lock();
  return b && b->activeSelf();
}

std::string TreeProgressBar::text() const {
  auto txt = barText.lock();
  return txt && txt->text ? txt->text->text : std::string{};
}

float TreeProgressBar::fill() const {
  auto f = barFill.lock();
  return f && f->image ? f->image->fillAmount : 0.f;
}

TreeProgressBar* TreeProgressBar::create(eng::Node* parent, bool withFill, eng::Vec2 position) {
  auto n = eng::Node::create("jindu");
  n->size = {600, 700};
  n->position = position;
  // The child names here are the ones awake() looks for, so they have to change together.
  auto tree = n->addChild("su");
  tree->size = {520, 560};
  tree->position = {0, 60};
  // The pivot at the bottom edge keeps the foot of the tree still while treeTapped() stretches it.
  tree->pivot = {0.5f, 0.f};
  tree->setImage(WordTree::currentSprite()).preserveAspect = true;
  const eng::NodeRef ref = n->ref();
  // The button holds a node reference rather than a pointer, so a tap after the node is gone finds
  // nothing to call.
  tree->setButton([ref] {
    if (auto h = ref.lock())
      if (auto* j = h->getBehaviour<TreeProgressBar>()) j->treeTapped();
  });
  tree->button->pressScale = 1.f;
  auto frame = n->addChild("bar");
  frame->size = {600, 56};
  frame->position = {0, -300};
  frame->group.emplace();
  frame->setImage("Sprites/progress_frame").sliced = true;
  frame->image->raycastTarget = false;
  if (withFill) {
    auto f = frame->addChild("fill");
    f->size = {588, 44};
    f->setImage("Sprites/progress_fill").raycastTarget = false;
  }
  auto txt = frame->addChild("text");
  txt->size = {580, 50};
  txt->setText("0/0", 36).bold = true;
  parent->addChild(n);
  return n->addBehaviour<TreeProgressBar>();
}

}  // namespace game
