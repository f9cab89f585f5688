// The start screen ("Start2"): title, word tree with its progress, the Play button, the daily
// button and five side elements. It keeps the board scene "Game2" loading in the background
// (Play only lets it activate), plays the entrance animations (a longer one continuing the
// splash on the first visit of the run), runs the chain of start-up popups, and routes the
// back key (top popup, else the quit popup).
#pragma once
#include <array>
#include <functional>
#include <memory>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace game {

class StartScreen : public eng::Behaviour {
 public:
  static constexpr const char* kSceneName = "Start2";
  static constexpr const char* kGameScene = "Game2";
  static constexpr const char* kPackScene = "Page2";
  static constexpr const char* kObjectName = "StartControl";

  static constexpr float kTitleY = 715.f;
  static constexpr float kSlideTime = 0.3f;
  // Side elements: x when shown, x when slid out.
  static constexpr std::array<float, 5> kShownX{400, 0, 86, 86, -86};
  static constexpr std::array<float, 5> kHiddenX{35, 365, -86, -86, 86};

  // True until the first play of the run (the loading cover shows once).
  static inline bool useLoadingImg = true;

  ~StartScreen() override;
  static StartScreen* single() { return single_; }

  eng::NodeRef zhepanl, loadingImg, DailyloadingImg, Dailyzhepanl;
  eng::NodeRef su, sumax, sujdText, sujdFill, treeText;
  eng::NodeRef liziPs, specialLiziPs, lizi;
  eng::NodeRef dailybtnobj, Taskbtn;
  eng::NodeRef title, tree, playBtn, dailyBtn;
  std::array<eng::NodeRef, 5> animRt;
  eng::NodeRef daCanvas, daContro, startCancvas;
  eng::NodeRef levelText;  // "Level n" of the top-left side element
  std::shared_ptr<eng::AsyncSceneLoad> async;  // the pending load of "Game2"
  bool firstshowDcbtn = false;

  // --- buttons ---
  void play();
  void setbtn();
  void DailyPlayBtn();
  void dailyCanvasTest();
  void closedailyCanvasTest();
  void testS();
  // Play from the first of the newly added English levels.
  void playNewLevel();

  // --- listeners ---
  void languageChange();
  void zhenpset(bool flag);
  void Discount_backevent();
  void ShareClass_dailyStateEvent();
  void SunumRefresh();

  // The start-up popup chain; true when one of them opened.
  bool startupPopups();
  // Moves the five side elements in.
  void EntrancesAnim();

  void awake() override;
  void start() override;
  void update(float dt) override;
  void onPause(bool paused) override;
  void onDestroy() override;

  eng::Routine fakerSplashAni();
  eng::Routine titleshow();
  eng::Routine treeshow();
  eng::Routine playBtnshow();
  eng::Routine dailyBtnshow();
  eng::Routine AsyncTrue();

 private:
  // Slides the side elements out and runs `then` when the last one arrives.
  void slideOut(std::function<void()> then);
  void afterPlaySlide();
  // Lets "Game2" activate; false (with a log line) when it is not loading.
  bool allowGame();
  // Brings the screen back after a scene that could not be opened.
  void restore();
  void titlePulse();
  static void playParticles(eng::Node* n, bool special);
  bool leaving_ = false;
  eng::Subscription<> languageSub_, discountSub_, dailySub_;
  eng::Subscription<bool> maskSub_;
  static inline StartScreen* single_ = nullptr;
};

}  // namespace game
