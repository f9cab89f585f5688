#include "ui/popup.h"

#include <algorithm>

#include "core/game_state.h"
#include "core/shared_state.h"
#include "engine/log.h"
#include "ui/template_store.h"

namespace game {

namespace {

Popup* findPopupIn(eng::Node* n) {
  if (!n) return nullptr;
  if (auto* p = n->getBehaviour<Popup>()) return p;
  for (const auto& c : n->children())
    if (auto* p = findPopupIn(c.get())) return p;
  return nullptr;
}

bool contains(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

PopupStacks& Popup::stacks() { return gameState<PopupStacks>(); }

Popup::~Popup() {
  // Destroyed without being disabled first (the engine tearing down a scene). With the game
  // state already gone there are no stacks left to leave.
  if (!GameState::current()) return;
  forgetEnabled(this);
  if (destroyOnClose && !templateName_.empty()) forgetName(templateName_);
}

std::optional<std::string> Popup::topName() {
  const auto& names = stacks().names;
  if (names.empty()) return std::nullopt;
  return names.back();
}

void Popup::setTopName(const std::optional<std::string>& name) {
  auto& names = stacks().names;
  if (name) {
    names.push_back(*name);
  } else if (!names.empty()) {
    names.pop_back();
  }
}

Popup* Popup::topPopup() {
  const auto& enabled = stacks().enabled;
  return enabled.empty() ? nullptr : enabled.back();
}

bool Popup::anyOpen() {
  const PopupStacks& s = stacks();
  return !s.enabled.empty() || !s.names.empty();
}

Popup* Popup::popupNamed(const std::string& name) {
  const PopupStacks& s = stacks();
  auto it = std::find(s.names.begin(), s.names.end(), name);
  if (it == s.names.end()) return nullptr;
  auto pos = static_cast<std::size_t>(it - s.names.begin());
  // The name may have been pushed before its instance was enabled.
  return pos < s.enabled.size() ? s.enabled[pos] : nullptr;
}

bool Popup::routeBackKey() {
  if (!anyOpen()) return false;
  if (auto* top = topPopup()) top->onBackKey();
  return true;
}

void Popup::forgetEnabled(Popup* popup) {
  auto& enabled = stacks().enabled;
  auto it = std::find(enabled.rbegin(), enabled.rend(), popup);
  if (it != enabled.rend()) enabled.erase(std::next(it).base());
}

void Popup::forgetName(const std::string& name) {
  auto& names = stacks().names;
  auto it = std::find(names.rbegin(), names.rend(), name);
  if (it != names.rend()) names.erase(std::next(it).base());
}

std::string Popup::logName() const {
  if (!templateName_.empty()) return templateName_;
  const eng::Node* n = node();
  return n ? n->name() : std::string("(unnamed)");
}

void Popup::openTemplate(const std::string& name, float delay, bool animate) {
  auto& names = stacks().names;
  if (contains(names, name)) return;  // never open twice at once
  names.push_back(name);
  struct Opening {
    int& depth;
    explicit Opening(int& d) : depth(d) { ++depth; }
    ~Opening() { --depth; }
  } opening(stacks().opening);

  // A failed open takes its name back at once, so the template can be asked for again and
  // the back key is not held by a popup that never appeared.
  auto fail = [&name](const std::string& why) {
    eng::log::warn("popup", "popup '" + name + "' cannot be opened: " + why);
    forgetName(name);
  };

  TemplateStore* store = TemplateStore::shared();
  PopupTemplate tmpl = store ? store->templateFor(name) : PopupTemplate{};
  if (!tmpl) return fail("no template of that name");
  eng::Node* mask = SharedState::dimmingMask();
  if (!mask) return fail("this scene has no dimming mask");

  SharedState::showDimmingMask(true);
  eng::NodePtr instance = tmpl(mask);
  if (!instance) return fail("its template built nothing");
  if (instance->parent() != mask) instance->setParent(mask);
  instance->setAsLastSibling();

  Popup* popup = findPopupIn(instance.get());
  if (!popup) {
    instance->destroyNow();
    return fail("its template has no popup behaviour");
  }
  popup->templateName_ = name;

  if (animate) {
    popIn(instance.get(), delay);
  } else {
    instance->scale = {1, 1};
  }
  // Templates that pop in are stored active; activating here also covers one that was not.
  instance->setActive(true);
  if (stacks().logChanges) eng::log::info("popup", "popup '" + name + "' opened");
}

void Popup::popIn(eng::Node* panel, float delay) {
  if (!panel) return;
  panel->scale = {0, 0};
  eng::tween::scaleTo(panel, {1, 1}, 0.3f).delay(delay).ease(eng::Ease::OutBack);
}

void Popup::closeAnimated(eng::Node* panel, float delay) {
  if (!panel) return;
  if (closeTween_.active() && closeTarget_.lock().get() == panel) return;
  eng::Node* own = node();
  eng::NodeRef self = own ? own->ref() : eng::NodeRef{};
  closeTarget_ = panel->ref();
  closeTween_ = eng::tween::scaleTo(panel, {0, 0}, 0.3f).delay(delay).onComplete([this, self] {
    auto n = self.lock();
    if (n && !n->destroyed()) afterCloseAnimation();
  });
}

void Popup::onEnable() {
  stacks().enabled.push_back(this);
  // A popup placed in its scene opens by being enabled; one from a template is logged by
  // openTemplate() once it has its name.
  if (stacks().logChanges && stacks().opening == 0 && templateName_.empty())
    eng::log::info("popup", "popup '" + logName() + "' opened");
  onPopupEnable();
}

void Popup::onDisable() {
  forgetEnabled(this);
  if (stacks().logChanges) eng::log::info("popup", "popup '" + logName() + "' closed");
  onPopupDisable();
  if (!destroyOnClose) return;
  // The popup takes its own name off the stack (the one it was opened with), so a popup that
  // closes while another one stays open never leaves a stale name behind.
  if (!templateName_.empty()) {
    forgetName(templateName_);
    templateName_.clear();
  }
  if (eng::Node* n = node(); n && !n->destroyed()) n->destroy();
}

}  // namespace game
