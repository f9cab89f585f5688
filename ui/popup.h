// Base of every popup. It keeps the two stacks of open popups (the enabled instances and the
// template names opened and not yet closed), opens a popup by template name under the shared
// dimming mask, plays the pop-in and shrink animations, and routes the back key to the top
// popup.
//
// A popup subclass:
//   - overrides tyback() (back key) and callback() (after its shrink animation; nearly always
//     hides the mask with SharedState::zhepanlset(false) and may then open a follow-up popup);
//   - closes with backAction(node(), 0) after playing the click sound;
//   - uses onPopupEnable()/onPopupDisable() instead of onEnable()/onDisable(), which the base
//     keeps for the stacks.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/tween.h"

namespace game {

class Popup : public eng::Behaviour {
 public:
  ~Popup() override;

  // Enabled popup instances in the order they were enabled; the last one is the top popup.
  static std::vector<Popup*> nowList;
  // Template names opened and not yet closed, in opening order.
  static std::vector<std::string> tcNamelist;

  // When the popup is disabled: take its name off the stack and destroy its object. A popup
  // that lives permanently in a scene sets this to false when it starts.
  bool clearflag = true;

  // The top name, or nothing when no name is open.
  static std::optional<std::string> tcName();
  // Nothing removes the top name (never from an empty list); a name is appended.
  static void setTcName(const std::optional<std::string>& name);
  // The top enabled popup, or null.
  static Popup* nowPopup();
  static void setNowPopup(Popup* popup);

  // Opens the popup built from template `name` as the last child of the mask. A name that is
  // already open is ignored. appaction: pop in with appearAction(); otherwise show at full
  // size at once. A template that cannot be found logs one line and leaves both stacks as
  // they were.
  static void CreatPrefabsForName(const std::string& name, float delay = 0, bool appaction = true);
  // Pop-in of any panel: scale 0, then to 1 over 0.3 s with an overshooting ease after `delay`.
  static void appearAction(eng::Node* tran, float delay);
  // Shrinks `tran` to 0 over 0.3 s after `delay`, then runs callback(). A second request for
  // the same panel while it is shrinking is ignored.
  void backAction(eng::Node* tran, float delay);

  // True while a popup instance is enabled or a name is open.
  static bool ishaveNowPopup();
  // The enabled popup standing at the position of `name` in tcNamelist, or null.
  static Popup* getfotName(const std::string& name);

  // Back-key handling of a screen: when a popup is open, the top popup's tyback() runs (or,
  // when its instance is not enabled yet, nothing) and the key counts as handled (true);
  // false means the screen's own back action should run.
  static bool routeBackKey();

  // The back key; the base does nothing.
  virtual void tyback() {}
  // Run when the shrink animation of backAction() has finished; the base does nothing.
  virtual void callback() {}

  // The template name this popup was opened with (empty for popups placed in a scene).
  const std::string& templateName() const { return templateName_; }
  // True while a backAction() shrink is running.
  bool closing() const { return closeTween_.active(); }

  // Drops every entry of both stacks (test fixtures between cases).
  static void resetStacks();

  void onEnable() final;
  void onDisable() final;

 protected:
  virtual void onPopupEnable() {}
  virtual void onPopupDisable() {}

 private:
  static void removeFromNowList(Popup* p);
  static void removeName(const std::string& name);
  std::string templateName_;
  eng::Tween closeTween_;
  eng::NodeRef closeTarget_;
};

}  // namespace game
