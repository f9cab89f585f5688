/*
 * Hands out functions that build popups and keeps some of them ready in `preloaded`. Preloads run
 * as routines that fill this map a frame later. Until then templateFor() can still find the
 * template in the registry, so opening a popup does not depend on its preload having finished. The
 * lists of names only record what to preload or drop, and lookups read the map. A result that
 * templateFor() takes from the registry is not added to the map.
 */
#include "ui/template_store.h"

#include <algorithm>

#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace {

bool contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

TemplateStore* TemplateStore::shared() {
  if (TemplateStore* store = current()) return store;
  eng::Engine* e = eng::Engine::get();
  if (!e || !e->persistentRoot()) return nullptr;
  eng::NodePtr obj = e->persistentRoot()->addChild("PreLoadobj");
  auto* store = obj->addBehaviour<TemplateStore>();
  // Also done in awake(); repeating it here makes the store current on return whether or not
  // awake() has run yet.
  store->makeCurrent();
  return store;
}

void TemplateStore::awake() {
  // A store placed in a scene becomes the store and outlives that scene.
  makeCurrent();
  eng::Engine* e = eng::Engine::get();
  if (e && e->persistentRoot() && node() && node()->parent() && node()->parent() != e->persistentRoot())
    node()->setParent(e->persistentRoot());
}

std::string TemplateStore::templateKey(const std::string& name) {
  // Registration and lookup both build their keys here, so the two match. If normalise() gives no
  // result, the backslash is replaced by hand.
  std::string key = plat::text::format("{0}{1}", "theme\\Theme_", name);
  if (auto norm = eng::ResourceStore::normalise(key)) return *norm;
  std::replace(key.begin(), key.end(), '\\', '/');
  return key;
}

void TemplateStore::registerPopup(const std::string& name, eng::TemplateBuilder builder) {
  // Without an engine the builder is dropped, so register only once the engine exists.
  if (eng::Engine* e = eng::Engine::get()) e->templates().registerBuilder(templateKey(name), std::move(builder));
}

PopupTemplate TemplateStore::templateFor(const std::string& name) {
  if (auto it = preloaded.find(name); it != preloaded.end() && it->second) return it->second;
  const std::string objectName = "Theme_" + name;
  // Slots without a builder are skipped, as unused entries of the fixed array are empty.
  for (const auto& slot : sceneTemplates)
    if (slot.build && slot.objectName == objectName) return slot.build;
  return loadFromRegistry(name);
}

PopupTemplate TemplateStore::loadFromRegistry(const std::string& name) const {
  eng::Engine* e = eng::Engine::get();
  const std::string key = templateKey(name);
  if (!e || !e->templates().has(key)) return {};
  // Holds a copy of the key and asks for the engine on each call, so the function depends on
  // neither this store nor the caller's string.
  return [key](eng::Node* parent) -> eng::NodePtr {
    eng::Engine* eng = eng::Engine::get();
    return eng ? eng->templates().instantiate(key, parent) : nullptr;
  };
}

// The name is taken by value because the routine goes on after the caller has returned, when a
// reference could dangle.
eng::Routine TemplateStore::preload(std::string name) {
  // The resource request completes on a later frame.
  co_await eng::nextFrame();
  if (PopupTemplate t = loadFromRegistry(name)) preloaded[name] = std::move(t);
}

void TemplateStore::startPreload(const std::string& name) { startRoutine(preload(name)); }

void TemplateStore::init() {
  // Names put straight into the lists after the first call are not picked up; addRunPreload() and
  // addScenePreload() start their own loads.
  if (initialised) return;
  initialised = true;
  for (const auto& name : startupPreloads) startPreload(name);
  for (const auto& name : runPreloads) startPreload(name);
}

void TemplateStore::addRunPreload(const std::string& name) {
  if (contains(runPreloads, name)) return;
  startPreload(name);
  runPreloads.push_back(name);
}

void TemplateStore::removeRunPreload(const std::string& name) {
  runPreloads.erase(std::remove(runPreloads.begin(), runPreloads.end(), name), runPreloads.end());
  preloaded.erase(name);
}

void TemplateStore::addScenePreload(const std::string& name) {
  init();
  if (contains(scenePreloads, name)) return;
  startPreload(name);
  scenePreloads.push_back(name);
}

void TemplateStore::clearScenePreloads() {
  // The list supplies the keys to drop from the map, so it is emptied only afterwards.
  for (const auto& name : scenePreloads) preloaded.erase(name);
  scenePreloads.clear();
}

void TemplateStore::updateDailyIntroPreload() {
  if (plat::Prefs::shared().HasKey(keys::kDailyDate)) {
    preloaded.erase("dailyOpen");
  } else if (!preloaded.count("dailyOpen")) {
    startPreload("dailyOpen");
  }
}

void TemplateStore::loadScene(const std::string& name) {
  eng::Engine* e = eng::Engine::get();
  if (!e) return;
  // An unknown name is logged and the current scene stays.
  if (!e->scenes().hasScene(name)) {
    eng::log::warn("popup", "scene '" + name + "' does not exist");
    return;
  }
  e->scenes().load(name);
}

}  // namespace game
