#include "ui/template_store.h"

#include <algorithm>

#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

TemplateStore* TemplateStore::instance_ = nullptr;

namespace {

bool contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

TemplateStore::~TemplateStore() {
  if (instance_ == this) instance_ = nullptr;
}

TemplateStore* TemplateStore::instance() {
  if (instance_) return instance_;
  eng::Engine* e = eng::Engine::get();
  if (!e || !e->persistentRoot()) return nullptr;
  eng::NodePtr obj = e->persistentRoot()->addChild("PreLoadobj");
  auto* store = obj->addBehaviour<TemplateStore>();
  instance_ = store;
  return store;
}

void TemplateStore::awake() {
  // A store placed in a scene becomes the store and outlives that scene.
  instance_ = this;
  eng::Engine* e = eng::Engine::get();
  if (e && e->persistentRoot() && node() && node()->parent() && node()->parent() != e->persistentRoot())
    node()->setParent(e->persistentRoot());
}

std::string TemplateStore::templateKey(const std::string& name) {
  std::string key = plat::text::format("{0}{1}", "theme\\Theme_", name);
  if (auto norm = eng::ResourceStore::normalise(key)) return *norm;
  std::replace(key.begin(), key.end(), '\\', '/');
  return key;
}

void TemplateStore::registerPopup(const std::string& name, eng::TemplateBuilder builder) {
  if (eng::Engine* e = eng::Engine::get()) e->templates().registerBuilder(templateKey(name), std::move(builder));
}

PopupTemplate TemplateStore::gettranForname(const std::string& name) {
  if (auto it = pretran.find(name); it != pretran.end() && it->second) return it->second;
  const std::string objectName = "Theme_" + name;
  for (const auto& slot : preTrans)
    if (slot.build && slot.objectName == objectName) return slot.build;
  return loadpreforName(name);
}

PopupTemplate TemplateStore::loadpreforName(const std::string& name) const {
  eng::Engine* e = eng::Engine::get();
  const std::string key = templateKey(name);
  if (!e || !e->templates().has(key)) return {};
  return [key](eng::Node* parent) -> eng::NodePtr {
    eng::Engine* eng = eng::Engine::get();
    return eng ? eng->templates().instantiate(key, parent) : nullptr;
  };
}

eng::Routine TemplateStore::Preloadable(std::string name) {
  // The resource request completes on a later frame.
  co_await eng::nextFrame();
  if (PopupTemplate t = loadpreforName(name)) pretran[name] = std::move(t);
}

void TemplateStore::startPreload(const std::string& name) { startRoutine(Preloadable(name)); }

void TemplateStore::init() {
  if (theme == 1) return;
  theme = 1;
  for (const auto& n : namearr) startPreload(n);
  for (const auto& n : GlobalandTime) startPreload(n);
}

void TemplateStore::GlobalandTimeAdd(const std::string& name) {
  if (contains(GlobalandTime, name)) return;
  startPreload(name);
  GlobalandTime.push_back(name);
}

void TemplateStore::GlobalandTimeRemove(const std::string& name) {
  GlobalandTime.erase(std::remove(GlobalandTime.begin(), GlobalandTime.end(), name), GlobalandTime.end());
  pretran.erase(name);
}

void TemplateStore::ScenePreAdd(const std::string& name) {
  init();
  if (contains(Scenearr, name)) return;
  startPreload(name);
  Scenearr.push_back(name);
}

void TemplateStore::SceneClearPublic() {
  for (const auto& n : Scenearr) pretran.erase(n);
  Scenearr.clear();
}

void TemplateStore::DailychallengeYd() {
  if (plat::Prefs::shared().HasKey(SharedState::DAILYDATE)) {
    pretran.erase("dailyOpen");
  } else if (!pretran.count("dailyOpen")) {
    startPreload("dailyOpen");
  }
}

void TemplateStore::loadScene(const std::string& name) {
  eng::Engine* e = eng::Engine::get();
  if (!e) return;
  if (!e->scenes().hasScene(name)) {
    eng::log::warn("scene '" + name + "' does not exist");
    return;
  }
  e->scenes().load(name);
}

}  // namespace game
