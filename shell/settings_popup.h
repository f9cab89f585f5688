// The settings popup of the start screen ("Setting"): sound and music switches that act at
// once and hold across runs, the language list, the Help pages, the store page, the privacy
// page and the support mail, and the close button (also the back key). Help and language
// open after the popup has shrunk away. Buttons whose service is missing (no Help pages, no
// store id, no privacy address, no support address, no sync folder for the account) are
// hidden; the theme button does not exist on the desktop.
#pragma once
#include <vector>

#include "engine/event.h"
#include "assets/audio_switch.h"
#include "engine/node.h"
#include "ui/popup.h"

namespace game {


// Stacks the shown rows of a list popup under its title ribbon "titlebj" and fits the panel's
// height to them, so hidden buttons leave no gap. Each row is the nodes that share its line;
// a row whose first node is hidden is left out.
void stackRows(eng::Node* root, const std::vector<std::vector<eng::Node*>>& rows);

class SettingsPopup : public Popup {
 public:
  static constexpr const char* kTemplate = "Setting";

  // What opens once the popup has closed.
  enum class Then { Nothing, Help, Language, Account };

  // Opens the popup, unless more than one finger is on the screen (false then).
  static bool open();
  static eng::NodePtr build();

  eng::NodeRef soundSwitch, musicSwitch, languageName;
  eng::NodeRef helpButton, accountButton, rateButton, policyButton, contactButton;
  Then then = Then::Nothing;

  void sound() { audio_switch::toggleSound(soundSwitch); }
  void music() { audio_switch::toggleMusic(musicSwitch); }
  void closeButton();
  void help();
  void account();
  // The account button takes the Help button's place for players of the account feature.
  static bool accountShown();
  void language();
  void rate();
  void policy();
  void contact();

  void onBackKey() override { closeButton(); }
  void afterCloseAnimation() override;
  void start() override;
  void onDestroy() override;

 private:
  void showLanguage();
  void closeThen(Then next);
  eng::Subscription<> languageSub_;
};

}  // namespace game
