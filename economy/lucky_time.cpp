#include "economy/lucky_time.h"

#include <cstdio>
#include <cstdint>

#include "config/strategy_values.h"
#include "core/stored_keys.h"
#include "economy/hint_tools.h"
#include "economy/special_offer.h"
#include "engine/date.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"

namespace game {

namespace {

constexpr std::int64_t kDaySeconds = 24 * 3600;

void refreshHintPrice() {
  if (HintTools* tools = HintTools::current()) tools->refreshLabels(0);
}

}  // namespace

LuckyTimeBanner* LuckyTimeBanner::create(eng::Node& parent, eng::Vec2 anchor, eng::Vec2 position) {
  using panel::label;
  eng::NodePtr root = parent.addChild(kNodeName);
  root->anchor = anchor;
  root->position = position;
  root->pivot = {0.5f, 1};
  root->size = {500, 124};
  auto* banner = root->addBehaviour<LuckyTimeBanner>();
  eng::NodePtr body = root->addChild("hintdiscount");
  body->size = root->size;
  body->setImage("Sprites/lucky_banner").raycastTarget = false;
  label(body.get(), "title", panel::localized("LuckyTime"), {45, 27}, {360, 58}, 38, palette::kGold, true);
  banner->timeText = label(body.get(), "time", "", {45, -27}, {300, 50}, 40, palette::kCream, true);
  eng::NodePtr hint = panel::picture(body.get(), "hint", "Sprites/btn_hint", {-185, 8}, {84, 84});
  banner->discountText = label(hint.get(), "off", "", {0, -36}, {110, 40}, 30, palette::kCream, true);
  banner->body = body->ref();
  body->setActive(false);
  return banner;
}

std::optional<float> LuckyTimeBanner::activeFactor() {
  LuckyTimeBanner* banner = current();
  if (!banner || !banner->shown() || !banner->node() || !banner->node()->activeInHierarchy()) return std::nullopt;
  return banner->hintFactor;
}

void LuckyTimeBanner::awake() { makeCurrent(); }

void LuckyTimeBanner::start() {
  if (SpecialOffer::luckyDay() && plat::Prefs::shared().HasKey(keys::kDiscountHintTime)) show();
}

void LuckyTimeBanner::onDestroy() { releaseCurrent(); }

bool LuckyTimeBanner::shown() const {
  auto b = body.lock();
  return b && b->activeSelf();
}

void LuckyTimeBanner::show() {
  if (shown()) return;
  hintFactor = SpecialOffer::discountFactor();
  panel::setText(discountText, plat::text::format("-{0}%", SpecialOffer::discountPercent()));
  if (auto b = body.lock()) b->setActive(true);
  tickTime_ = 0;
  if (tick()) refreshHintPrice();
}

void LuckyTimeBanner::hide() {
  if (auto b = body.lock()) b->setActive(false);
  hintFactor = 1.f;
  refreshHintPrice();
}

bool LuckyTimeBanner::openWithNotice(bool (*openNotice)()) {
  if (shown() || !openNotice || !openNotice()) return false;
  show();
  return true;
}

std::string LuckyTimeBanner::countdown() const {
  auto t = timeText.lock();
  return t && t->text && shown() ? t->text->text : std::string();
}

void LuckyTimeBanner::update(float dt) {
  if (!shown()) return;
  tickTime_ += dt;
  if (tickTime_ < 1.f) return;
  tickTime_ -= 1.f;
  tick();
}

bool LuckyTimeBanner::tick() {
  const eng::DateTime stop = StrategyValues::current().hintDiscountEnd();
  const std::int64_t span = eng::date::secondsBetween(eng::date::now(), stop);
  if (span >= kDaySeconds || span <= 0) {
    plat::Prefs::shared().SetString(keys::kDiscountHintTime, eng::date::toShortDate(eng::date::today()));
    hide();
    return false;
  }
  const int s = static_cast<int>(span);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
  panel::setText(timeText, buf);
  return true;
}

}  // namespace game
