// Scenes by name and templates by name. A scene is built by a registered builder into a fresh
// root node; switching takes effect after the current frame's handlers. An asynchronous load
// can hold its activation until allowed. Templates (popups, cells, keys) are built by
// registered builder functions and found by name.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/node.h"

namespace eng {

using SceneBuilder = std::function<void(Node& sceneRoot)>;
using TemplateBuilder = std::function<NodePtr()>;

struct AsyncSceneLoad {
  std::string name;
  float progress = 0;            // 0..0.9 while loading, 1 when activated (like the engine)
  bool allowActivation = true;
  bool done = false;
};

class SceneManager {
 public:
  void registerScene(const std::string& name, SceneBuilder builder);
  bool hasScene(const std::string& name) const;
  // Switch at the end of this frame.
  void load(const std::string& name);
  // Loads over a few frames; activates when allowActivation is true (set it later to release).
  std::shared_ptr<AsyncSceneLoad> loadAsync(const std::string& name, bool allowActivation = true);
  const std::string& currentName() const { return current_; }
  // With true, every switch of scene logs one line naming it (tag "scene"; --verbose).
  void setLogSwitches(bool on) { logSwitches_ = on; }
  Node* root() const { return root_.get(); }

  // Engine-internal: performs a pending switch; returns true when the scene changed.
  bool applyPending();
  // Engine-internal: destroys the current scene (engine shutdown).
  void clear();

 private:
  std::map<std::string, SceneBuilder> builders_;
  std::string current_;
  NodePtr root_;
  std::string pending_;
  bool hasPending_ = false;
  std::shared_ptr<AsyncSceneLoad> async_;
  int asyncFrames_ = 0;
  bool logSwitches_ = false;
};

class Templates {
 public:
  void registerBuilder(const std::string& name, TemplateBuilder b);
  bool has(const std::string& name) const;
  // Builds the template under parent (appended last); null (with a log line) when unknown.
  NodePtr instantiate(const std::string& name, Node* parent) const;
 private:
  std::map<std::string, TemplateBuilder> builders_;
};

}  // namespace eng
