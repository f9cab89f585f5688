/*
 * Shows today's gift as a popup and pays it through SevenDayBox, which holds the state; the popup
 * keeps only node references and a video subscription. buildSevenDayBox() makes the nodes and
 * wires the buttons, start() fills them in, and refresh() derives the look again from the store
 * after the gift is opened or video availability changes. The flow is sign(), then optionally
 * watchVideo(), then back(). These handlers check the store before acting, so a late or repeated
 * tap does nothing.
 */
#include "progress/seven_day_box_popup.h"

#include "assets/sound_player.h"
#include "core/rewarded_video.h"
#include "core/shared_state.h"
#include "economy/coin_wallet.h"
#include "platform/text.h"
#include "ui/panel_parts.h"
#include "progress/seven_day_box.h"
#include "ui/palette.h"

namespace game {

using panel::localized;

namespace {

std::string dayText(int day) { return plat::text::format(localized("Day {0}"), day); }

}  // namespace

// The result is looked up by name after opening, so it is also false when the template produced no
// popup.
bool SevenDayBoxPopup::open() {
  if (Popup::anyOpen()) return false;
  SevenDayBox::markShown();
  Popup::openTemplate(kTemplate, 0, true);
  return Popup::popupNamed(kTemplate) != nullptr;
}

void SevenDayBoxPopup::start() {
  // Video availability can change while the box is on screen, and the video button depends on it.
  // The callback holds this, so onPopupDisable() drops the subscription.
  videos_ = eng::Subscription<>(RewardedVideo::availabilityChanged(), [this] { refresh(); });
  refresh();
}

void SevenDayBoxPopup::onPopupDisable() { videos_.reset(); }

void SevenDayBoxPopup::refresh() {
  const int today = SevenDayBox::todayIndex();
  const bool opened = SevenDayBox::openedToday();
  for (int i = 0; i < 7; ++i) {
    auto day = dayNodes[static_cast<std::size_t>(i)].lock();
    if (!day) continue;
    // With today = 2 and the gift unopened, days 0 and 1 are done, day 2 is the enlarged current
    // one and 3 to 6 are still to come; the title shows day 3 and the sum reads "+ 50". Opening
    // the gift makes day 2 done as well, but it keeps its 1.1 scale.
    const bool done = i < today || (i == today && opened);
    day->setImage(done ? "Sprites/box7_day_done" : i == today ? "Sprites/box7_day_today" : "Sprites/box7_day_future");
    day->scale = i == today ? eng::Vec2{1.1f, 1.1f} : eng::Vec2{1, 1};
    if (eng::Node* check = day->find("gou")) check->setActive(done);
    if (eng::Node* coin = day->find("coin")) coin->setActive(!done);
  }
  panel::setText(dayTitle, dayText(today + 1));
  if (auto box = giftBox.lock()) {
    box->setImage(opened ? "Sprites/gift_open" : "Sprites/gift_closed");
    if (box->button) box->button->interactable = !opened;
  }
  panel::setText(coinsText, "+ " + std::to_string(SevenDayBox::todayCoins()));
  panel::setShown(openButton, !opened);
  // This button sits in the same place as the open button; requiring opened keeps the two from
  // overlapping.
  panel::setShown(videoButton, opened && SevenDayBox::canDouble() && RewardedVideo::available(VideoPlacement::SevenDayBox));
  panel::setShown(closeButton, opened);
}

void SevenDayBoxPopup::sign() {
  if (closing() || SevenDayBox::openedToday()) return;
  SoundPlayer::playEffect(0);
  auto from = giftBox.lock();
  SevenDayBox::openGift(from.get());
  refresh();
}

void SevenDayBoxPopup::watchVideo() {
  if (closing() || !SevenDayBox::canDouble()) return;
  CoinWallet::finishCurrentAnimations();
  SoundPlayer::playEffect(0);
  // Hidden at once so that a second tap cannot ask for another video. The callback does not
  // refresh the popup; while nothing has been paid, a later refresh() can offer the video again.
  panel::setShown(videoButton, false);
  // The second payment is the store's, not the popup's: it is paid even when the box closed.
  RewardedVideo::show(VideoPlacement::SevenDayBox, [] { SevenDayBox::payDouble(nullptr); });
}

void SevenDayBoxPopup::back() {
  // The gift has to be opened before the box can be left, and the back key takes this same path.
  if (closing() || !SevenDayBox::openedToday()) return;
  CoinWallet::finishCurrentAnimations();
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void SevenDayBoxPopup::onBackKey() { back(); }

void SevenDayBoxPopup::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

eng::NodePtr buildSevenDayBox() {
  using panel::child;
  using panel::label;
  using panel::picture;
  eng::NodePtr root = panel::popupRoot(SevenDayBoxPopup::kTemplate, {980, 1180});
  auto* p = root->addBehaviour<SevenDayBoxPopup>();
  eng::Node* r = root.get();
  label(r, "title", localized("Daily Bonus"), {0, 500}, {700, 110}, 72, palette::kGold, true);
  p->closeButton = panel::closeButton(r, [p] { p->back(); });
  eng::NodePtr row = child(r, "day panl", {0, 300}, {920, 160});
  for (int i = 0; i < 7; ++i) {
    // The cells are 128 apart and centred on the row: day 1 at -384, day 4 at 0, day 7 at 384. At
    // 116 wide they leave gaps of 12.
    eng::NodePtr day = picture(row.get(), "day" + std::to_string(i + 1), "Sprites/box7_day_future", {-384.f + 128.f * i, 0}, {116, 140});
    day->image->preserveAspect = false;
    day->image->sliced = true;
    label(day.get(), "day", dayText(i + 1), {0, 38}, {104, 36}, 26, palette::kNavy);
    // refresh() finds "coin" and "gou" by these names and shows one or the other, because they
    // overlap.
    label(day.get(), "coin", std::to_string(SevenDayBox::kCoins[static_cast<std::size_t>(i)]), {0, -28}, {100, 44}, 32,
          palette::kNavy);
    picture(day.get(), "gou", "Sprites/check", {0, -22}, {56, 56});
    p->dayNodes[static_cast<std::size_t>(i)] = day;
  }
  p->dayTitle = label(r, "Daytext", "", {0, 160}, {700, 80}, 56, palette::kNavy);
  eng::NodePtr box = picture(r, "giftboxIm", "Sprites/gift_closed", {0, -30}, {300, 300});
  box->image->raycastTarget = true;
  box->setButton([p] { p->sign(); });
  p->giftBox = box;
  eng::NodePtr coins = label(r, "coinstext", "", {0, -230}, {300, 80}, 60, palette::kGold, true);
  picture(coins.get(), "coin", "Sprites/coin", {-120, 0}, {70, 70});
  p->coinsText = coins;
  p->openButton = panel::button(r, "signbtn", "Sprites/btn_wide_green", plat::text::toUpper(localized("Open")), {0, -420},
                                {460, 150}, [p] { p->sign(); }, 60);
  p->videoButton = panel::button(r, "DoubleRewardVideoBtn", "Sprites/btn_wide_orange", localized("Double Reward"),
                                 {0, -420}, {520, 150}, [p] { p->watchVideo(); }, 54);
  return root;
}

}  // namespace game
