// The pause popup of the main board ("Pause"): sound and music switches, back to the start
// screen (Home), the level list of the pack (when the game has that screen), the Help pages
// (when they exist), asking friends with a picture of the puzzle, and the close button (also
// the back key).
#pragma once
#include "engine/node.h"
#include "ui/popup.h"

namespace game {

class PausePopup : public Popup {
 public:
  static constexpr const char* kTemplate = "Pause";
  static constexpr const char* kHomeScene = "Start2";
  static constexpr const char* kLevelListScene = "Guan2";

  static void open();
  static eng::NodePtr build();

  eng::NodeRef soundSwitch, musicSwitch;
  eng::NodeRef levelsButton, helpButton, shareButton;
  int shareType = 0;  // the picture style handed to asking friends

  void sound();
  void music();
  void home();
  void levels();
  void help();
  void share();
  void closeButton();
  void onBackKey() override { closeButton(); }
  void afterCloseAnimation() override;
  void start() override;

 private:
  bool helpAfterClose_ = false;
};

}  // namespace game
