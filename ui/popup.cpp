#include "ui/popup.h"

#include <algorithm>

#include "core/shared_state.h"
#include "engine/log.h"
#include "ui/template_store.h"

namespace game {

std::vector<Popup*> Popup::nowList;
std::vector<std::string> Popup::tcNamelist;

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

Popup::~Popup() {
  // Destroyed without being disabled first (the engine tearing down a scene).
  removeFromNowList(this);
  if (clearflag && !templateName_.empty()) removeName(templateName_);
}

std::optional<std::string> Popup::tcName() {
  if (tcNamelist.empty()) return std::nullopt;
  return tcNamelist.back();
}

void Popup::setTcName(const std::optional<std::string>& name) {
  if (name) {
    tcNamelist.push_back(*name);
  } else if (!tcNamelist.empty()) {
    tcNamelist.pop_back();
  }
}

Popup* Popup::nowPopup() { return nowList.empty() ? nullptr : nowList.back(); }

void Popup::setNowPopup(Popup* popup) {
  if (popup) nowList.push_back(popup);
}

bool Popup::ishaveNowPopup() { return !nowList.empty() || !tcNamelist.empty(); }

Popup* Popup::getfotName(const std::string& name) {
  auto it = std::find(tcNamelist.begin(), tcNamelist.end(), name);
  if (it == tcNamelist.end()) return nullptr;
  auto pos = static_cast<std::size_t>(it - tcNamelist.begin());
  // The name may have been pushed before its instance was enabled.
  return pos < nowList.size() ? nowList[pos] : nullptr;
}

bool Popup::routeBackKey() {
  if (!ishaveNowPopup()) return false;
  if (auto* top = nowPopup()) top->tyback();
  return true;
}

void Popup::resetStacks() {
  nowList.clear();
  tcNamelist.clear();
}

void Popup::removeFromNowList(Popup* p) {
  auto it = std::find(nowList.rbegin(), nowList.rend(), p);
  if (it != nowList.rend()) nowList.erase(std::next(it).base());
}

void Popup::removeName(const std::string& name) {
  auto it = std::find(tcNamelist.rbegin(), tcNamelist.rend(), name);
  if (it != tcNamelist.rend()) tcNamelist.erase(std::next(it).base());
}

void Popup::CreatPrefabsForName(const std::string& name, float delay, bool appaction) {
  if (contains(tcNamelist, name)) return;  // never open twice at once
  tcNamelist.push_back(name);

  // A failed open takes its name back at once, so the template can be asked for again and
  // the back key is not held by a popup that never appeared.
  auto fail = [&name](const std::string& why) {
    eng::log::warn("popup '" + name + "' cannot be opened: " + why);
    removeName(name);
  };

  TemplateStore* store = TemplateStore::instance();
  PopupTemplate tmpl = store ? store->gettranForname(name) : PopupTemplate{};
  if (!tmpl) return fail("no template of that name");
  eng::Node* mask = SharedState::zhepanl();
  if (!mask) return fail("this scene has no dimming mask");

  SharedState::zhepanlset(true);
  eng::NodePtr inst = tmpl(mask);
  if (!inst) return fail("its template built nothing");
  if (inst->parent() != mask) inst->setParent(mask);
  inst->setAsLastSibling();

  Popup* popup = findPopupIn(inst.get());
  if (!popup) {
    inst->destroyNow();
    return fail("its template has no popup behaviour");
  }
  popup->templateName_ = name;

  if (appaction) {
    appearAction(inst.get(), delay);
  } else {
    inst->scale = {1, 1};
  }
  // Templates that pop in are stored active; activating here also covers one that was not.
  inst->setActive(true);
}

void Popup::appearAction(eng::Node* tran, float delay) {
  if (!tran) return;
  tran->scale = {0, 0};
  eng::tween::scaleTo(tran, {1, 1}, 0.3f).delay(delay).ease(eng::Ease::OutBack);
}

void Popup::backAction(eng::Node* tran, float delay) {
  if (!tran) return;
  if (closeTween_.active() && closeTarget_.lock().get() == tran) return;
  eng::Node* own = node();
  eng::NodeRef self = own ? own->ref() : eng::NodeRef{};
  closeTarget_ = tran->ref();
  closeTween_ = eng::tween::scaleTo(tran, {0, 0}, 0.3f).delay(delay).onComplete([this, self] {
    auto n = self.lock();
    if (n && !n->destroyed()) callback();
  });
}

void Popup::onEnable() {
  setNowPopup(this);
  onPopupEnable();
}

void Popup::onDisable() {
  removeFromNowList(this);
  onPopupDisable();
  if (!clearflag) return;
  // The popup takes its own name off the stack (the one it was opened with), so a popup that
  // closes while another one stays open never leaves a stale name behind.
  if (!templateName_.empty()) {
    removeName(templateName_);
    templateName_.clear();
  }
  if (eng::Node* n = node(); n && !n->destroyed()) n->destroy();
}

}  // namespace game
