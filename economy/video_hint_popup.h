// The video hint popup ("jilitishi"): counts down to the next free-coin video. While the time
// runs its button shows "mm:ss" and OK only closes it; once the time is up the button reads
// "Get It" and starts the free-coin video.
#pragma once
#include <string>

#include "engine/node.h"
#include "ui/popup.h"

namespace game {

class VideoHintPopup : public Popup {
 public:
  static constexpr const char* kTemplate = "jilitishi";
  // Opens the popup counting down from `seconds`.
  static void open(int seconds);
  // The popup's text for `secondsLeft` (below 0: the time is up).
  static std::string message(int secondsLeft);

  eng::NodeRef messageText, okButton;
  int secondsLeft = -1;

  void ok();
  void onBackKey() override;
  void afterCloseAnimation() override;
  void start() override;
  void update(float dt) override;

 private:
  void draw();
  float tick_ = 0;
};

void registerVideoHintPopup();

}  // namespace game
