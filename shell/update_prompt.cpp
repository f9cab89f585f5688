/*
 * Decides whether to ask for an update, and builds and runs the popup that asks. forcedUpdate()
 * and reminder() put the remind count and the decision into the run's state before opening it,
 * because the popup's methods read both. The update button and the close animation of an optional
 * prompt meet in finish(), which lets the gift or the box follow.
 */
#include "shell/update_prompt.h"

#include "assets/sound_player.h"
#include "config/strategy_values.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "platform/prefs.h"
#include "shell/rate_prompt.h"
#include "shell/start_hooks.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"

namespace game {

using palette::kGold;
using palette::kNavy;
using Decision = UpdatePromptState::Decision;

namespace {
// The gift of the day, else the seven-day box after a skipped day.
bool giftOrBox() { return askHook(startHooks().giftDay) || askHook(startHooks().sevenDayBox); }
}  // namespace

// The count is kept even when the answer is false: 100 opens the forced prompt, while 3 leaves the
// decision to reminder().
bool UpdatePrompt::forcedUpdate() {
  auto& s = state();
  s.remindTimes = StrategyValues::current().updateRemindTimes();
  if (s.remindTimes < kForcedTimes) return false;
  s.decision = Decision::Show;
  Popup::openTemplate(kTemplate, 0, true);
  return true;
}

bool UpdatePrompt::reminder() {
  auto& prefs = plat::Prefs::shared();
  prefs.SetFloat(keys::kVersion, kVersionMark);
  auto& s = state();
  // Already on screen: nothing more opens and nothing more is counted.
  if (Popup::popupNamed(kTemplate) || (Popup::topName() && *Popup::topName() == kTemplate)) return true;
  // With 3 configured, stored counts of 0, 1 and 2 show the prompt; at 3 the decision stays open
  // and the gift or box is tried.
  if (s.decision == Decision::Undecided) {
    s.remindTimes = StrategyValues::current().updateRemindTimes();
    if (s.remindTimes > 0 && prefs.GetInt(keys::kRemindVersion) < s.remindTimes) s.decision = Decision::Show;
  }
  if (s.decision == Decision::Show) {
    // Counted on opening, so a prompt that is never closed still uses up one showing.
    prefs.SetInt(keys::kRemindVersion, prefs.GetInt(keys::kRemindVersion) + 1);
    Popup::openTemplate(kTemplate, 0, true);
    return true;
  }
  return giftOrBox();
}

eng::NodePtr UpdatePrompt::build() {
  eng::NodePtr root = panel::popupRoot(kTemplate, {880, 900});
  auto* p = root->addBehaviour<UpdatePrompt>();
  eng::Node* r = root.get();
  p->closeButtonNode = panel::closeButton(r, [p] { p->close(); });
  eng::NodePtr banner = panel::picture(r, "titlebj", "Sprites/ribbon", {0, 390}, {780, 180});
  p->title = panel::label(banner.get(), "title", "", {0, 8}, {560, 100}, 66, kGold, true);
  panel::picture(r, "logo", "Sprites/logo", {0, 170}, {240, 240});
  p->content = panel::label(r, "content", "", {0, -80}, {760, 220}, 48, kNavy);
  eng::NodePtr b = panel::button(r, "gxbtn", "Sprites/btn_wide_green", "", {0, -300}, {520, 150}, [p] { p->update(); });
  // The member refers to the caption, not the button, because start() writes the text there.
  if (eng::Node* caption = b->find("caption")) p->button = caption->ref();
  return root;
}

void UpdatePrompt::start() {
  auto texts = StrategyValues::current().updatePopupTexts();
  // A document without the texts still names what the prompt is for.
  if (texts[0].empty()) texts[0] = panel::localized("Update");
  if (texts[2].empty()) texts[2] = panel::localized("Update");
  panel::setText(title, texts[0]);
  panel::setText(content, texts[1]);
  panel::setText(button, texts[2]);
  panel::setShown(closeButtonNode, !forced());
}

// The button's handler, not the per-frame update(float). An optional prompt finishes here without
// the close animation.
void UpdatePrompt::update() {
  SoundPlayer::playEffect(0);
  if (state().decision == Decision::Show) StorePage::openPage();
  if (!forced()) finish();
}

void UpdatePrompt::close() {
  if (forced() || closing()) return;
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void UpdatePrompt::afterCloseAnimation() { finish(); }

// The flag keeps a second arrival from asking for the gift twice. The mask is hidden before
// giftOrBox(), since doing it afterwards could remove the dimming behind a popup just opened.
void UpdatePrompt::finish() {
  if (finished_) return;
  finished_ = true;
  state().decision = Decision::Done;
  SharedState::showDimmingMask(false);
  if (eng::Node* n = node()) n->setActive(false);
  giftOrBox();
}

}  // namespace game
