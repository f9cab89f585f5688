// The splash screen, the app's first scene: prepares the stored state, starts loading the start
// screen "Start2" in the background with its activation held, applies the configuration
// document, reads the level data, and fills a progress bar; when the bar is full the start
// screen may activate.
//
// Bar timeline: while the configuration is pending the bar creeps by 0.01 every 0.02 s up to
// 0.6; once it is settled it runs by 0.05 every 0.02 s to 0.6 and then, when a document was
// applied, by 0.12 every 0.01 s to full (without a document it jumps from 0.6 to full).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace game {

class Splash : public eng::Behaviour {
 public:
  static constexpr const char* kSceneName = "Splash";
  static constexpr const char* kStartScene = "Start2";

  static constexpr float kStartProcess = 0.1f;
  static constexpr float kCreepStep = 0.01f;     // while the configuration is pending
  static constexpr float kCreepInterval = 0.02f;
  static constexpr float kCreepCap = 0.6f;
  static constexpr float kRunStep = 0.05f;       // once it is settled, up to kCreepCap
  static constexpr float kRunInterval = 0.02f;
  static constexpr float kFinishStep = 0.12f;    // with a document applied, up to full
  static constexpr float kFinishInterval = 0.01f;
  static constexpr float kLogoIntroTime = 0.3f;  // the logo frames, played once

  ~Splash() override;
  // The splash on screen, or null.
  static Splash* single() { return single_; }

  // The remote configuration fetch (server, then cache, then the packaged default), awaited
  // by UpdateApp(); it applies what it gets with SetUpdateConfig(). Empty: the packaged
  // default "Config/BeanConfig" is applied at once.
  static inline std::function<eng::Routine(Splash&)> remoteFetch;

  eng::NodeRef BG;            // background; its size is the canvas size
  eng::NodeRef progressBar;   // image filled from 0 to 1
  eng::NodeRef logo;          // plays the logo frames once while the bar fills
  std::shared_ptr<eng::AsyncSceneLoad> async;  // the pending load of "Start2"
  bool isUpdateFinish = false;
  float process = kStartProcess;
  bool app = false;           // the analytics app is available

  // Parses and installs a configuration document; sets isUpdateFinish when it was accepted.
  void SetUpdateConfig(std::string_view json);
  void InitFirebase();

  // What the bar shows (0..1).
  float shown() const;

  void awake() override;
  void start() override;
  void onDestroy() override;

  eng::Routine SliderMove();
  eng::Routine InitAnim();
  eng::Routine Init();
  eng::Routine UpdateApp();
  eng::Routine LogoIntro();

 private:
  void show(float value);
  // The English level extension and the level data of the current language, unless the
  // strategy set-up of an applied document did them.
  void prepareLevelData();
  bool below(float cap) const;
  static inline Splash* single_ = nullptr;
};

}  // namespace game
