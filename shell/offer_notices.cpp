/*
 * Opens, builds and closes two popups of the start screen. For each, open() checks whether the
 * notice is due and opens its template, the build function lays out the nodes and attaches the
 * behaviour, and the buttons only start the closing animation. What follows happens in
 * afterCloseAnimation(), once the popup is hidden and the mask is off: one notice may start a
 * level, the other raises an event.
 */
#include "shell/offer_notices.h"

#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "economy/special_offer.h"
#include "platform/text.h"
#include "shell/start_hooks.h"
#include "shell/start_screen.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"

namespace game {

using panel::localized;

// --- new levels ---

bool NewLevelsNotice::open() {
  if (!SpecialOffer::newLevelsNoticeDue()) return false;
  Popup::openTemplate(kTemplate, 0, true);
  // Opening by name returns nothing here, so the popup is looked up afterwards; if it is not
  // found, the caller gets false and carries on as if no notice was due.
  return Popup::popupNamed(kTemplate) != nullptr;
}

void NewLevelsNotice::playButton() {
  // A tap during the closing animation is ignored, so the sound and the animation do not start
  // twice.
  if (closing()) return;
  SoundPlayer::playEffect(0);
  // Only noted here; afterCloseAnimation() reads it, so the level starts after the popup has gone.
  // Closing by the cross or the back key does not set it.
  play_ = true;
  closeAnimated(node(), 0);
}

void NewLevelsNotice::closeButton() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void NewLevelsNotice::onBackKey() { closeButton(); }

void NewLevelsNotice::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
  if (!play_) return;
  if (StartScreen* screen = StartScreen::current()) screen->playNewLevel();
}

eng::NodePtr buildNewLevelsNotice() {
  using panel::label;
  eng::NodePtr root = panel::popupRoot(NewLevelsNotice::kTemplate, {900, 900});
  auto* p = root->addBehaviour<NewLevelsNotice>();
  eng::Node* r = root.get();
  label(r, "title", localized("NewLevelsTitle"), {0, 350}, {640, 110}, 72, palette::kGold, true);
  panel::closeButton(r, [p] { p->closeButton(); });
  panel::picture(r, "leaf", "Sprites/leaf", {0, 150}, {240, 240});
  label(r, "content", localized("NewLevelsContent"), {0, -70}, {760, 200}, 48, palette::kNavy);
  panel::button(r, "playbtn", "Sprites/btn_wide_green", localized("PLAY"), {0, -300}, {460, 150}, [p] { p->playButton(); },
                64);
  return root;
}

// --- hint discount ---

bool HintDiscountNotice::open() {
  // The mask is tested first, so discountNoticeDue() is not asked while the screen is dimmed. A
  // missing mask does not block the notice.
  eng::Node* mask = SharedState::dimmingMask();
  if (mask && mask->activeSelf()) return false;
  if (!SpecialOffer::discountNoticeDue()) return false;
  Popup::openTemplate(kTemplate, 0, true);
  return Popup::popupNamed(kTemplate) != nullptr;
}

void HintDiscountNotice::closeButton() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void HintDiscountNotice::onBackKey() { closeButton(); }

void HintDiscountNotice::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
  // Raised last, so listeners find the popup hidden and the mask already off.
  startHooks().discountBack.raise();
}

eng::NodePtr buildHintDiscountNotice() {
  using panel::label;
  eng::NodePtr root = panel::popupRoot(HintDiscountNotice::kTemplate, {900, 900});
  auto* p = root->addBehaviour<HintDiscountNotice>();
  eng::Node* r = root.get();
  label(r, "title", localized("HintDiscountTitle"), {0, 350}, {640, 110}, 72, palette::kGold, true);
  panel::closeButton(r, [p] { p->closeButton(); });
  panel::picture(r, "hint", "Sprites/btn_hint", {0, 150}, {220, 220});
  label(r, "content", plat::text::format(localized("hintDisCountContent"), SpecialOffer::discountPercent()), {0, -70},
        {760, 200}, 48, palette::kNavy);
  // The OK button closes just as the cross does, so both lead to the discount event.
  panel::button(r, "okbtn", "Sprites/btn_wide_green", localized("OK"), {0, -300}, {460, 150}, [p] { p->closeButton(); }, 64);
  return root;
}

}  // namespace game
