#include "progress/tree_progress_bar.h"

#include "platform/text.h"
#include "progress/word_tree.h"

namespace game {

TreeProgressBar::~TreeProgressBar() {
  if (single_ == this) single_ = nullptr;
}

void TreeProgressBar::awake() {
  eng::Node* n = node();
  auto findRef = [n](eng::NodeRef& ref, const char* name) {
    if (ref.expired())
      if (eng::Node* c = n->find(name)) ref = c->ref();
  };
  findRef(su, "su");
  findRef(grop, "bar");
  findRef(sujdimg, "fill");
  findRef(sujdText, "text");
  if (auto b = grop.lock(); b && !b->group) b->group.emplace();
}

void TreeProgressBar::begin() {
  single_ = this;
  started_ = true;
  shuax();
}

void TreeProgressBar::start() {
  if (started_) return;   // a fill asked for before the first frame already set the bar up
  begin();
  setBarShown(false);
}

void TreeProgressBar::onEnable() {
  if (started_) shuax();
}

void TreeProgressBar::onDestroy() {
  if (single_ == this) single_ = nullptr;
}

// --- the numbers ---

void TreeProgressBar::shuax() {
  yznum = WordTree::lznum();
  ynum = WordTree::lnum();
  showValues();
  suyeMax();
}

void TreeProgressBar::added() { shuax(); }

void TreeProgressBar::showValues() {
  if (auto txt = sujdText.lock()) txt->setText(plat::text::format("{0}/{1}", ynum, yznum));
  if (auto f = sujdimg.lock()) {
    if (!f->image) f->setImage("Sprites/progress_fill");
    f->image->fillAmount = yznum > 0 ? static_cast<float>(ynum) / static_cast<float>(yznum) : 0.f;
  }
}

void TreeProgressBar::suyeMax() {
  auto txt = sujdText.lock();
  auto f = sujdimg.lock();
  if (WordTree::GetGrownum() == WordTree::kStages) {
    if (!f) {
      if (txt) txt->setText("MAX");
    } else {
      if (txt) {
        txt->setText("Word Tree");
        txt->color = maxcolor;
      }
      f->color = maxcolor;
    }
  } else if (f) {
    if (txt) txt->color = normalc;
    f->color = normalc;
  }
}

void TreeProgressBar::add(int n, float delay) {
  if (!started_) begin();
  setBarShown(true);
  if (auto b = grop.lock()) b->group->alpha = 1.f;
  if (node()->activeInHierarchy()) startRoutine(fillRoutine(n, delay));
}

eng::Routine TreeProgressBar::fillRoutine(int n, float delay) {
  // The span the bar rolls over into: the next stage's. The last two stages have no next span
  // (0) and roll over into their own, which is the last stage's. A bar that is full while the
  // model still names the stage just completed thus rolls into the right span too.
  int z = WordTree::nextlznum();
  if (z <= 0) z = WordTree::lznum();
  if (z <= 0) z = WordTree::kLastSpan;
  co_await eng::wait(delay);
  while (n > 0) {
    co_await eng::wait(kStepTime);
    ynum += 1;
    n -= 1;
    if (ynum > yznum) {
      yznum = z;
      ynum = 1;
    }
    showValues();
  }
}

// --- tapping the tree ---

void TreeProgressBar::jindubtn() {
  if (auto s = su.lock()) {
    eng::tween::killAll(s.get());
    auto seq = eng::tween::sequence(s.get());
    const float x = s->scale.x;
    seq.append(eng::tween::scaleTo(s.get(), eng::Vec2{x, 1.05f}, kBounceTime).ease(eng::Ease::Linear));
    seq.append(eng::tween::scaleTo(s.get(), eng::Vec2{x, 0.95f}, kBounceTime).ease(eng::Ease::Linear));
    seq.append(eng::tween::scaleTo(s.get(), eng::Vec2{x, 1.f}, kBounceTime).ease(eng::Ease::Linear));
  }
  t = kShowSeconds;
  if (fade_.active()) {
    // Tapped again while the bar was fading out: it comes back at full strength.
    fade_.kill();
    if (auto b = grop.lock()) b->group->alpha = 1.f;
  }
  if (!barShown()) {
    setBarShown(true);
    if (auto b = grop.lock()) b->group->alpha = 1.f;
  }
  if (!hiding_ && node()->activeInHierarchy()) {
    hiding_ = true;
    startRoutine(hideRoutine());
  }
}

eng::Routine TreeProgressBar::hideRoutine() {
  while (true) {
    co_await eng::wait(1.f);
    t -= 1;
    if (t > 0) continue;
    auto b = grop.lock();
    if (!b) break;
    fade_ = eng::tween::groupFadeTo(b.get(), 0.f, kFadeTime).ease(eng::Ease::Linear);
    co_await eng::wait(kFadeTime);
    if (t > 0) continue;   // a tap during the fade keeps the bar
    fade_.kill();
    setBarShown(false);
    b->group->alpha = 1.f;
    break;
  }
  hiding_ = false;
}

// --- parts ---

void TreeProgressBar::setBarShown(bool on) {
  if (auto b = grop.lock()) b->setActive(on);
}

bool TreeProgressBar::barShown() const {
  auto b = grop.lock();
  return b && b->activeSelf();
}

std::string TreeProgressBar::text() const {
  auto txt = sujdText.lock();
  return txt && txt->text ? txt->text->text : std::string{};
}

float TreeProgressBar::fill() const {
  auto f = sujdimg.lock();
  return f && f->image ? f->image->fillAmount : 0.f;
}

TreeProgressBar* TreeProgressBar::create(eng::Node* parent, bool withFill, eng::Vec2 position) {
  auto n = eng::Node::create("jindu");
  n->size = {600, 700};
  n->position = position;
  auto tree = n->addChild("su");
  tree->size = {520, 560};
  tree->position = {0, 60};
  tree->pivot = {0.5f, 0.f};
  tree->setImage(WordTree::Growsprite()).preserveAspect = true;
  const eng::NodeRef ref = n->ref();
  tree->setButton([ref] {
    if (auto h = ref.lock())
      if (auto* j = h->getBehaviour<TreeProgressBar>()) j->jindubtn();
  });
  tree->button->pressScale = 1.f;
  auto bar = n->addChild("bar");
  bar->size = {600, 56};
  bar->position = {0, -300};
  bar->group.emplace();
  bar->setImage("Sprites/progress_frame").sliced = true;
  bar->image->raycastTarget = false;
  if (withFill) {
    auto f = bar->addChild("fill");
    f->size = {588, 44};
    f->setImage("Sprites/progress_fill").raycastTarget = false;
  }
  auto txt = bar->addChild("text");
  txt->size = {580, 50};
  txt->setText("0/0", 36).bold = true;
  parent->addChild(n);
  return n->addBehaviour<TreeProgressBar>();
}

}  // namespace game
