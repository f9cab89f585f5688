// The word tree's progress bar: leaves gained in the current stage over leaves the stage
// spans, with an optional fill. It counts up leaf by leaf when a level pays its leaves and
// rolls over into the next stage when the span is exceeded; at the last stage it reads "MAX"
// (or "Word Tree" in the coloured look of a bar with a fill). Tapping the tree bounces it and
// shows the bar for two seconds before it fades away.
#pragma once
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "engine/tween.h"

namespace game {

class TreeProgressBar : public eng::Behaviour {
 public:
  static constexpr float kStepTime = 0.1f;   // one leaf on the bar
  static constexpr float kBounceTime = 0.1f;
  static constexpr float kFadeTime = 0.5f;
  static constexpr int kShowSeconds = 2;     // after a tap

  ~TreeProgressBar() override;
  static TreeProgressBar* single() { return single_; }

  // Parts (found by name in awake() when not set: "su", "bar", "fill", "text").
  eng::NodeRef su;        // the tree picture that bounces when tapped
  eng::NodeRef grop;      // the bar, with a group (shown and hidden)
  eng::NodeRef sujdimg;   // the fill image, may be absent
  eng::NodeRef sujdText;  // the text
  int yznum = 0;          // leaves the stage spans
  int ynum = 0;           // leaves gained in the stage
  int t = 5;              // seconds before the bar hides
  eng::Color maxcolor{0.1882353f, 0.9019608f, 0.9019608f, 1};
  eng::Color normalc{0.30588236f, 0.9019608f, 0.1882353f, 1};

  // Shows the bar and counts n leaves onto it, one every 0.1 s, starting after `delay` s.
  void add(int n, float delay);
  // Re-reads the tree model (the popup calls it when its tree animation ends).
  void added();
  void shuax();
  void suyeMax();
  // Tap on the tree.
  void jindubtn();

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
  eng::Routine fillRoutine(int n, float delay);
  eng::Routine hideRoutine();
  void begin();
  void showValues();
  void setBarShown(bool on);
  bool started_ = false;
  bool hiding_ = false;
  eng::Tween fade_;
  static inline TreeProgressBar* single_ = nullptr;
};

}  // namespace game
