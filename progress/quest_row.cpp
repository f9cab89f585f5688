/*
 * Draws one quest of the panel and carries out its claim. build() creates the nodes and
 * showValues() fills them from QuestModel, which holds the goals and progress; the row itself
 * keeps only what it displays. claim() lets the model pay through CoinWallet, then afterClaim()
 * plays the animation and either shows the next goal or has the panel remove the row. The panel's
 * claimsRunning goes up after a successful claim and down on both ways out of that routine.
 */
#include "progress/quest_row.h"

#include <algorithm>

#include "assets/sound_player.h"
#include "economy/coin_wallet.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "platform/text.h"
#include "ui/panel_parts.h"
#include "progress/quest_panel.h"
#include "ui/palette.h"

namespace game {

namespace {

using palette::kCream;
using palette::kGold;
using palette::kNavy;
constexpr eng::Color kRewardGold{0.7019608f, 0.52444446f, 0.13725491f, 1};
constexpr eng::Color kGrade = eng::Color::rgb(0xB8611A);

const char* iconOf(Quest q) {
  switch (q) {
    case Quest::Level: return "Sprites/star";
    case Quest::Tree: return "Sprites/leaf";
    case Quest::Coin: return "Sprites/coin";
    case Quest::Frog: return "Sprites/icon_frog";
    case Quest::LetterFrequency: return "Sprites/key";
    case Quest::DailyChallenge: return "Sprites/icon_daily";
    // The weekend quest leaves the switch and takes the gift icon below.
    case Quest::Weekend: break;
  }
  return "Sprites/gift_open";
}

}  // namespace

std::string QuestRow::titleOf(Quest q) {
  switch (q) {
    case Quest::Weekend: return panel::localized("Weekend Quest");
    case Quest::Level: return panel::localized("Word Expert");
    case Quest::Tree: return panel::localized("Diligent Gardener");
    case Quest::Coin: return panel::localized("Big Spender");
    case Quest::Frog: return panel::localized("Frog Catcher");
    case Quest::LetterFrequency: return panel::localized("Item Specialist");
    case Quest::DailyChallenge: return panel::localized("CrossWord Master");
  }
  return {};
}

// The text is localized first and the goal put in afterwards, so a translation can place {0} where
// its grammar needs it.
std::string QuestRow::goalText(Quest q, int g) {
  const char* key = "";
  switch (q) {
    case Quest::Weekend: key = "Complete {0} levels before Monday"; break;
    case Quest::Level: key = "Reach Level {0}"; break;
    case Quest::Tree: key = "Collect {0} Leaves"; break;
    case Quest::Coin: key = "Spent {0} Coins"; break;
    case Quest::Frog: key = "Catch {0} frogs"; break;
    case Quest::LetterFrequency: key = "Use {0} Letter-Frequency Hints"; break;
    case Quest::DailyChallenge: key = "Clear {0} Daily Challenge"; break;
  }
  return plat::text::format(panel::localized(key), g);
}

// The returned pointer does not own the row, which lives as long as its node. The owner is set
// before showValues(), because a goal already reached is reported to the panel from there.
QuestRow* QuestRow::build(eng::Node& parent, Quest q, QuestPanel* owner) {
  const bool weekend = q == Quest::Weekend;
  eng::NodePtr root = panel::child(&parent, weekend ? "Weekqustitem" : "qustitem", {0, 0}, {860, 260});
  // Anchored to the top centre of the grid, which is why layoutRows() uses negative heights.
  root->anchor = {0.5f, 1};
  root->setImage("Sprites/word_tile").sliced = true;
  root->image->raycastTarget = false;
  // Holds the alpha that afterClaim() fades for the whole row.
  root->group.emplace();
  auto* row = root->addBehaviour<QuestRow>();
  row->quest = q;
  row->panel = owner;
  eng::Node* r = root.get();
  panel::picture(r, "GridIm", iconOf(q), {-350, 20}, {120, 120});
  row->grade = panel::label(r, "GridText", "", {-350, -75}, {150, 50}, 36, kGrade);
  row->title = panel::label(r, "title", titleOf(q), {-60, 85}, {440, 64}, 46, kNavy);
  row->content = panel::label(r, "contentText", "", {-60, 25}, {440, 56}, 36, kNavy);
  eng::NodePtr trough = panel::child(r, "jindu", {-60, -50}, {440, 54});
  trough->setImage("Sprites/progress_frame").sliced = true;
  trough->image->raycastTarget = false;
  eng::NodePtr fill = panel::child(trough.get(), "fill", {0, 0}, {428, 42});
  fill->setImage("Sprites/progress_fill").raycastTarget = false;
  fill->image->fillAmount = 0;
  row->bar = fill;
  row->barText = panel::label(trough.get(), "jinduText", "0/0", {0, 0}, {420, 46}, 32, kCream, true);
  eng::NodePtr coinIcon = panel::picture(r, "jinbi", "Sprites/coin", {250, 70}, {64, 64});
  row->coinOrigin = coinIcon;
  row->coinText = panel::label(r, "coinText", "0", {330, 70}, {110, 60}, 44, kGold, true);
  if (weekend) row->rewardsText = panel::label(r, "Rewards", panel::localized("Rewards"), {290, 125}, {200, 40}, 30, kNavy);
  eng::NodePtr claim = panel::button(r, "button", "Sprites/btn_wide_green", panel::localized("COLLECT"), {290, -45},
                                     {230, 110}, [row] { row->claim(); }, 40);
  row->claimButton = claim;
  // Has to come last: it writes to the labels, bar and button made above.
  row->showValues();
  return row;
}

// Sets both the flag that claim() checks and the look of the button. Old tweens are killed and the
// scale reset first, so repeated calls neither stack pulses nor leave the button enlarged.
void QuestRow::setClaimable(bool on) {
  claimable = on;
  auto b = claimButton.lock();
  if (!b) return;
  b->button->interactable = on;
  if (!b->group) b->group.emplace();
  b->group->alpha = on ? 1.f : 0.45f;
  eng::tween::killAll(b.get());
  b->scale = {1, 1};
  if (on) eng::tween::scaleTo(b.get(), 1.04f, 0.5f).loops(-1, eng::LoopType::Yoyo);
}

void QuestRow::showValues() {
  const int g = QuestModel::goal(quest);
  const int p = QuestModel::progress(quest);
  // reward() gives -1 for a goal outside its table, shown here as 0. It also sets the quest's
  // grade, so it must run before grade() is read below.
  coins = std::max(0, QuestModel::reward(quest));
  // The test for g > 0 matters because a missing goal is -1, which any progress would otherwise
  // reach.
  const bool done = g > 0 && p >= g;
  // Progress beyond the goal is cut off: 45 of 30 reads "30/30", while 12 of 30 reads "12/30".
  panel::setText(barText, plat::text::format("{0}/{1}", done ? g : p, g));
  if (auto b = bar.lock()) {
    // 12 of 30 fills 0.4 of the bar and 45 of 30 is clamped to 1. Without a positive goal the bar
    // stays empty and nothing is divided by zero.
    b->image->fillAmount = g > 0 ? std::clamp(static_cast<float>(p) / static_cast<float>(g), 0.f, 1.f) : 0.f;
    b->color = done ? eng::Color::rgb(0xFFC233) : eng::Color{1, 1, 1, 1};
  }
  if (auto t = rewardsText.lock()) t->color = done ? kRewardGold : kNavy;
  panel::setText(coinText, std::to_string(coins));
  panel::setText(content, goalText(quest, g));
  panel::setText(grade, plat::text::format(quest == Quest::Weekend ? "Lv.{0}" : "LV.{0}", QuestModel::grade(quest)));
  setClaimable(done);
  if (done && panel) panel->claimable(this);
}

// Ends the guide and switches the button off before paying, so a second tap during the payout
// returns at the first line.
void QuestRow::claim() {
  if (!claimable) return;
  SoundPlayer::playEffect(0);
  if (panel) panel->claimed();
  setClaimable(false);
  eng::Node* from = coinOrigin.lock().get();
  const int paid = QuestModel::claim(quest, [from](int amount) { CoinWallet::grantCoins(amount, from); });
  // Only a negative result is a refusal; 0 is a valid claim of a goal that pays nothing and runs
  // the animation as well.
  if (paid < 0) {
    showValues();  // not claimable after all (a second tap, another panel): nothing paid
    return;
  }
  // Counted only once the claim has succeeded, so the refusal above has nothing to undo.
  if (panel) ++panel->claimsRunning;
  startRoutine(afterClaim());
}

// Waits 1.6 s, then fades and shrinks the row in 0.5 s. A finished ladder folds away in another
// 0.3 s; otherwise the row returns with its next goal in 0.6 s.
eng::Routine QuestRow::afterClaim() {
  eng::Node* n = node();
  co_await eng::wait(1.6f);
  eng::tween::groupFadeTo(n, 0.f, 0.5f);
  eng::tween::scaleTo(n, 0.f, 0.5f);
  co_await eng::wait(0.5f);
  if (QuestModel::goalAfterClaim(quest) == -1) {
    eng::tween::sizeTo(n, {n->size.x, 0}, 0.3f).ease(eng::Ease::OutBack);
    co_await eng::wait(0.3f);
    if (panel) {
      // Lowered before removeRow(), since the row may not be used after that call.
      --panel->claimsRunning;
      panel->removeRow(this);  // destroys this row: nothing after it
    }
    co_return;
  }
  eng::tween::killAll(n, true);  // the fade and shrink have ended: nothing may set them again
  // Called while the row is still invisible, so the change to the new goal is not seen. If the
  // progress already covers that goal too, the button becomes claimable again at once.
  showValues();
  if (n->group) n->group->alpha = 1;
  n->scale = {0.7f, 0.7f};
  eng::tween::scaleTo(n, 1.f, 0.5f).delay(0.1f).ease(eng::Ease::OutBack);
  // Covers the 0.1 s delay and the 0.5 s growth, so the panel can close only when the row is back
  // at full size.
  co_await eng::wait(0.6f);
  if (panel) {
    --panel->claimsRunning;
    panel->layoutRows(true);
  }
}

}  // namespace game
