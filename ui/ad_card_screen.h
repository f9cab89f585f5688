// What the stand-in ad library shows, made visible: the full-screen card (ui/ad_card.h) and the
// banner strip along the bottom (or top) edge, whose height the board leaves free
// (core/banner_space.h). Both are drawn on the persistent root above every scene and take every
// touch in their area.
#pragma once
#include <functional>

#include "platform/ad_screen.h"
#include "ui/ad_card.h"

namespace game {

class AdCardScreen : public plat::AdScreen {
 public:
  static constexpr const char* kBannerName = "AdBanner";
  // `closed` tells the library that a card was closed and whether its countdown ran out.
  void setCloser(std::function<void(int token, bool countdownOver)> closed) { closed_ = std::move(closed); }

  void showCard(int token, plat::AdKind kind, float seconds) override;
  void removeCard(int token) override;
  void showBanner(bool top) override;
  void hideBanner() override;

  // The card on screen (or null).
  static AdCard* openCard();
  // The back key while a card is open: closes it (early); false when no card is open.
  static bool backKey();

 private:
  std::function<void(int, bool)> closed_;
};

}  // namespace game
