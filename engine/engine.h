// The engine: owns virtual time, the frame loop, the scene and template registries, input,
// audio, resources and localized strings. One Engine exists at a time (Engine::get());
// tests create their own and step it exactly.
//
// One frame, step(dt):
//   1. pending scene switch from the previous frame is applied
//   2. input events are dispatched (pointer handlers, button clicks); back key flag set
//   3. start() of behaviours that have not started, then update(dt) of every live behaviour
//      (scene tree order, depth first)
//   4. routines whose wait is over resume (FIFO among equal wake times)
//   5. tweens advance, particles age
//   6. nodes destroyed during the frame are removed
//   7. routines waiting for the end of the frame resume, then the end-of-frame hooks run
//      (the preference store commits here)
// Draw order: the scene root first, the persistent root on top of it.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/input.h"
#include "engine/language_service.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"

namespace eng {

class RoutineScheduler;
class TweenManager;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine in use; null when none exists.
  static Engine* get();

  // --- time ---
  float time() const { return static_cast<float>(time_); }   // virtual seconds since start
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  float deltaTime() const { return dt_; }
  // The same clocks at full precision (routines and tweens run on these).
  double timePrecise() const { return time_; }
  double unscaledTimePrecise() const { return unscaledTime_; }
  std::uint64_t frame() const { return frame_; }
  float timeScale = 1.f;
  int targetFps = 60;

  // Advances one frame of dt seconds (default 1/targetFps).
  void step(float dt = -1);
  // Steps whole frames of the default length until `seconds` have passed (0.3 s = 18 frames).
  void advance(float seconds);
  // The default frame length, 1 / targetFps.
  float frameLength() const { return 1.f / static_cast<float>(targetFps > 0 ? targetFps : 60); }

  // Application pause/resume (minimise, focus loss): calls onPause on every live behaviour.
  void setPaused(bool paused);
  bool paused() const { return paused_; }

  // --- services ---
  SceneManager& scenes() { return scenes_; }
  Templates& templates() { return templates_; }
  Input& input() { return input_; }
  Audio& audio() { return *audio_; }
  void setAudio(std::unique_ptr<Audio> a);
  ResourceStore& resources() { return resources_; }
  LanguageService& strings() { return strings_; }
  RoutineScheduler& routines() { return *routines_; }
  TweenManager& tweens() { return *tweens_; }

  // A root that survives scene switches (like "don't destroy on load").
  Node* persistentRoot() const { return persistent_.get(); }
  // The current scene's root (may be null before the first scene).
  Node* sceneRoot() const { return scenes_.root(); }
  // Finds a node by name in the scene, then in the persistent root.
  Node* findNode(const std::string& name) const;

  // Hooks run at the end of every frame, in the order added.
  void addEndOfFrameHook(std::function<void()> fn);
  // Called when the engine is asked to quit (back ends stop their loop).
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Internal: called by Node when a node is scheduled for destruction.
  void scheduleDestroy(NodePtr n);
  // Internal: hit test for pointer dispatch. Finds the topmost raycast target at p (a node
  // with a pointer or button part, or an image with raycastTarget), searching the persistent
  // root (drawn on top) before the scene, then the nearest node from it upward that has a
  // pointer or button part. Null when nothing is hit, when the target has no handler above it
  // (an opaque panel such as a dimming mask), or when that node is not interactable.
  Node* hitTest(Vec2 canvasPos) const;

  // The reference canvas every screen is laid out on.
  static constexpr float kCanvasWidth = 1080.f;
  static constexpr float kCanvasHeight = 1920.f;

  // The canvas of the output the game is shown on (window or picture). A screen of another
  // shape than the reference gets a canvas of its own shape: scaled as a canvas scaler with the
  // width-or-height match of canvasMatch() scales, so a very tall phone keeps nearly the
  // reference width and gains height, and a wide window gains width. Scene roots and the
  // persistent root take this size; nodes anchored to their edges follow.
  Vec2 canvasSize() const { return canvasSize_; }
  void setCanvasSize(Vec2 size);
  // Width-or-height match for a screen of this aspect (width / height): 0.25 (mostly by
  // width) when at most 0.5, else 1 (by height).
  static float canvasMatch(float aspect) { return aspect <= 0.5f ? 0.25f : 1.0f; }
  // The canvas for an output of that many pixels (whole units; the reference for a 9:16 one).
  static Vec2 fittedCanvas(int outputWidth, int outputHeight);
  // The current engine's canvas (the reference without an engine): the size of a full-screen
  // popup or panel made now.
  static Vec2 shownCanvas() { return get() ? get()->canvasSize() : Vec2{kCanvasWidth, kCanvasHeight}; }

 private:
  void dispatchInput();
  void updateBehaviours(float dt);
  void ageParticles(float dt);
  void moveScrollAreas(float dt);
  // The nearest scroll area at or above the topmost node at p; null when there is none.
  Node* scrollAreaAt(Vec2 p) const;
  void setHovered(int finger, Node* n, Vec2 pos);
  std::vector<std::pair<NodePtr, Behaviour*>> liveBehaviours() const;
  Vec2 canvasSize_{kCanvasWidth, kCanvasHeight};
  double time_ = 0, unscaledTime_ = 0;
  float dt_ = 0;
  float inputDt_ = 0;  // the unscaled length of the frame being dispatched
  std::uint64_t frame_ = 0;
  bool paused_ = false;
  bool quitRequested_ = false;
  SceneManager scenes_;
  Templates templates_;
  Input input_;
  std::unique_ptr<Audio> audio_;
  ResourceStore resources_;
  LanguageService strings_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TweenManager> tweens_;
  NodePtr persistent_;
  std::vector<NodePtr> toDestroy_;
  std::vector<std::function<void()>> endOfFrame_;
  // Pointer state: which node each finger went down on / is over.
  std::vector<std::pair<int, NodeRef>> pressed_, hovered_;
  // A finger on a scroll area: where it went down and was last, how far it went, whether it drags.
  struct ScrollDrag {
    int finger = 0;
    NodeRef area;
    Vec2 from, last;
    float travelled = 0;
    bool dragging = false;
  };
  std::vector<ScrollDrag> scrollDrags_;
  Engine* previous_ = nullptr;
};

}  // namespace eng
