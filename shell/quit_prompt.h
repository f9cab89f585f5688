// The quit question of the start screen ("quit"), opened by the back key when no popup is
// open. Yes commits the store and ends the game; No (and the back key) closes it.
#pragma once
#include "engine/node.h"
#include "ui/popup.h"

namespace game {

class QuitPrompt : public Popup {
 public:
  static constexpr const char* kTemplate = "quit";

  static void open();
  static eng::NodePtr build();

  void yes();
  void no();
  void onBackKey() override { no(); }
  void afterCloseAnimation() override;
};

}  // namespace game
