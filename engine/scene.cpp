/*
 * Keeps scene and template builders by name and swaps the live scene tree. load() and loadAsync()
 * only record a request; applyPending() carries it out, tearing down the old root before the new
 * builder runs, so two scene trees never stand side by side in the manager. Templates are
 * independent of this and build at once.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"

namespace eng {

namespace {
// Counted in applyPending() calls: progress goes 0.3, 0.6, 0.9, and the fourth call is the first
// that can activate.
constexpr int kAsyncFrames = 3;   // frames an asynchronous load takes to reach 0.9
}

void SceneManager::registerScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

bool SceneManager::hasScene(const std::string& name) const { return builders_.count(name) > 0; }

void SceneManager::load(const std::string& name) {
  if (!hasScene(name)) {
    log::error("scene '" + name + "' is not registered");
    return;
  }
  // The last request wins: a second load() before the switch replaces the name, and a running
  // asynchronous load is dropped.
  pending_ = name;
  hasPending_ = true;
  async_.reset();
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadAsync(const std::string& name, bool allowActivation) {
  auto load = std::make_shared<AsyncSceneLoad>();
  load->name = name;
  load->allowActivation = allowActivation;
  if (!hasScene(name)) {
    log::error("scene '" + name + "' is not registered");
    // An unknown name is reported as done with progress still 0, so a caller waiting on done does
    // not hang. A load already under way is left alone.
    load->done = true;
    return load;
  }
  async_ = load;
  asyncFrames_ = 0;
  return load;
}

bool SceneManager::applyPending() {
  if (!hasPending_ && async_) {
    if (asyncFrames_ < kAsyncFrames) {
      ++asyncFrames_;
      async_->progress = 0.9f * static_cast<float>(asyncFrames_) / kAsyncFrames;
    } else if (async_->allowActivation) {
      pending_ = async_->name;
      hasPending_ = true;
    }
  }
  if (!hasPending_) return false;
  // Cleared before the builder runs, so a load() made inside the builder stays queued for the next
  // call.
  hasPending_ = false;
  auto it = builders_.find(pending_);
  if (it == builders_.end()) return false;
  std::shared_ptr<AsyncSceneLoad> finishing;
  // Taken out before the builder runs, which leaves async_ free for a loadAsync() made there. A
  // load for another scene is discarded.
  if (async_ && async_->name == pending_) finishing = std::move(async_);
  async_.reset();
  if (root_) {
    // Moving the pointer out first makes root() null while the old tree is being destroyed.
    NodePtr old = std::move(root_);
    old->destroyNow();
  }
  if (logSwitches_)
    log::info("scene", current_.empty() ? "scene '" + pending_ + "' starts"
                                        : "scene '" + pending_ + "' starts (after '" + current_ + "')");
  current_ = pending_;
  root_ = Node::create(current_);
  root_->size = Engine::get() ? Engine::get()->canvasSize() : Vec2{Engine::kCanvasWidth, Engine::kCanvasHeight};
  SceneBuilder builder = it->second;  // the builder may register scenes
  builder(*root_);
  // Marked only after the builder returns, so whoever sees done also finds the tree built.
  if (finishing) {
    finishing->progress = 1;
    finishing->done = true;
  }
  return true;
}

void SceneManager::clear() {
  async_.reset();
  hasPending_ = false;
  if (root_) {
    NodePtr old = std::move(root_);
    old->destroyNow();
  }
}

void Templates::registerBuilder(const std::string& name, TemplateBuilder b) { builders_[name] = std::move(b); }

bool Templates::has(const std::string& name) const { return builders_.count(name) > 0; }

NodePtr Templates::instantiate(const std::string& name, Node* parent) const {
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    log::error("template '" + name + "' is not registered");
    return nullptr;
  }
  // Calling an empty std::function would throw, so it is treated like a builder that returned
  // null.
  NodePtr n = it->second ? it->second() : nullptr;
  if (!n) {
    log::error("template '" + name + "' built nothing");
    return nullptr;
  }
  if (parent) parent->addChild(n);
  return n;
}

}  // namespace eng
