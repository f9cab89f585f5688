// The frog's one-time guide ("Frogyd"), opened on the first frog level: a panel with the frog
// on a letter cell that says how to catch it. Opening it stores "4_3frogyd", so it never opens
// again; its close button and the back key close it.
#pragma once
#include "engine/node.h"
#include "ui/popup.h"

namespace game {

class FrogGuide : public Popup {
 public:
  static constexpr const char* kTemplate = "Frogyd";
  static constexpr const char* kTitleKey = "FrogGuideTitle";
  static constexpr const char* kTextKey = "FrogGuideText";

  // Due unless it was shown before: it opens with the frog as soon as no other popup is open
  // (a popup the level's end opened comes first). True when it is due.
  static bool open();
  // Opens it now.
  static void openNow();
  static eng::NodePtr build();
  static void registerTemplate();

  void start() override;
  void closeButton();
  void onBackKey() override;
  void afterCloseAnimation() override;
};

}  // namespace game
