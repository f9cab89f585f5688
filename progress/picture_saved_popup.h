// Says where the picture for friends was saved ("PictureSaved"), with a button that shows its
// folder in the desktop's file manager, and closes.
#pragma once
#include <string>

#include "engine/node.h"
#include "ui/popup.h"

namespace game {

class PictureSavedPopup : public Popup {
 public:
  static constexpr const char* kTemplate = "PictureSaved";

  static void open(const std::string& path);
  static std::string& path();

  eng::NodeRef title, where, openButton;

  void openFolder();
  void close();
  void onBackKey() override;
  void start() override;
  void afterCloseAnimation() override;
};

eng::NodePtr buildPictureSavedPopup();

}  // namespace game
