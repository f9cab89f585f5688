/*
 * Builds and updates the row of four chests over the month's progress bar. build() creates the
 * nodes once, with glows and check marks off and the fill at 0, and show() then sets everything
 * from the star count and the list of waiting chests. The bar object holds only references that
 * must be locked before use, so a node that is already gone is simply passed over.
 */
#include "progress/month_reward_bar.h"

#include <algorithm>

#include "platform/text.h"
#include "progress/daily_parts.h"
#include "progress/daily_rewards.h"

namespace game {

using namespace daily_parts;

namespace {
constexpr float kBarHeight = 44;
// The four results are -255, -40, 175 and 390. build() adds the 40 back, so the chests stand at
// -215, 0, 215 and 430, a quarter of the width apart with the last at the right end.
float chestX(int i) { return -MonthRewardBar::kWidth / 2 + MonthRewardBar::kWidth * static_cast<float>(i + 1) / 4.f - 40; }
}  // namespace

MonthRewardBar MonthRewardBar::build(eng::Node& parent, eng::Vec2 pos, std::function<void(int)> onChest) {
  MonthRewardBar bar;
  eng::NodePtr r = child(&parent, "jindu", pos, {kWidth + 120, 260});
  bar.root = r;
  // The star total at the bar's left end.
  eng::NodePtr star = picture(r.get(), "xingicon", "Sprites/star", {-kWidth / 2 - 10, -40}, {96, 96});
  bar.total = label(star.get(), "xtext", "0", {0, -4}, {80, 60}, 40, kNavy);
  eng::NodePtr frame = child(r.get(), "jinduframe", {40, -40}, {kWidth - 80, kBarHeight});
  frame->setImage("Sprites/progress_frame").sliced = true;
  // Frame and fill are decoration and take no taps.
  frame->image->raycastTarget = false;
  eng::NodePtr f = child(frame.get(), "jidspr", {0, 0}, {kWidth - 88, kBarHeight - 10});
  f->setImage("Sprites/progress_fill").raycastTarget = false;
  f->image->fillAmount = 0;
  bar.fill = f;
  for (int i = 0; i < 4; ++i) {
    const float x = chestX(i) + 40;
    eng::NodePtr glow = picture(r.get(), "guang" + std::to_string(i), "Sprites/sparkle", {x, 50}, {190, 190});
    glow->color = eng::Color{kGold.r, kGold.g, kGold.b, 0.8f};
    glow->setActive(false);
    bar.glows[static_cast<std::size_t>(i)] = glow;
    eng::NodePtr c = child(r.get(), "jinb" + std::to_string(i), {x, 50}, {130, 130});
    c->setImage("Sprites/gift_closed").preserveAspect = true;
    // The handler keeps its own copy of onChest and of the index, so it does not depend on this
    // call's variables.
    if (onChest) c->setButton([onChest, i] { onChest(i); });
    bar.chests[static_cast<std::size_t>(i)] = c;
    eng::NodePtr check = picture(c.get(), "gou", "Sprites/check", {44, -40}, {64, 64});
    check->setActive(false);
    bar.checks[static_cast<std::size_t>(i)] = check;
    label(r.get(), "need" + std::to_string(i), std::to_string(DailyRewards::kChestStars[static_cast<std::size_t>(i)]),
          {x, -100}, {120, 50}, 36, kNavy);
  }
  bar.nextText = label(r.get(), "Text", "", {40, -40}, {260, 40}, 30, kCream, true);
  return bar;
}

// Every chest is a quarter of the bar, however many stars lie between two of them. With goals 6,
// 15, 25 and 50, 16 stars give (2 + 1/10) / 4 = 0.525.
float MonthRewardBar::fillFor(int stars) {
  if (stars <= 0) return 0;
  int lower = 0;
  for (int i = 0; i < 4; ++i) {
    const int upper = DailyRewards::kChestStars[static_cast<std::size_t>(i)];
    // `stars` is at least `lower` here, so when this holds `upper - lower` is above zero and the
    // division is sound.
    if (stars < upper)
      return (static_cast<float>(i) + static_cast<float>(stars - lower) / static_cast<float>(upper - lower)) / 4.f;
    lower = upper;
  }
  return 1;
}

void MonthRewardBar::show(int stars, const std::vector<int>& waiting, bool currentMonth) {
  if (auto t = total.lock(); t && t->text) t->text->text = std::to_string(stars);
  if (auto f = fill.lock(); f && f->image) f->image->fillAmount = fillFor(stars);
  const int reached = DailyRewards::chestsReached(stars);
  for (int i = 0; i < 4; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // The list decides alone which chest glows. A reached chest missing from it counts as
    // collected: with 16 stars and {1} waiting, chest 0 is open, chest 1 glows and chests 2 and 3
    // are closed.
    const bool isWaiting = std::find(waiting.begin(), waiting.end(), i) != waiting.end();
    const bool collected = i < reached && !isWaiting;
    if (auto c = chests[k].lock(); c && c->image) c->image->sprite = collected ? "Sprites/gift_open" : "Sprites/gift_closed";
    if (auto c = checks[k].lock()) c->setActive(collected);
    if (auto g = glows[k].lock()) g->setActive(isWaiting);
  }
  auto next = nextText.lock();
  if (!next || !next->text) return;
  // `reached` is also the index of the next chest, so it must be below 4 before it is used in the
  // table below.
  const bool showProgress = (currentMonth || !waiting.empty()) && reached < 4;
  next->setActive(showProgress);
  if (showProgress)
    next->text->text = plat::text::format("{0}/{1}", stars, DailyRewards::kChestStars[static_cast<std::size_t>(reached)]);
}

eng::Node* MonthRewardBar::starTotal() const {
  auto t = total.lock();
  // The label sits inside the star picture, and it is the picture that is returned.
  return t ? t->parent() : nullptr;
}

// Null for an index outside 0 to 3 or a chest that is gone. The plain pointer does not keep the
// node alive.
eng::Node* MonthRewardBar::chest(int i) const {
  if (i < 0 || i >= 4) return nullptr;
  auto c = chests[static_cast<std::size_t>(i)].lock();
  return c.get();
}

}  // namespace game
