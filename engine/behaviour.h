// A behaviour is game code attached to a node (a screen, a popup, a key, a cell).
// The engine calls, in this order: awake() when it is added to a node (or when its node first
// becomes active), onEnable() each time it becomes enabled and active in the hierarchy,
// start() once before its first update, update(dt) every frame while enabled and active,
// onPause(paused) when the application goes to or returns from the background,
// onDisable() when it stops being enabled/active, onDestroy() when its node is destroyed.
// Routines it started stop when it is disabled or destroyed.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/routine.h"

namespace eng {

class Node;
class Engine;

class Behaviour {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour();

  Node* node() const { return node_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and its node active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Starts a routine owned by this behaviour. It runs to its first suspension at once.
  RoutineHandle startRoutine(Routine r);
  void stopAllRoutines();

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update(float /*dt*/) {}
  virtual void onPause(bool /*paused*/) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Internal lifecycle bookkeeping, driven by Node and Engine.
  void internalAttach(Node* n);
  void internalActivate();      // node became active in hierarchy
  void internalDeactivate();    // node became inactive in hierarchy
  void internalDestroy();
  bool internalNeedsStart() const { return !started_ && awoken_; }
  void internalStart();

 private:
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;   // onEnable delivered, onDisable not yet
  bool destroyed_ = false;
  std::vector<RoutineHandle> routines_;
  friend class Engine;
};

}  // namespace eng
