// The coin wallet and its on-screen counter (the coin badge with a number and a shop button).
// The balance is the stored "Totalcoin"; every change reads, changes and writes that value, so
// several counters (one per screen) and direct writes of the store never create or lose coins.
// The counter that woke or was enabled last is the wallet (`current()`) through which every
// other subsystem grants and spends; without one, grants and spends go straight into the store. Rewards fly up to 10 coins from a screen element into the
// badge, counting the number up as each coin lands (sound 2 and a glow ring per coin); while
// they fly the badge is lifted above any popup and its button is blocked.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/current.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace game {

class CoinWallet : public eng::Behaviour, public eng::Current<CoinWallet> {
 public:
  static constexpr int kCoinSound = 2;
  static constexpr int kMaxCoins = 10;
  static constexpr float kCoinGap = 0.1f;      // between two coins leaving
  static constexpr float kFlightTime = 0.5f;   // one coin's flight
  static constexpr float kLandPause = 0.1f;    // a landed coin's routine lingers this long
  static constexpr float kSettleAfter = 0.6f;  // after the last coin left: final number, badge back
  static constexpr float kGlowTime = 0.5f;
  static constexpr float kGlowScale = 1.5f;

  CoinWallet() : eng::Current<CoinWallet>(false) {}

  // --- parts of the badge (found by name in awake() when not set: "num", "icon") ---
  eng::NodeRef numberText;            // node whose text shows the number
  eng::NodeRef coinIcon;              // the coin icon; flying coins land on it
  eng::TemplateBuilder coinBuilder;   // one flying coin; default: the coin sprite
  eng::TemplateBuilder glowBuilder;   // the glow ring of a landing coin; default: a gold sparkle
  std::vector<eng::NodeRef> idleGlows;  // glow rings not in use

  int total = -1;               // the total held by this counter; -1 until it woke
  int siblingIndexAtWake = 0;   // the badge's sibling position when it woke
  bool keepLifted = false;      // the caller keeps the badge lifted after the flight

  // The balance (the stored total, which this counter mirrors).
  int coins() const;
  void setCoins(int newTotal);

  // Immediate grant (amount > 0), spend (amount < 0) or refresh from the store (amount = 0).
  // Every change of the balance stops at the int limits instead of wrapping around.
  void addCoins(int amount);
  // Animated grant: the store is written at once, then coins fly from `from` (its screen
  // position) into the badge starting `delay` seconds from now. A null `from` flies them from
  // the badge itself.
  void grantAnimated(int amount, eng::Node* from, float delay, bool keepBadgeLifted);
  // Flight only: lifts the badge and flies coins from `from` without changing any number.
  void flyCoinsOnly(int amount, eng::Node* from);
  // Ends every coin animation of this counter at once and shows the stored total.
  void finishAnimations();
  // Lifts the badge above everything (and blocks its button while the mask is up); puts it back.
  void liftBadge();
  void lowerBadge();
  // The badge's shop button.
  void shopButton();

  // --- through the current wallet, or straight into the store when no counter exists ---
  // The balance.
  static int balance();
  // Immediate grant or spend.
  static void changeCoins(int amount);
  // Animated grant from `from` after `delay` seconds (without a counter: immediate).
  static void grantCoins(int amount, eng::Node* from, float delay = 0.f);
  // Ends the current wallet's coin animations, if there is a wallet.
  static void finishCurrentAnimations();

  // How many coins fly for a grant of `amount` (10 at most, none for amount <= 0).
  static int coinCount(int amount);
  // The number each coin shows when it lands, for a grant of `amount` on top of `base`.
  static std::vector<int> landingNumbers(int base, int amount);

  // The number the badge shows now.
  std::string shownText() const;
  // Coin animations (lift, flights, settle) of this counter still running.
  int runningAnimations() const;

  // Builds the standard badge under `parent` ("jinbi": coin icon, number, shop button, with a
  // group for blocking) and puts a counter on it.
  static CoinWallet* createBadge(eng::Node* parent, eng::Vec2 position = {0, 0});

  void awake() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  eng::Routine liftAfter(float delay);
  eng::Routine flyCoin(eng::NodeRef from, float startAt, std::optional<int> shows);
  eng::Routine settleAfter(float after);
  void track(eng::RoutineHandle h);
  void show(int value);
  void launchCoin(eng::Node* from);
  void playGlow();
  eng::GroupPart* group();
  static int stored();
  static void store(int newTotal);

  std::vector<eng::RoutineHandle> anims_;
};

}  // namespace game
