// The splash screen, the app's first scene: prepares the stored state, starts loading the start
// screen "Start2" in the background with its activation held, applies the configuration
// document, reads the level data, and fills a progress bar; when the bar is full the start
// screen may activate.
//
// Bar timeline: while the configuration is pending the bar creeps by 0.01 every 0.02 s up to
// 0.6; once it is settled it runs by 0.05 every 0.02 s to 0.6 and then, when a document was
// applied, by 0.12 every 0.01 s to full (without a document it jumps from 0.6 to full).
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "config/remote_config.h"
#include "engine/behaviour.h"
#include "engine/current.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace game {

class Splash : public eng::Behaviour, public eng::Current<Splash> {
 public:
  static constexpr const char* kSceneName = "Splash";
  static constexpr const char* kStartScene = "Start2";

  static constexpr float kStartProgress = 0.1f;
  static constexpr float kCreepStep = 0.01f;     // while the configuration is pending
  static constexpr float kCreepInterval = 0.02f;
  static constexpr float kCreepCap = 0.6f;
  static constexpr float kRunStep = 0.05f;       // once it is settled, up to kCreepCap
  static constexpr float kRunInterval = 0.02f;
  static constexpr float kFinishStep = 0.12f;    // with a document applied, up to full
  static constexpr float kFinishInterval = 0.01f;
  static constexpr float kLogoIntroTime = 0.3f;  // the logo frames, played once
  // "Loading ..." in cream (navy outline) over the lower, lighter end of the start background.
  static constexpr eng::Color kLoadingTextColor{1.f, 0.965f, 0.898f, 1};

  // The splash on screen is current() from its awake() until it is destroyed. The remote
  // configuration fetch it awaits is the slot StartHooks::remoteFetch.
  Splash() : eng::Current<Splash>(false) {}

  eng::NodeRef background;    // its size is the canvas size
  eng::NodeRef progressBar;   // image filled from 0 to 1
  eng::NodeRef logo;          // plays the logo frames once while the bar fills
  eng::NodeRef loadingLabel;  // "Loading ...", in the player's language once it is known
  std::shared_ptr<eng::AsyncSceneLoad> startScreenLoad;  // the pending load of "Start2"
  bool documentApplied = false;     // a configuration document was accepted
  RemoteConfig::Outcome configOutcome;  // where the document came from, and why not the server
  float progress = kStartProgress;  // the bar's value (shown clamped to 0..1)
  bool analyticsAvailable = false;

  // Parses and installs a configuration document; sets documentApplied when it was accepted.
  void applyConfig(std::string_view json);
  // Asks the analytics layer's dependency check, when there is one; logs a failure.
  void checkAnalytics();

  // What the bar shows (0..1).
  float shown() const;
  // Writes "Loading ..." from the string table of the language now selected.
  void showLoadingText();

  void awake() override;
  void start() override;
  void onDestroy() override;

  // Creeps the bar while the configuration is pending.
  eng::Routine creepWhilePending();
  eng::Routine preloadGiftBox();
  // Configuration, level data, then the bar up to full and the start screen's activation.
  eng::Routine prepareAndFill();
  // The hook's fetch when one is set, else RemoteConfig::run (server, cache, packaged default).
  eng::Routine fetchConfig();
  eng::Routine playLogoIntro();

 private:
  void showProgress(float value);
  // The English level extension and the level data of the current language, unless the
  // strategy set-up of an applied document did them.
  void prepareLevelData();
  bool below(float cap) const;
};

}  // namespace game
