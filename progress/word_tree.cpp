/*
 * Turns the stored count of finished levels into a leaf total, a tree stage and that stage's
 * picture, and shows the total in a counter node. The model is kept in WordTreeState rather than
 * in the counter: ensureModel() fills in what is unset, while refreshModel() always reads the
 * store again. The stage, span and leaf queries call ensureModel() first, so they work before a
 * counter exists.
 */
#include "progress/word_tree.h"

#include <climits>
#include <cstdint>

#include "core/game_state.h"
#include "core/shared_state.h"
#include "engine/log.h"
#include "platform/prefs.h"

namespace game {

namespace {
// Beyond this many finished levels the leaf total would not fit an int.
constexpr int kMaxFinished = (INT_MAX - 3215) / 10;
}  // namespace

WordTreeState& WordTree::state() { return gameState<WordTreeState>(); }

// Levels pay 2, 3, 4, 6, 8 and then 10 leaves as the count grows. The subtracted constants make
// the pieces meet: at 35 levels both 3 * 35 - 10 and 4 * 35 - 45 give 95. Changing one rate means
// changing the constants after it too.
int WordTree::leavesFor(int f) {
  if (f <= 0) return 0;
  if (f <= 10) return 2 * f;
  if (f <= 35) return 3 * f - 10;
  if (f <= 195) return 4 * f - 45;
  if (f <= 435) return 6 * f - 435;
  if (f <= 955) return 8 * f - 1305;
  return 10 * f - 3215;
}

int WordTree::storedLeafTotal() {
  int f = plat::Prefs::shared().GetInt(SharedState::finishedLevelsKey());
  if (f < 0) {
    eng::log::warn("tree", "stored finished-level count " + std::to_string(f) + " is negative; the tree counts 0");
    f = 0;
  } else if (f > kMaxFinished) {
    eng::log::warn("tree", "stored finished-level count " + std::to_string(f) + " is out of range; the tree is capped");
    // Capping before the multiplication keeps leavesFor() from overflowing.
    f = kMaxFinished;
  }
  return leavesFor(f);
}

int WordTree::stageFor(int leaves) {
  if (leaves < kStageStarts[1]) return 1;
  // The comparison is strict: a total equal to the last start is still stage kStages - 1, with its
  // span exactly full. The other stages begin on their start value.
  if (leaves > kStageStarts[kStages - 1]) return kStages;
  int stage = 1;
  for (int k = 2; k <= kStages - 1; ++k)
    if (leaves >= kStageStarts[k - 1]) stage = k;
  return stage;
}

int WordTree::computedStage() { return stageFor(state().leafTotal); }

// Moves the stored stage up to date with leafTotal and tells the caller whether it changed. The
// total itself is not read from the store again here.
bool WordTree::updateStage() {
  const int stage = computedStage();
  if (stage == state().stage) return false;
  state().stage = stage;
  return true;
}

std::string WordTree::spriteName(int stage) {
  return (stage < 10 ? "shu0" : "shu") + std::to_string(stage);
}

void WordTree::loadSprites() {
  WordTreeState& s = state();
  // A failed load leaves this empty, so the next call tries again.
  if (s.stagePictures) return;
  s.stagePictures = SpriteTable::load(kSpriteTable);
  if (s.stagePictures) s.pictureByName = s.stagePictures->spritesByName;
}

std::string WordTree::spriteFor(int stage) {
  if (stage < 1 || stage > kStages) {
    eng::log::warn("tree", "tree stage " + std::to_string(stage) + " is out of range; showing stage 1");
    stage = 1;
  }
  loadSprites();
  const std::string name = spriteName(stage);
  const auto& pictures = state().pictureByName;
  if (auto it = pictures.find(name); it != pictures.end()) return it->second;
  eng::log::warn("tree", "tree picture '" + name + "' is not in the sprite table");
  return std::string(kSpriteTable) + "/" + name;
}

std::string WordTree::currentSprite() { return spriteFor(currentStage()); }

void WordTree::ensureModel() {
  WordTreeState& s = state();
  // A negative total means not read yet. It has to be filled before the stage, which is computed
  // from it; values already in range are kept even if the store has moved on.
  if (s.leafTotal < 0) s.leafTotal = storedLeafTotal();
  if (s.stage < 1 || s.stage > kStages) s.stage = computedStage();
}

int WordTree::currentStage() {
  ensureModel();
  return state().stage;
}

int WordTree::stageSpan() {
  ensureModel();
  const int stage = state().stage;
  if (stage == kStages) return kLastSpan;
  // kStageStarts counts from 0 and stages from 1, so entry stage - 1 is this stage's start and
  // entry stage is the next one's.
  return kStageStarts[stage] - kStageStarts[stage - 1];
}

int WordTree::leavesInStage() {
  ensureModel();
  const int stage = state().stage;
  // Equal to what stageSpan() returns at the last stage, so the bar reads as full.
  if (stage == kStages) return kLastSpan;
  return state().leafTotal - kStageStarts[stage - 1];
}

int WordTree::nextStageSpan() {
  ensureModel();
  const int stage = state().stage;
  // The next stage needs a start after its own to have a span; the last two stages have none and
  // return 0.
  if (stage < kStages - 1) return kStageStarts[stage + 1] - kStageStarts[stage];
  return 0;
}

void WordTree::refreshModel() {
  state().leafTotal = storedLeafTotal();
  state().stage = computedStage();
}

void WordTree::refresh() {
  refreshModel();
  showNumber(state().leafTotal);
}

void WordTree::showNumber(int value) {
  if (auto t = totalText.lock()) t->setText(std::to_string(value));
}

void WordTree::awake() {
  makeCurrent();
  if (totalText.expired())
    if (eng::Node* t = node()->find("suyenum")) totalText = t->ref();
  loadSprites();
  if (state().stage == 0) refresh();
  // The callback holds this, so onDestroy() ends the subscription before the counter goes away.
  languageSub_ = eng::Subscription<>(SharedState::state().onStateChanged, [this] { refresh(); });
}

void WordTree::onEnable() {
  ensureModel();
  showNumber(state().leafTotal);
}

void WordTree::onDestroy() {
  languageSub_.reset();
  releaseCurrent();
}

eng::Node* WordTree::buildCounterNode(eng::Node* parent, eng::Vec2 position) {
  auto n = eng::Node::create("suye");
  n->size = {240, 100};
  n->position = position;
  auto icon = n->addChild("yeimage");
  icon->size = {96, 96};
  icon->position = {-70, 0};
  icon->setImage("Sprites/leaf").raycastTarget = false;
  // awake() finds the text by this name when totalText is not set.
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

}  // namespace game
