// The lucky-time banner ("lucktime") of the level board: on the hint-discount day, once its
// notice was handled, a banner shows the time left until the discount ends (hh:mm:ss, once a
// second) and basic hints cost 50 % or 80 % of their price. When the last 24 hours are over
// (or the clock shows more than 24 hours left) the day is marked handled, the banner hides and
// the hint price is whole again. current() is the banner on screen.
#pragma once
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/current.h"
#include "engine/node.h"

namespace game {

class LuckyTimeBanner : public eng::Behaviour, public eng::Current<LuckyTimeBanner> {
 public:
  static constexpr const char* kNodeName = "lucktime";

  LuckyTimeBanner() : eng::Current<LuckyTimeBanner>(false) {}

  // Builds the banner under `parent` at `position` (anchored as `anchor`), shown when the
  // lucky time runs.
  static LuckyTimeBanner* create(eng::Node& parent, eng::Vec2 anchor, eng::Vec2 position);

  eng::NodeRef body;      // the banner; hidden while no lucky time runs
  eng::NodeRef timeText;  // the countdown
  eng::NodeRef discountText;

  float hintFactor = 1.f;

  // The hint price factor while the banner shows, else nothing.
  static std::optional<float> activeFactor();
  // The end of the level-start chain: when the banner is hidden and the discount notice opens
  // (`openNotice` returns true), the banner shows. True when the notice opened.
  bool openWithNotice(bool (*openNotice)());

  bool shown() const;
  void show();
  std::string countdown() const;

  void awake() override;
  void start() override;
  void update(float dt) override;
  void onDestroy() override;

 private:
  // One step of the countdown; false when the lucky time is over (the banner hid).
  bool tick();
  void hide();
  float tickTime_ = 0;
};

}  // namespace game
