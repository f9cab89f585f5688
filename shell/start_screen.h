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
#include "engine/current.h"
#include "engine/event.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace game {

// What the start screen keeps for the whole run, a part of the game state.
struct StartScreenState {
  // True until the first play of the run (the loading cover shows once).
  bool loadingCoverPending = true;
};

class StartScreen : public eng::Behaviour, public eng::Current<StartScreen> {
 public:
  static constexpr const char* kSceneName = "Start2";
  static constexpr const char* kGameScene = "Game2";
  static constexpr const char* kPackScene = "Page2";
  static constexpr const char* kCalendarScene = "DailySence";
  static constexpr const char* kObjectName = "StartControl";

  static constexpr float kTitleY = 715.f;
  static constexpr float kSlideTime = 0.3f;
  // Side elements: x when shown, x when slid out.
  static constexpr std::array<float, 5> kShownX{400, 0, 86, 86, -86};
  static constexpr std::array<float, 5> kHiddenX{35, 365, -86, -86, 86};

  // The screen becomes current() when it wakes and stops being it when it is destroyed.
  StartScreen() : eng::Current<StartScreen>(false) {}
  static StartScreenState& state();

  eng::NodeRef mask;                        // the screen's dimming mask
  eng::NodeRef loadingCover, dailyLoadingCover;  // shown while the board activates
  eng::NodeRef dailyMask;                   // the daily calendar's dimming mask
  eng::NodeRef treeImage, treeMaxBadge;     // the word tree and its "MAX" badge
  eng::NodeRef treeProgressText, treeProgressFill, treeCaption;
  eng::NodeRef leafParticles, sparkleParticles;
  eng::NodeRef particleLayer;               // holds both particle systems; hidden under popups
  // The daily button's object: shown while the daily challenge is offered, it carries the
  // month-reward badge "ying".
  eng::NodeRef dailyEntry;
  eng::NodeRef taskButton;                  // English only
  eng::NodeRef title, tree, playButton, dailyButton;
  std::array<eng::NodeRef, 5> sideElements;
  eng::NodeRef dailyCanvas, dailyControl;   // the daily calendar, when the scene has one
  eng::NodeRef startCanvas;
  eng::NodeRef levelText;  // "Level n" of the top-left side element
  eng::NodeRef playLabel, dailyLabel;  // the captions of Play and the daily button
  std::shared_ptr<eng::AsyncSceneLoad> boardLoad;  // the pending load of "Game2"
  // False for the first language refresh: the entrance animation shows the daily button then.
  bool showDailyAtOnce = false;

  // --- buttons ---
  void play();
  void openSettings();
  void playDaily();
  // The daily button: the daily calendar screen.
  void openCalendar();
  void openDailyCanvas();
  // Leaves the daily calendar by reopening the start screen.
  void closeDailyCanvas();
  void testSound();
  // Play from the first of the newly added English levels.
  void playNewLevel();

  // --- listeners ---
  void onLanguageChange();
  void onMaskShown(bool shown);
  void onDiscountClosed();
  void onDailyStateChange();
  void refreshTreeProgress();

  // The start-up popup chain; true when one of them opened.
  bool startupPopups();
  // Moves the five side elements in.
  void slideIn();

  void awake() override;
  void start() override;
  void update(float dt) override;
  void onPause(bool paused) override;
  void onDestroy() override;

  // The first visit of the run: the title rises from where the splash left it.
  eng::Routine continueSplash();
  eng::Routine showTitle();
  eng::Routine showTree();
  eng::Routine showPlayButton();
  eng::Routine showDailyButton();
  // Lets the board activate after the loading cover has shown for a second.
  eng::Routine allowGameLater();

 private:
  // Slides the side elements out and runs `then` when the last one arrives.
  void slideOut(std::function<void()> then);
  void afterPlaySlide();
  // Lets "Game2" activate; false (with a log line) when it is not loading.
  bool allowGame();
  // Brings the screen back after a scene that could not be opened.
  void restore();
  void titlePulse();
  static void playParticles(eng::Node* particles, bool special);
  bool leaving_ = false;
  eng::Subscription<> languageSub_, discountSub_, dailySub_;
  eng::Subscription<bool> maskSub_;
};

}  // namespace game
