// The popup template store (one for as long as the app runs) and the scene switch.
// A popup template "quit" is registered with the engine's template registry under the key
// templateKey("quit") == "theme/Theme_quit" (registerPopup() does that). Lookup order: the
// preloaded templates, then the templates placed in the current scene's layout (object name
// "Theme_" + name), then a synchronous load from the registry.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace game {

// A loaded popup template: builds a fresh instance appended last under `parent`; returns null
// when it cannot.
using PopupTemplate = std::function<eng::NodePtr(eng::Node* parent)>;

// A template placed in a scene's layout, found by its object name ("Theme_" + name).
struct SceneTemplate {
  std::string objectName;
  PopupTemplate build;
};

class TemplateStore : public eng::Behaviour {
 public:
  ~TemplateStore() override;

  // The single store; created on first use as a persistent object "PreLoadobj".
  // Null only when no engine exists.
  static TemplateStore* instance();

  // Registry key of a popup template: "theme\Theme_" + name, with "/" for "\".
  static std::string templateKey(const std::string& name);
  // Registers a popup template builder under templateKey(name) with the engine in use.
  static void registerPopup(const std::string& name, eng::TemplateBuilder builder);

  std::array<SceneTemplate, 14> preTrans{};
  std::vector<std::string> namearr;
  std::vector<std::string> GlobalandTime;
  std::vector<std::string> Scenearr;
  std::map<std::string, PopupTemplate> pretran;
  int theme = -1;

  // The template of `name`, or an empty function when there is none.
  PopupTemplate gettranForname(const std::string& name);
  // Synchronous load from the registry; empty when the registry has no such template.
  PopupTemplate loadpreforName(const std::string& name) const;
  // Asynchronous load; stores the template in pretran when it is found.
  eng::Routine Preloadable(std::string name);

  void GlobalandTimeAdd(const std::string& name);
  void GlobalandTimeRemove(const std::string& name);
  void ScenePreAdd(const std::string& name);
  void init();
  void SceneClearPublic();
  // Keeps the daily-challenge introduction preloaded until the daily challenge was used.
  void DailychallengeYd();
  // Switches scene (after the current frame's handlers).
  static void loadScene(const std::string& name);

  void awake() override;

 private:
  void startPreload(const std::string& name);
  static TemplateStore* instance_;
};

}  // namespace game
