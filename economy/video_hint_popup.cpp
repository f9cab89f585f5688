/*
 * Shows a popup that counts down to the next free video and then lets the player start it. open()
 * leaves the seconds in the game state, start() picks them up, and update() lowers them once a
 * second and redraws. A negative secondsLeft means the time is up, and message(), draw() and ok()
 * all go by that sign.
 */
#include "economy/video_hint_popup.h"

#include "assets/sound_player.h"
#include "core/game_state.h"
#include "core/rewarded_video.h"
#include "core/shared_state.h"
#include "economy/free_coins_button.h"
#include "economy/free_coins_popup.h"
#include "platform/text.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"
#include "ui/template_store.h"

namespace game {

namespace {

using panel::localized;

// Carries the argument of open() to start(), because the popup is created from its template and
// takes no arguments.
struct VideoHintState {
  int seconds = -1;
};

eng::NodePtr build() {
  using panel::label;
  eng::NodePtr root = panel::popupRoot(VideoHintPopup::kTemplate, {880, 760});
  auto* p = root->addBehaviour<VideoHintPopup>();
  eng::Node* r = root.get();
  label(r, "title", localized("FreeCoinsTitle", "Free Coins"), {0, 290}, {620, 110}, 72, palette::kGold, true);
  panel::closeButton(r, [p] { p->onBackKey(); });
  panel::picture(r, "coinsIm", "Sprites/coin_pile", {0, 120}, {260, 200});
  p->messageText = label(r, "content", "", {0, -60}, {760, 150}, 46, palette::kNavy)->ref();
  p->okButton = panel::button(r, "okbtn", "Sprites/btn_wide_green", localized("Get It", "Get It"), {0, -230},
                              {560, 140}, [p] { p->ok(); }, 56)->ref();
  return root;
}

}  // namespace

void registerVideoHintPopup() { TemplateStore::registerPopup(VideoHintPopup::kTemplate, build); }

void VideoHintPopup::open(int seconds) {
  gameState<VideoHintState>().seconds = seconds;
  Popup::openTemplate(kTemplate, 0, true);
}

std::string VideoHintPopup::message(int secondsLeft) {
  // The offer text alone once the time is up; while it runs, the wait after it.
  const std::string offer = FreeCoinsPopup::description(0);
  if (secondsLeft < 0) return offer;
  return offer + " " +
         plat::text::format(localized("jilitishi", "Next free video in {0}"), FreeCoinsButton::clockText(secondsLeft));
}

void VideoHintPopup::start() {
  secondsLeft = gameState<VideoHintState>().seconds;
  tick_ = 0;
  draw();
}

void VideoHintPopup::update(float dt) {
  if (closing() || secondsLeft < 0) return;
  tick_ += dt;
  if (tick_ < 1.f) return;
  // Subtracting instead of resetting keeps the leftover fraction, so the countdown does not drift.
  // Zero still counts as waiting: open(2) shows 2, 1 and 0, and the button changes after the third
  // second.
  tick_ -= 1.f;
  secondsLeft -= 1;
  draw();
}

void VideoHintPopup::draw() {
  panel::setText(messageText, message(secondsLeft));
  if (auto b = okButton.lock()) {
    const bool waiting = secondsLeft >= 0;
    if (eng::Node* c = b->find("caption"); c && c->text)
      c->text->text = waiting ? FreeCoinsButton::clockText(secondsLeft) : localized("Get It", "Get It");
  }
}

void VideoHintPopup::ok() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  if (secondsLeft >= 0) {
    closeAnimated(node(), 0);
    return;
  }
  SharedState::state().videoPlacement = 2;
  // If the video cannot be shown, the popup closes as usual. Otherwise it is hidden at once,
  // without the close animation, so the mask has to be taken away here too.
  if (!RewardedVideo::show(VideoPlacement::FreeCoins, nullptr)) {
    closeAnimated(node(), 0);
    return;
  }
  SharedState::showDimmingMask(false);
  if (eng::Node* n = node()) n->setActive(false);
}

void VideoHintPopup::onBackKey() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void VideoHintPopup::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

}  // namespace game
