// The word tree's progress bar: leaves gained in the current stage over leaves the stage
// spans, with an optional fill. It counts up leaf by leaf when a level pays its leaves and
// rolls over into the next stage when the span is exceeded; at the last stage it reads "MAX"
// (or "Word Tree" in the coloured look of a bar with a fill). Tapping the tree bounces it and
// shows the bar for two seconds before it fades away.
#pragma once
#include "engine/behaviour.h"
#include "engine/current.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "engine/tween.h"

namespace game {

class TreeProgressBar : public eng::Behaviour, public eng::Current<TreeProgressBar> {
 public:
  static constexpr float kStepTime = 0.1f;   // one leaf on the bar
  static constexpr float kBounceTime = 0.1f;
  static constexpr float kFadeTime = 0.5f;
  static constexpr int kShowSeconds = 2;     // after a tap

  // The bar that set itself up last (on its first fill or its first frame), or null.
  TreeProgressBar() : eng::Current<TreeProgressBar>(false) {}

  // Parts (found by name in awake() when not set: "su", "bar", "fill", "text").
  eng::NodeRef treePicture;  // the tree picture that bounces when tapped
  eng::NodeRef bar;          // the bar, with a group (shown and hidden)
  eng::NodeRef barFill;      // the fill image, may be absent
  eng::NodeRef barText;      // the text
  int stageSpan = 0;         // leaves the stage spans
  int leavesInStage = 0;     // leaves gained in the stage
  int secondsLeft = 5;       // seconds before the bar hides
  eng::Color maxColor{0.1882353f, 0.9019608f, 0.9019608f, 1};     // tint of the fill at the last stage
  eng::Color normalColor{0.30588236f, 0.9019608f, 0.1882353f, 1};  // tint of the fill before it
  // The numbers are dark while the fill lies under their middle, light over the empty frame,
  // each outlined in the other colour for the part of a half-full bar under the other side.
  static constexpr eng::Color kTextOverFill{0.043f, 0.063f, 0.125f, 1};
  static constexpr eng::Color kTextOverFrame{1, 1, 1, 1};
  // The text colour for a bar filled this far (0..1).
  static eng::Color textColorFor(float fill) { return fill >= 0.5f ? kTextOverFill : kTextOverFrame; }

  // Shows the bar and counts `count` leaves onto it, one every 0.1 s, starting after `delay` s.
  void addLeaves(int count, float delay);
  // Re-reads the tree model (the popup calls it when its tree animation ends).
  void treeGrown();
  // Shows the model's numbers and the look of its stage.
  void refresh();
  // The last stage's look ("MAX", or the coloured "Word Tree"), or the normal colours.
  void applyStageLook();
  // Tap on the tree.
  void treeTapped();

  std::string text() const;
  float fill() const;
  bool barShown() const;

  // Builds the tree picture and its bar under `parent`; `withFill` adds the fill image.
  static TreeProgressBar* create(eng::Node* parent, bool withFill, eng::Vec2 position = {0, 0});

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  eng::Routine fillRoutine(int count, float delay);
  eng::Routine hideRoutine();
  void begin();
  void showValues();
  void showTextColor();
  void setBarShown(bool on);
  bool started_ = false;
  bool hiding_ = false;
  eng::Tween fade_;
};

}  // namespace game
