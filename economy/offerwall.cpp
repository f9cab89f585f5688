/*
 * Drives the offerwall service and turns its balance into coins through the treasure box. A
 * connection leads to a balance request and to loading the content; openWall() marks the visit in
 * contentOpen, and a positive balance during that visit starts offerBox(). The box calls payOut(),
 * which grants the coins and stores a pending spend that stays until onSpent() confirms its id.
 * While that record exists, onBalance() offers nothing and asks for the spend instead. Played days
 * and the first purchase are counted in the preferences and sent as events.
 */
#include "economy/offerwall.h"

#include <algorithm>
#include <charconv>
#include <random>

#include "core/core_hooks.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "economy/coin_wallet.h"
#include "economy/offerwall_box_popup.h"
#include "engine/date.h"
#include "engine/log.h"
#include "platform/offerwall_service.h"
#include "platform/prefs.h"
#include "ui/popup.h"

namespace game {

namespace {

constexpr char kTag[] = "offerwall";

plat::Prefs& prefs() { return plat::Prefs::shared(); }

struct PendingSpend {
  std::string id;
  int amount = 0;
};

// The stored pending spend "id:amount"; nothing for an absent or unreadable value (logged).
std::optional<PendingSpend> readPending() {
  const std::string text = prefs().GetString(keys::kOfferwallPendingSpend);
  if (text.empty()) return std::nullopt;
  // The last colon splits the value, since an id may hold colons itself: "a:b:40" gives the id
  // "a:b" and the amount 40. An amount that overflows int or is not positive counts as unreadable.
  const auto colon = text.rfind(':');
  int amount = 0;
  if (colon == std::string::npos || colon == 0 ||
      std::from_chars(text.data() + colon + 1, text.data() + text.size(), amount).ec != std::errc() || amount <= 0) {
    eng::log::warn(kTag, "the stored pending spend \"" + text + "\" cannot be read; it is dropped");
    prefs().DeleteKey(keys::kOfferwallPendingSpend);
    return std::nullopt;
  }
  return PendingSpend{text.substr(0, colon), amount};
}

std::string newSpendId() {
  std::random_device device;
  std::uniform_int_distribution<unsigned long long> pick;
  // Room for sixteen hex digits and the terminating zero.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", pick(device));
  return eng::date::toDateTime(eng::date::now()) + "-" + text;
}

}  // namespace

bool Offerwall::placementExists() {
  Offerwall* w = current();
  if (w && w->service_ && !w->service_->isConnected()) w->service_->connect();
  return state().placementCreated;
}

int Offerwall::pendingSpend() {
  const auto p = readPending();
  return p ? p->amount : 0;
}

void Offerwall::start() {
  if (service_) service_->connect();
  reportPlayedDays();
}

void Offerwall::onPause(bool paused) {
  if (!paused) reportPlayedDays();
}

bool Offerwall::openWall() {
  if (!service_ || !state().placementCreated) {
    gaevent("Tapjoy Content faild");
    if (service_) service_->connect();
    return false;
  }
  if (!service_->isContentReady()) {
    gaevent("Tapjoy Content Is Not Ready");
    service_->requestContent();
    return false;
  }
  // Set before the wall is shown, because onBalance() offers a box only while this flag is set.
  state().contentOpen = true;
  SharedState::showDimmingMask(false);
  if (!service_->showContent()) {
    service_->requestContent();
    return false;
  }
  return true;
}

void Offerwall::onConnected() {
  gaevent("Tapjoy Connect Success");
  if (!service_) return;
  askSpend();  // a payout whose spend was not confirmed before
  service_->getCurrencyBalance();
  state().placementCreated = true;
  service_->requestContent();
}

void Offerwall::onContentReady() { eng::log::info(kTag, "the offerwall content is ready"); }

void Offerwall::onContentDismissed() {
  if (!service_) return;
  service_->getCurrencyBalance();
  service_->requestContent();
}

void Offerwall::onBalance(const std::string& currency, int balance) {
  gaevent("Tapjoy Balance:" + currency + ":" + std::to_string(balance));
  auto& s = state();
  // A payout whose spend is not confirmed comes first: no box until the server booked it
  // (the balance is asked again then).
  if (pendingSpend() > 0) {
    // While spendLater() is waiting, a balance does not ask for the spend as well; the routine
    // will do so.
    if (!spendRetryRunning_) askSpend();
    return;
  }
  const int payable = balance;
  // A zero balance leaves contentOpen set, so a later positive one can still bring the box.
  // boxOffered keeps a second balance from starting another routine while one waits or its box is
  // open.
  if (s.contentOpen && payable > 0 && !s.boxOffered) {
    s.contentOpen = false;
    startRoutine(offerBox(payable));
  }
}

void Offerwall::onBalanceFailed(const std::string& error) {
  gaevent("Tapjoy Balance Failure:" + error);
  if (!balanceRetryRunning_) startRoutine(balanceLater());
}

eng::Routine Offerwall::balanceLater() {
  balanceRetryRunning_ = true;
  co_await eng::wait(kBalanceRetrySeconds);
  // Cleared before asking, so that another failure can start the next wait.
  balanceRetryRunning_ = false;
  if (service_) service_->getCurrencyBalance();
}

// Looks for a moment without a popup at once and then every 5 s: 20 checks with 19 waits between
// them, about 95 s in all. When it gives up, contentOpen is already cleared, so a further balance
// brings no box until openWall() sets it again.
eng::Routine Offerwall::offerBox(int coins) {
  auto& s = state();
  s.boxCoins = coins;
  s.boxOffered = true;
  for (int check = 0; check < kBoxChecks; ++check) {
    if (!Popup::anyOpen()) {
      OfferwallBoxPopup::open();
      co_return;  // the box clears boxOffered when it closes
    }
    if (check + 1 < kBoxChecks) co_await eng::wait(kBoxCheckSeconds);
  }
  s.boxOffered = false;
  eng::log::info(kTag, "a popup stayed open; the box for " + std::to_string(coins) +
                           " is offered again after the next offerwall visit");
}

bool Offerwall::payOut(int coins, eng::Node* from) {
  if (coins <= 0) return false;
  // There is room for one pending spend; a second payout would overwrite the id and amount still
  // waiting for confirmation.
  if (readPending()) {
    eng::log::warn(kTag, "an earlier payout's spend is not confirmed yet; nothing is paid now");
    return false;
  }
  const std::string id = newSpendId();
  // The coins and the pending spend are written in the same frame, hence the same commit;
  // the flush makes them durable before the server is asked to spend.
  CoinWallet::grantCoins(coins, from, 0.3f);
  prefs().SetString(keys::kOfferwallPendingSpend, id + ":" + std::to_string(coins));
  prefs().flush();
  spendAsked_ = false;
  askSpend();
  return true;
}

// Takes the id and amount from the stored record, not from the caller, so the request can be
// repeated after a failure or a restart with its id unchanged.
void Offerwall::askSpend() {
  const auto p = readPending();
  if (!p || !service_) return;
  spendAsked_ = true;
  service_->spendCurrency(p->amount, p->id);
}

void Offerwall::onSpent(const std::string& spendId, const std::string& currency, int balance) {
  gaevent("Tapjoy Spend:" + currency + ":" + std::to_string(balance));
  const auto p = readPending();
  // A late or repeated answer whose id is not the stored one leaves the record alone.
  if (p && p->id == spendId) {
    prefs().DeleteKey(keys::kOfferwallPendingSpend);
    prefs().flush();
    // onBalance() dropped any balance that came while the spend was pending, so it is asked for
    // again if the visit is still open.
    if (state().contentOpen && service_) service_->getCurrencyBalance();
  }
}

void Offerwall::onSpendFailed(const std::string& spendId, const std::string& error) {
  gaevent("Tapjoy Spend Failure:" + error);
  const auto p = readPending();
  if (p && p->id == spendId && !spendRetryRunning_) startRoutine(spendLater());
}

eng::Routine Offerwall::spendLater() {
  spendRetryRunning_ = true;
  co_await eng::wait(kSpendRetrySeconds);
  spendRetryRunning_ = false;
  askSpend();
}

void Offerwall::reportPlayedDays() {
  auto& p = prefs();
  const eng::DateTime today = eng::date::today();
  std::optional<eng::DateTime> last = eng::date::parseDateTime(p.GetString(keys::kOfferwallLaunchTime));
  if (!last) {
    if (p.HasKey(keys::kOfferwallLaunchTime))
      eng::log::warn(kTag, "the stored last play day cannot be read; counting from today");
    last = today;
  }
  // The first run finds no date, takes today and gets 0, so it only stores the date. A gap of
  // several days still adds one, because days of play are counted, not days passed.
  const int days = eng::date::daysBetween(*last, today);
  p.SetString(keys::kOfferwallLaunchTime, eng::date::toDateTime(today));
  if (days <= 0) return;
  const int counted = std::max(0, p.GetInt(keys::kOfferwallLaunchDays));
  p.SetInt(keys::kOfferwallLaunchDays, counted + 1);
  // The stored count leaves out the first day: on the second day of play it is 0, becomes 1, and
  // day 2 is reported. With 4 stored, day is 6, which is not in kReportedDays, so no event is
  // sent.
  const int day = counted + 2;
  if (std::find(kReportedDays.begin(), kReportedDays.end(), day) == kReportedDays.end()) return;
  const std::string name = std::string(kCountry) + "_Played" + std::to_string(day) + "Days";
  gaevent("Tapjoy:" + name);
  if (Offerwall* w = current(); w && w->service_) w->service_->trackEvent(name, 0);
}

void Offerwall::reportFirstPurchase() {
  auto& p = prefs();
  if (p.GetInt(keys::kOfferwallPurchased) == 1) return;
  p.SetInt(keys::kOfferwallPurchased, 1);
  const std::string name = std::string(kCountry) + "_PurchasedSth";
  gaevent("Tapjoy:" + name);
  if (Offerwall* w = current(); w && w->service_) w->service_->trackEvent(name, 0);
}

}  // namespace game
