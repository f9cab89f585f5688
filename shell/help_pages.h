// The Help popup ("Help"): three pages of how to play on a strip that the finger drags or the
// arrow buttons turn, with a dot per page; the first page loops a hand spelling the
// four-letter word of "HelpWord" across a small wheel. For its first 0.3 s on screen the strip
// does not follow the finger (a touch that opened it does not drag it as well). The close
// button and the back key close it. openHelpPages() opens it (the settings call it).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "ui/popup.h"

namespace game {

void openHelpPages();

class HelpPages : public Popup {
 public:
  static constexpr const char* kTemplate = "Help";
  static constexpr int kPages = 3;
  static constexpr float kPageWidth = 800;
  static constexpr float kSecondsPerWidth = 0.3f;
  static constexpr int kDemoLetters = 4;
  static constexpr float kScrollLockSeconds = 0.3f;

  // Where the strip stands for `page` and how long the slide from `x` takes there (always
  // non-negative, also when the strip was dragged past an end).
  static float pageX(int page) { return -kPageWidth * static_cast<float>(page); }
  static float slideTime(int page, float x);
  // The first four letters of the demonstration word (fewer when it is shorter).
  static std::vector<std::string> demoLetters(const std::string& word);

  eng::NodeRef strip, area, nextArrow, previousArrow, demoLine, hand, wordBox;
  std::array<eng::NodeRef, kPages> dots{};
  std::array<eng::NodeRef, kDemoLetters> demoKeys{}, wordSlots{};

  int page() const { return page_; }

  void start() override;
  // n = -1, 0 or +1: the page before, this one again (back into place), the page after; no
  // move past the first or the last page.
  void changePage(int n);
  void arrow(int n);
  void closeButton();
  void onBackKey() override { closeButton(); }
  void afterCloseAnimation() override;
  void update(float dt) override;

  // The finger on the page area (canvas x); a press during the lock after opening is ignored,
  // with its drag and release.
  void press(float x);
  void drag(float x);
  void release(float x);

 protected:
  void onPopupEnable() override;

 private:
  eng::Routine demonstrate();
  void showArrivedPage();
  int page_ = 0;
  eng::Tween slide_;
  float pressX_ = 0, pressStripX_ = 0;
  bool pressed_ = false;
  float scrollLockLeft_ = 0;
};

}  // namespace game
