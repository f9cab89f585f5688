#include "progress/word_tree.h"

#include <climits>
#include <cstdint>

#include "core/shared_state.h"
#include "engine/log.h"
#include "platform/prefs.h"

namespace game {

namespace {
// Beyond this many finished levels the leaf total would not fit an int.
constexpr int kMaxFinished = (INT_MAX - 3215) / 10;
}  // namespace

WordTree::~WordTree() {
  if (single_ == this) single_ = nullptr;
}

int WordTree::leavesFor(int f) {
  if (f <= 0) return 0;
  if (f <= 10) return 2 * f;
  if (f <= 35) return 3 * f - 10;
  if (f <= 195) return 4 * f - 45;
  if (f <= 435) return 6 * f - 435;
  if (f <= 955) return 8 * f - 1305;
  return 10 * f - 3215;
}

int WordTree::getTreeNum() {
  int f = plat::Prefs::shared().GetInt(SharedState::FINISHNUM());
  if (f < 0) {
    eng::log::warn("stored finished-level count " + std::to_string(f) + " is negative; the tree counts 0");
    f = 0;
  } else if (f > kMaxFinished) {
    eng::log::warn("stored finished-level count " + std::to_string(f) + " is out of range; the tree is capped");
    f = kMaxFinished;
  }
  return leavesFor(f);
}

int WordTree::stageFor(int leaves) {
  if (leaves < levelnum[1]) return 1;
  if (leaves > levelnum[kStages - 1]) return kStages;
  int stage = 1;
  for (int k = 2; k <= kStages - 1; ++k)
    if (leaves >= levelnum[k - 1]) stage = k;
  return stage;
}

int WordTree::Grow() { return stageFor(num); }

bool WordTree::Growchange() {
  const int g = Grow();
  if (g == Grownum) return false;
  Grownum = g;
  return true;
}

std::string WordTree::spriteName(int stage) {
  return (stage < 10 ? "shu0" : "shu") + std::to_string(stage);
}

void WordTree::loadSprites() {
  if (sso) return;
  sso = SpriteTable::load(kSpriteTable);
  if (sso) ssoDic = sso->spritesByName;
}

std::string WordTree::spriteFor(int stage) {
  if (stage < 1 || stage > kStages) {
    eng::log::warn("tree stage " + std::to_string(stage) + " is out of range; showing stage 1");
    stage = 1;
  }
  loadSprites();
  const std::string name = spriteName(stage);
  if (auto it = ssoDic.find(name); it != ssoDic.end()) return it->second;
  eng::log::warn("tree picture '" + name + "' is not in the sprite table");
  return std::string(kSpriteTable) + "/" + name;
}

std::string WordTree::Growsprite() { return spriteFor(GetGrownum()); }

void WordTree::ensureModel() {
  if (num < 0) num = getTreeNum();
  if (Grownum < 1 || Grownum > kStages) Grownum = Grow();
}

int WordTree::GetGrownum() {
  ensureModel();
  return Grownum;
}

int WordTree::lznum() {
  ensureModel();
  if (Grownum == kStages) return kLastSpan;
  return levelnum[Grownum] - levelnum[Grownum - 1];
}

int WordTree::lnum() {
  ensureModel();
  if (Grownum == kStages) return kLastSpan;
  return num - levelnum[Grownum - 1];
}

int WordTree::nextlznum() {
  ensureModel();
  if (Grownum < kStages - 1) return levelnum[Grownum + 1] - levelnum[Grownum];
  return 0;
}

void WordTree::refreshModel() {
  num = getTreeNum();
  Grownum = Grow();
}

void WordTree::Refresh() {
  refreshModel();
  showNumber(num);
}

void WordTree::showNumber(int value) {
  if (auto t = suyenum.lock()) t->setText(std::to_string(value));
}

void WordTree::awake() {
  single_ = this;
  if (suyenum.expired())
    if (eng::Node* t = node()->find("suyenum")) suyenum = t->ref();
  loadSprites();
  if (Grownum == 0) Refresh();
  languageSub_ = eng::Subscription<>(SharedState::changeEvent, [this] { Refresh(); });
}

void WordTree::onEnable() {
  ensureModel();
  showNumber(num);
}

void WordTree::onDestroy() {
  languageSub_.reset();
  if (single_ == this) single_ = nullptr;
}

eng::Node* WordTree::buildCounterNode(eng::Node* parent, eng::Vec2 position) {
  auto n = eng::Node::create("suye");
  n->size = {240, 100};
  n->position = position;
  auto icon = n->addChild("yeimage");
  icon->size = {96, 96};
  icon->position = {-70, 0};
  icon->setImage("Sprites/leaf").raycastTarget = false;
  auto text = n->addChild("suyenum");
  text->size = {140, 80};
  text->position = {40, 0};
  text->setText("0", 48).bold = true;
  parent->addChild(n);
  return n.get();
}

WordTree* WordTree::createCounter(eng::Node* parent, eng::Vec2 position) {
  return buildCounterNode(parent, position)->addBehaviour<WordTree>();
}

void WordTree::resetForTests() {
  num = -1;
  Grownum = 0;
  sso.reset();
  ssoDic.clear();
  single_ = nullptr;
}

}  // namespace game
