// What the stand-in ad library puts on screen, implemented by the game's screen layer (ui/):
// a full-screen card for an interstitial or a rewarded video, and the banner strip. The library
// asks through the main-thread queue, so every call comes on the main thread.
#pragma once

namespace plat {

enum class AdKind { Interstitial, Rewarded };

class AdScreen {
 public:
  virtual ~AdScreen() = default;
  // A full-screen card of `kind` counting down `seconds`; `token` names the show in cardClosed().
  virtual void showCard(int token, AdKind kind, float seconds) = 0;
  // The show with `token` broke off: the card goes away without a reward.
  virtual void removeCard(int token) = 0;
  // The banner strip at the top (true) or bottom of the screen, or hidden.
  virtual void showBanner(bool top) = 0;
  virtual void hideBanner() = 0;
};

}  // namespace plat
