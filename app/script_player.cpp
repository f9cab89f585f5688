/*
 * Works through the script as a small state machine driven by one call per frame. The call
 * operator starts each due step through run(), which returns true when the step is over and false
 * when it needs another frame; started_ then marks it as under way. Taps, swipes, keys and text
 * end up in the engine's input, while a picture is passed to the caller through takeShotRequest()
 * and comes back through shotTaken(). A failed step is logged and counted, and the script moves
 * on.
 */
#include "app/script_player.h"

#include "engine/engine.h"
#include "engine/headless/headless_runner.h"
#include "engine/log.h"
#include "core/shared_state.h"
#include "ui/popup.h"

namespace app {

ScriptPlayer::ScriptPlayer(InputScript script) : script_(std::move(script)) {}

bool ScriptPlayer::finished() const { return next_ >= script_.steps().size(); }

void ScriptPlayer::fail(const ScriptStep& step, const std::string& why) {
  eng::log::warn("script", script_.where(step) + ": " + why);
  ++failures_;
}

namespace {

// The first node of that name that shows, depth first: a name a hidden node shares with a
// shown one (a row of the pack set not in use) means the one a player could tap.
eng::Node* findShown(eng::Node& n, const std::string& name) {
  // A hidden node ends the search for its whole subtree, so a child that is itself active is not
  // found under it.
  if (!n.activeSelf()) return nullptr;
  if (n.name() == name) return &n;
  for (const auto& child : n.children())
    if (child)
      if (eng::Node* found = findShown(*child, name)) return found;
  return nullptr;
}

}  // namespace

eng::Node* ScriptPlayer::findTarget(eng::Engine& engine, const std::string& target) {
  eng::Node* found = nullptr;
  const std::size_t slash = target.find('/');
  // A bare name is looked up in the scene first and then under the persistent root. A path
  // searches the scene only: "Start2/Canvas/playBtn" needs a root named Start2 and then follows
  // "Canvas/playBtn".
  if (slash == std::string::npos) {
    for (eng::Node* root : {engine.scenes().root(), engine.persistentRoot()})
      if (root && !found) found = findShown(*root, target);
  } else if (eng::Node* root = engine.scenes().root(); root && target.substr(0, slash) == root->name()) {
    found = root->findPath(std::string_view(target).substr(slash + 1));
  }
  // findPath() does not go through findShown(), so visibility is checked here for both ways.
  if (!found || !found->activeInHierarchy()) return nullptr;
  return found;
}

void ScriptPlayer::operator()(eng::Engine& engine) {
  // Steps due at the same moment run in the same frame, one after the other, unless one needs
  // frames of its own.
  while (!finished()) {
    const ScriptStep& step = script_.steps()[next_];
    // The small tolerance absorbs float rounding in the summed frame times: a step at 2 s runs at
    // 1.99995 s instead of one frame late. A step already started skips the time check.
    if (!started_ && engine.time() + 1e-4f < step.at) return;
    if (!run(engine, step)) return;
    ++next_;
    started_ = false;
  }
}

bool ScriptPlayer::run(eng::Engine& engine, const ScriptStep& step) {
  using Action = ScriptStep::Action;
  switch (step.action) {
    case Action::Tap: {
      // Second frame of the tap: the finger lifts at the stored point, even if the node has moved
      // or gone since.
      if (started_) {
        engine.input().pushTouch({0, eng::TouchPhase::Up, tapPoint_});
        return true;
      }
      eng::Node* node = findTarget(engine, step.argument);
      if (!node) {
        fail(step, "no node \"" + step.argument + "\" on screen to tap (scene " + engine.scenes().currentName() + ")");
        return true;
      }
      tapPoint_ = eng::HeadlessRunner::centreOf(*node);
      engine.input().pushTouch({0, eng::TouchPhase::Down, tapPoint_});
      eng::log::info("script", script_.where(step) + ": tap " + step.argument);
      started_ = true;
      return false;  // lifts in the next frame
    }
    case Action::Swipe: {
      if (!started_) {
        if (game::ScriptedSwipe::keyCentres(engine, step.argument).empty()) {
          fail(step, "the wheel has no keys for \"" + step.argument + "\"");
          return true;
        }
        // The swipe gets its first update in this same call and then one per frame until it is
        // done or has failed.
        swipe_.emplace(step.argument, engine.time());
        started_ = true;
      }
      (*swipe_)(engine);
      switch (swipe_->state()) {
        case game::ScriptedSwipe::State::Done: swipe_.reset(); return true;
        case game::ScriptedSwipe::State::Failed:
          swipe_.reset();
          fail(step, "the swipe of \"" + step.argument + "\" could not be finished (its keys went away)");
          return true;
        default: return false;
      }
    }
    case Action::Key:
      if (step.backKey) engine.input().pushBack();
      else engine.input().pushKey(step.key);
      eng::log::info("script", script_.where(step) + ": key " + step.argument);
      return true;
    case Action::Type:
      engine.input().pushText(step.argument);
      eng::log::info("script", script_.where(step) + ": type " + step.argument);
      return true;
    case Action::Shot:
      // The first call only posts the file name and holds the script back; later calls wait until
      // shotTaken() clears it.
      if (!started_) {
        shotDue_ = step.argument;
        shotHandedOut_ = false;
        started_ = true;
        return false;
      }
      return !shotDue_.has_value();  // over once the frame was drawn and reported
    case Action::Open:
      if (!engine.sceneRoot() || !game::SharedState::dimmingMask()) {
        fail(step, "no popup can open on scene " + engine.scenes().currentName() + " (it has no mask)");
        return true;
      }
      eng::log::info("script", script_.where(step) + ": open " + step.argument);
      game::Popup::openTemplate(step.argument, 0, true);
      // Success is judged by looking the popup up by name after the open call.
      if (!game::Popup::popupNamed(step.argument)) fail(step, "the popup \"" + step.argument + "\" did not open");
      return true;
    case Action::Quit:
      eng::log::info("script", script_.where(step) + ": quit");
      quitStepRan_ = true;
      engine.quit();
      return true;
  }
  return true;
}

std::optional<std::string> ScriptPlayer::takeShotRequest() {
  // The name is handed out once but kept, because shotTaken() still needs it.
  if (!shotDue_ || shotHandedOut_) return std::nullopt;
  shotHandedOut_ = true;
  return shotDue_;
}

void ScriptPlayer::shotTaken(bool written) {
  if (!shotDue_) return;
  // next_ still points at the shot step, since run() has not yet returned true for it.
  const ScriptStep& step = script_.steps()[next_];
  if (written) eng::log::info("script", script_.where(step) + ": picture written: " + *shotDue_);
  else fail(step, "no picture was written to " + *shotDue_);
  shotDue_.reset();
}

}  // namespace app
