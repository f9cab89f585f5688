// The popup template store and the scene switch. There is one store for as long as the app
// runs, on the persistent object "PreLoadobj"; it hands out the template a popup is opened
// from and keeps some templates preloaded (for the whole run, or for the current scene).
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
#include "engine/current.h"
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

class TemplateStore : public eng::Behaviour, public eng::Current<TemplateStore> {
 public:
  TemplateStore() : eng::Current<TemplateStore>(false) {}

  // The store in use (current()), created on first use as a persistent object "PreLoadobj".
  // Null only when no engine exists.
  static TemplateStore* shared();

  // Registry key of a popup template: "theme\Theme_" + name, with "/" for "\".
  static std::string templateKey(const std::string& name);
  // Registers a popup template builder under templateKey(name) with the engine in use.
  static void registerPopup(const std::string& name, eng::TemplateBuilder builder);

  std::array<SceneTemplate, 14> sceneTemplates{};  // placed in the current scene's layout
  std::vector<std::string> startupPreloads;        // preloaded by the first init()
  std::vector<std::string> runPreloads;            // kept preloaded until removed
  std::vector<std::string> scenePreloads;          // preloaded for the current scene only
  std::map<std::string, PopupTemplate> preloaded;  // by template name
  bool initialised = false;                        // init() has run

  // The template of `name`, or an empty function when there is none.
  PopupTemplate templateFor(const std::string& name);
  // Synchronous load from the registry; empty when the registry has no such template.
  PopupTemplate loadFromRegistry(const std::string& name) const;
  // Asynchronous load; stores the template in `preloaded` when it is found.
  eng::Routine preload(std::string name);

  void addRunPreload(const std::string& name);
  void removeRunPreload(const std::string& name);
  void addScenePreload(const std::string& name);
  // Preloads the start-up and run templates, once.
  void init();
  void clearScenePreloads();
  // Keeps the daily-challenge introduction preloaded until the daily challenge was used.
  void updateDailyIntroPreload();
  // Switches scene (after the current frame's handlers).
  static void loadScene(const std::string& name);

  void awake() override;

 private:
  void startPreload(const std::string& name);
};

}  // namespace game
