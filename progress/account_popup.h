// The account popup ("FbSavepanl"): sign in and save (screen 0), saved (1), signed in with the
// offer to sign out (-1), or a failure with the offer to try again (anything else). It records
// what the player chose when it closes and hands that to the account service: sign in and
// save (which may offer a restore first), or sign out.
#pragma once
#include "engine/node.h"
#include "ui/popup.h"

namespace game {

class AccountPopup : public Popup {
 public:
  static constexpr const char* kTemplate = "FbSavepanl";
  enum Back { kNone = 0, kSave = 1, kSignOut = 2 };

  // Opens the popup on screen `type` (-1, 0, 1 or a failure).
  static void open(int type);
  // The screen the popup shows (set by open()).
  static int& screen();
  // The account button: the signed-in screen for a signed-in player, else screen 0.
  static void openFromButton();

  int backType = kNone;
  eng::NodeRef title, content, saveCaption, saveBlock, signOutBlock;

  void saveButton();
  void signOutButton();
  void closeButton();
  void onBackKey() override;
  void start() override;
  void afterCloseAnimation() override;

 private:
  void closeWith(int back);
};

eng::NodePtr buildAccountPopup();

}  // namespace game
