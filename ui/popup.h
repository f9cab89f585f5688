// Base of every popup: a panel built from a named template under the scene's dimming mask,
// popping in when it opens and shrinking away when it closes.
// The open popups belong to the game state (PopupStacks): the enabled instances and the
// template names opened and not yet closed; the last enabled instance is the top popup, and
// it gets the back key while anything is open.
// A popup opens with openTemplate(name) and closes with closeAnimated(node(), 0) after its
// click sound, which shrinks it and then runs afterCloseAnimation(); when it is disabled it
// leaves both stacks and is destroyed, unless it lives in its scene (destroyOnClose false).
// A subclass overrides onBackKey() and afterCloseAnimation() (which nearly always hides the
// mask with SharedState::showDimmingMask(false) and may open a follow-up popup), and uses
// onPopupEnable()/onPopupDisable() instead of onEnable()/onDisable(), which keep the stacks.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/tween.h"

namespace game {

class Popup;

// The open popups, a part of the game state.
struct PopupStacks {
  // Enabled popup instances in the order they were enabled; the last one is the top popup.
  std::vector<Popup*> enabled;
  // Template names opened and not yet closed, in opening order.
  std::vector<std::string> names;
  // With true, every popup opened or closed logs one line naming it (tag "popup"; --verbose).
  bool logChanges = false;
  // Set while openTemplate() builds a popup: its own enabling is logged by the open itself.
  int opening = 0;
};

class Popup : public eng::Behaviour {
 public:
  ~Popup() override;

  // The open popups of the current game state.
  static PopupStacks& stacks();

  // When the popup is disabled: take its name off the stack and destroy its object. A popup
  // that lives permanently in a scene sets this to false when it starts.
  bool destroyOnClose = true;

  // The top name, or nothing when no name is open.
  static std::optional<std::string> topName();
  // Nothing removes the top name (never from an empty list); a name is appended.
  static void setTopName(const std::optional<std::string>& name);
  // The top enabled popup, or null.
  static Popup* topPopup();

  // Opens the popup built from template `name` as the last child of the mask. A name that is
  // already open is ignored. animate: pop in with popIn(); otherwise show at full size at
  // once. A template that cannot be found logs one line and leaves both stacks as they were.
  static void openTemplate(const std::string& name, float delay = 0, bool animate = true);
  // Pop-in of any panel: scale 0, then to 1 over 0.3 s with an overshooting ease after `delay`.
  static void popIn(eng::Node* panel, float delay);
  // Shrinks `panel` to 0 over 0.3 s after `delay`, then runs afterCloseAnimation(). A second
  // request for the same panel while it is shrinking is ignored.
  void closeAnimated(eng::Node* panel, float delay);

  // True while a popup instance is enabled or a name is open.
  static bool anyOpen();
  // The enabled popup standing at the position of `name` in the names stack, or null.
  static Popup* popupNamed(const std::string& name);

  // Back-key handling of a screen: when a popup is open, the top popup's onBackKey() runs (or,
  // when its instance is not enabled yet, nothing) and the key counts as handled (true);
  // false means the screen's own back action should run.
  static bool routeBackKey();

  // The back key; the base does nothing.
  virtual void onBackKey() {}
  // Run when the shrink animation of closeAnimated() has finished; the base does nothing.
  virtual void afterCloseAnimation() {}

  // The template name this popup was opened with (empty for popups placed in a scene).
  const std::string& templateName() const { return templateName_; }
  // True while a closeAnimated() shrink is running.
  bool closing() const { return closeTween_.active(); }

  void onEnable() final;
  void onDisable() final;

 protected:
  virtual void onPopupEnable() {}
  virtual void onPopupDisable() {}

 private:
  static void forgetEnabled(Popup* popup);
  static void forgetName(const std::string& name);
  // The name the log gives this popup: its template, else its node.
  std::string logName() const;
  std::string templateName_;
  eng::Tween closeTween_;
  eng::NodeRef closeTarget_;
};

}  // namespace game
