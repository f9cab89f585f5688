// The offerwall: other companies' offers that pay a currency held on the offerwall service's
// server. The controller ("TapjoyCtrl", on the persistent root) connects, keeps the wall's
// content loaded, and asks for the balance whenever the wall closes; when the player comes
// back from the wall with a positive balance it offers the treasure box, which turns the
// whole balance into coins and spends it on the server.
//
// Paid exactly once: opening the box grants the coins and stores the pending spend (its id
// and amount) in the same commit, flushes, and only then asks the server to spend. The spend
// id makes a repeated spend harmless on the server; until the server confirms it, the balance
// the server reports is not offered (so the same currency is never offered twice: no box is offered until the spend is confirmed), and the spend is asked again at the
// next connection, at the next balance and every 30 s after a failure. A repeated or
// late callback, a crash or a restart therefore neither doubles the coins nor loses them.
//
// The play-day and first-purchase engagement events go to the offerwall service as well.
#pragma once
#include <array>
#include <string>

#include "core/game_state.h"
#include "engine/behaviour.h"
#include "engine/current.h"
#include "engine/node.h"
#include "engine/routine.h"

namespace plat {
class OfferwallService;
}

namespace game {

struct OfferwallState {
  // The player opened the wall and no balance was paid out since (the return-to-game
  // interstitial stays away meanwhile).
  bool contentOpen = false;
  bool placementCreated = false;
  int boxCoins = 0;  // the balance the box pays out
  bool boxOffered = false;  // a box is waiting to open or open
};

class Offerwall : public eng::Behaviour, public eng::Current<Offerwall> {
 public:
  static constexpr const char* kNodeName = "TapjoyCtrl";
  static constexpr const char* kPlacement = "offerwall";
  static constexpr float kBalanceRetrySeconds = 30;
  static constexpr float kBoxCheckSeconds = 5;
  static constexpr int kBoxChecks = 20;
  static constexpr float kSpendRetrySeconds = 30;
  // Play-day counts that are reported.
  static constexpr std::array<int, 11> kReportedDays = {2, 3, 4, 5, 8, 10, 15, 20, 30, 50, 90};
  // The country text of the engagement events.
  static constexpr const char* kCountry = "EN";

  static OfferwallState& state() { return gameState<OfferwallState>(); }
  static bool contentOpen() { return state().contentOpen; }
  // The wall's placement exists (the service connected once); connects first when it has not.
  static bool placementExists();

  void attach(plat::OfferwallService& service) { service_ = &service; }
  plat::OfferwallService* service() const { return service_; }

  // The free-coins popup's offerwall button: shows the wall when its content is ready (true),
  // otherwise asks for the content again.
  bool openWall();

  // The service's answers (main thread).
  void onConnected();
  void onContentReady();
  void onContentDismissed();
  void onBalance(const std::string& currency, int balance);
  void onBalanceFailed(const std::string& error);
  void onSpent(const std::string& spendId, const std::string& currency, int balance);
  void onSpendFailed(const std::string& spendId, const std::string& error);

  // The box's Open: grants `coins` (flying from `from`) and spends them on the server, once.
  // False (nothing granted) while an earlier payout's spend is still unconfirmed or for
  // coins <= 0.
  bool payOut(int coins, eng::Node* from);
  // The currency granted but not yet confirmed spent (0 = none).
  static int pendingSpend();

  // The engagement events: a new day of play (at start and every return to the game) and
  // the first confirmed purchase (once per install).
  static void reportPlayedDays();
  static void reportFirstPurchase();

  void start() override;
  void onPause(bool paused) override;

 private:
  void askSpend();
  eng::Routine offerBox(int coins);
  eng::Routine balanceLater();
  eng::Routine spendLater();
  plat::OfferwallService* service_ = nullptr;
  bool balanceRetryRunning_ = false, spendRetryRunning_ = false, spendAsked_ = false;
};

}  // namespace game
