/*
 * Shows one panel that offers a free-coin video and, when asked for and possible, the offerwall as
 * well. The two open functions leave the wish for the wall in the shared state, and start() reads
 * it to choose the layout and the starting wait. From then on update() counts the wait down and
 * redraws every frame, which is how the watch button and the spinners follow content that loads
 * while the panel is up. Starting a video or opening the wall deactivates the panel directly,
 * while the close button goes through the closing animation.
 */
#include "economy/free_coins_popup.h"

#include "assets/sound_player.h"
#include "config/player_strategy.h"
#include "core/rewarded_video.h"
#include "core/shared_state.h"
#include "economy/free_coins_button.h"
#include "economy/offerwall.h"
#include "engine/log.h"
#include "platform/offerwall_service.h"
#include "platform/text.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"
#include "ui/template_store.h"

namespace game {

namespace {

using panel::localized;

// The offer text: "FreeContent3" with the coins of one video.
std::string offerText() {
  return plat::text::format(localized("FreeContent3", "Watch a video to get {0} coins for free!"),
                            PlayerStrategy::state().freeVideoCoins);
}

// Scaling by dt keeps the speed independent of the frame rate: a frame of 0.05 s turns the picture
// by 12. A hidden spinner is skipped and keeps its angle.
void spin(const eng::NodeRef& ref, float dt) {
  if (auto n = ref.lock(); n && n->activeSelf()) n->rotation -= 240.f * dt;
}

eng::NodePtr spinner(eng::Node* parent, eng::Vec2 pos) {
  eng::NodePtr s = panel::picture(parent, "loading", "Sprites/sparkle", pos, {90, 90});
  s->image->raycastTarget = false;
  return s;
}

// Both blocks are built every time, at the positions for a video above a wall; start() then hides
// or moves them. The description stays empty until drawVideoBlock() fills it.
eng::NodePtr build() {
  using panel::label;
  using panel::picture;
  eng::NodePtr root = panel::popupRoot(FreeCoinsPopup::kTemplate, {900, 1120});
  auto* p = root->addBehaviour<FreeCoinsPopup>();
  eng::Node* r = root.get();
  label(r, "title", localized("FreeCoinsTitle", "Free Coins"), {0, 470}, {620, 110}, 72, palette::kGold, true);
  panel::closeButton(r, [p] { p->closeButton(); });

  // The video block (upper half unless the offerwall is shown too).
  eng::NodePtr video = panel::child(r, "videoblock", {0, 90}, {820, 620});
  eng::Node* v = video.get();
  p->videoBlock = video->ref();
  eng::NodePtr coin = picture(v, "coinsIm", "Sprites/coin_pile", {0, 170}, {300, 240});
  p->coinPoint = coin->ref();
  p->descriptionText = label(v, "content", "", {0, -40}, {760, 150}, 46, palette::kNavy)->ref();
  eng::NodePtr watch = panel::button(v, "watchbtn", "Sprites/btn_wide_green", localized("Get It", "Get It"), {0, -215},
                                     {560, 140}, [p] { p->watch(); }, 56);
  p->watchButton = watch->ref();
  picture(watch.get(), "adicon", "Sprites/btn_play", {-215, 0}, {90, 90})->image->raycastTarget = false;
  p->videoSpinner = spinner(v, {210, -215})->ref();

  // The offerwall block.
  eng::NodePtr offer = panel::child(r, "offerblock", {0, -350}, {820, 300});
  eng::Node* o = offer.get();
  p->offerBlock = offer->ref();
  picture(o, "box", "Sprites/treasure_closed", {-270, 10}, {200, 200});
  panel::button(o, "offerwallbtn", "Sprites/btn_wide_blue", localized("OfferwallButton", "More Offers"), {100, 10},
                {480, 140}, [p] { p->openOfferwall(); }, 50);
  p->offerSpinner = spinner(o, {370, 10})->ref();
  return root;
}

}  // namespace

void registerFreeCoinsPopup() { TemplateStore::registerPopup(FreeCoinsPopup::kTemplate, build); }

bool FreeCoinsPopup::offerwallOffered() { return Offerwall::current() && Offerwall::placementExists(); }

// Stricter than offerwallOffered(): that one decides whether the block appears at all, this one
// whether its content has arrived. Between the two the block is shown with its spinner turning.
bool FreeCoinsPopup::offerwallReady() {
  Offerwall* w = Offerwall::current();
  return w && w->service() && Offerwall::state().placementCreated && w->service()->isContentReady();
}

void FreeCoinsPopup::open() {
  // Cleared before the early return, so a wish left by an earlier openWithOffer() cannot bring the
  // wall into this popup.
  state().withOffer = false;
  if (FreeCoinsButton::secondsUntilFreeVideo() < 0) return;
  Popup::openTemplate(kTemplate, 0, true);
}

void FreeCoinsPopup::openWithOffer() {
  state().withOffer = true;
  // One of the two offers is enough to open; the popup stays away only when both are missing.
  if (!offerwallOffered() && FreeCoinsButton::secondsUntilFreeVideo() < 0) return;
  Popup::openTemplate(kTemplate, 0, true);
}

std::string FreeCoinsPopup::description(int secondsLeft) {
  if (secondsLeft <= 0) return offerText();
  return plat::text::format(localized("jilitishi", "Next free video in {0}"), FreeCoinsButton::clockText(secondsLeft));
}

std::string FreeCoinsPopup::watchCaption(int secondsLeft) {
  if (secondsLeft <= 0) return localized("Get It", "Get It");
  return FreeCoinsButton::clockText(secondsLeft);
}

void FreeCoinsPopup::start() {
  // The wall is checked again here, so a popup opened by openWithOffer() for its video alone gets
  // the video-only layout.
  showsOffer = state().withOffer && offerwallOffered();
  secondsLeft = FreeCoinsButton::secondsUntilFreeVideo();
  panel::setShown(offerBlock, showsOffer);
  if (showsOffer) {
    // Both offers: the blocks change places (the wall on top, the video below), no description.
    panel::setShown(descriptionText, false);
    if (auto o = offerBlock.lock()) o->position = {0, 250};
    if (auto v = videoBlock.lock()) v->position = {0, -170};
    // Without a video the wall alone is offered; the watch button waits for one.
    if (secondsLeft < 0) secondsLeft = 0;
  } else if (eng::Node* root = node()) {
    // The video alone: the panel ends under its watch button.
    constexpr float kOfferRows = 260.f;
    // The height goes from 1120 to 860, which brings the top edge down by 130, half the
    // difference. The children move down by the same 130, so the title goes from 470 to 340 and
    // keeps its distance of 90 from the edge. The node "guanbtn" is left where it is.
    root->size.y -= kOfferRows;
    for (const auto& c : root->children())
      if (c->name() != "guanbtn") c->position.y -= kOfferRows / 2;
  }
  tick_ = 0;
  drawVideoBlock();
}

void FreeCoinsPopup::drawVideoBlock() {
  const bool videoReady = RewardedVideo::available(VideoPlacement::FreeCoins);
  panel::setShown(videoSpinner, showsOffer && !videoReady);
  panel::setShown(offerSpinner, showsOffer && !offerwallReady());
  if (!showsOffer) panel::setText(descriptionText, description(secondsLeft));
  if (auto b = watchButton.lock()) {
    // Both conditions are needed: the wait may be over with no video loaded, or a video may be
    // loaded while the wait still runs.
    const bool usable = secondsLeft <= 0 && videoReady;
    if (b->button) b->button->interactable = usable;
    b->color = usable ? eng::Color{1, 1, 1, 1} : eng::Color{0.7f, 0.7f, 0.7f, 1};
    if (eng::Node* c = b->find("caption"); c && c->text) c->text->text = watchCaption(secondsLeft);
  }
}

void FreeCoinsPopup::update(float dt) {
  if (closing()) return;
  spin(videoSpinner, dt);
  spin(offerSpinner, dt);
  if (secondsLeft > 0) {
    tick_ += dt;
    // Unlike the board button, this takes every whole second a long frame covers: 2.5 removes two
    // seconds and carries 0.5. The second test stops the count at 0.
    while (tick_ >= 1.f && secondsLeft > 0) {
      tick_ -= 1.f;
      secondsLeft -= 1;
    }
  }
  drawVideoBlock();
}

void FreeCoinsPopup::watch() {
  if (closing() || secondsLeft > 0) return;
  SoundPlayer::playEffect(0);
  // Both values are set before show(), so they are in place by the time the video reports back.
  // coinSource is the coin pile of this panel.
  SharedState::state().coinSource = coinPoint;
  SharedState::state().videoPlacement = 1;
  // On failure the popup stays open and redraws at once, so the button turns grey if the video has
  // gone.
  if (!RewardedVideo::show(VideoPlacement::FreeCoins, nullptr)) {
    eng::log::info("ads", "no free-coin video could start");
    drawVideoBlock();
    return;
  }
  // The video is on: the popup goes (the reward popup follows a watched video).
  SharedState::showDimmingMask(false);
  // The closing animation is not used here, so afterCloseAnimation() does not run, and this path
  // lowers the mask and deactivates the node itself.
  if (eng::Node* n = node()) n->setActive(false);
}

void FreeCoinsPopup::openOfferwall() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  Offerwall* w = Offerwall::current();
  // Not ready: the wall asks for its content again and nothing opens.
  if (!w || !w->openWall()) return;
  if (eng::Node* n = node()) n->setActive(false);
}

// While the panel is already closing, a second tap neither clicks nor starts the animation again.
void FreeCoinsPopup::closeButton() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void FreeCoinsPopup::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

}  // namespace game
