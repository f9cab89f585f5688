// The coin wallet: immediate grants and spends, the stored balance, animated grants (coins,
// numbers, times, sound 2, glow rings), lifting the badge, finishing animations at once, several counters, the
// board's wallet slots and the badge's shop button.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>

#include "economy/fly_arc.h"
#include "economy/wallet_link.h"
#include "economy_env.h"

namespace game::test {
namespace {

// Drives the coin wallet on virtual time and compares the stored balance, the number on the badge,
// the coin sounds and the badge's place among its siblings. A test usually calls badge() to store
// a total and build a counter, changes coins, then steps the engine, often through run(), which
// records each change of the number and each coin sound with its time. Grants reach the store at
// once while the badge catches up as coins land, so many tests check both moments. Store and hooks
// are shared state, so table rows set what they need again and destroy their canvas.
class Wallet : public EconomyEnv {
 protected:
  // The total is stored before the badge is built, so the new counter starts from it. The siblings
  // behind and above give the badge a middle place, without which a lift could not be seen. The
  // returned pointer and the canvas and from fields belong to the node tree: they are dead once
  // the canvas is destroyed, and the next call replaces them.
  CoinWallet* badge(int total) {
    prefs().SetInt(keys::kTotalCoins, total);
    canvas = root()->addChild("Canvas").get();
    canvas->addChild("behind");
    CoinWallet* w = CoinWallet::createBadge(canvas);
    canvas->addChild("popup");   // something opened above the badge
    from = canvas->addChild("origin").get();
    from->position = {-300, -600};
    return w;
  }

  // One change of the number: the engine time of the frame in which it was first seen, and the
  // text then shown.
  struct Landing {
    float at;
    std::string text;
  };
  struct Timeline {
    std::vector<Landing> texts;    // every change of the shown number
    std::vector<float> coinSounds;
  };
  // Steps the engine for `seconds`, recording what the badge shows and when sound 2 plays.
  Timeline run(const CoinWallet* w, float seconds) {
    Timeline tl;
    // Text and sound count are taken before the first step, so only what happens during this run
    // is recorded.
    std::string last = w->shownText();
    std::size_t heard = audio->played.size();
    const double end = engine->timePrecise() + seconds;
    // The small tolerance keeps a rounding error in the summed frame times from adding one more
    // frame.
    while (engine->timePrecise() < end - 1e-6) {
      engine->step();
      if (w->shownText() != last) {
        last = w->shownText();
        tl.texts.push_back({engine->time(), last});
      }
      // Several sounds may fall in one frame; each gets an entry with that frame's time. The text
      // is read once a frame, so two number changes in one frame would give a single entry.
      for (; heard < audio->played.size(); ++heard)
        if (audio->played[heard] == CoinWallet::kCoinSound) tl.coinSounds.push_back(engine->time());
    }
    return tl;
  }
  // For an expected 0.6 s this accepts about 0.599 to 0.634 s. Coins land 0.1 s apart, so the
  // window cannot take a neighbouring coin for the right one.
  static bool near(float actual, float expected) {
    // A routine resumes on the first frame at or after its time, twice per coin.
    return actual >= expected - 1e-3f && actual <= expected + 2.f / 60.f + 1e-3f;
  }

  eng::Node* canvas = nullptr;
  eng::Node* from = nullptr;
};

// --- immediate changes ---

TEST_F(Wallet, ImmediateChangesTable) {
  struct Case {
    const char* name;
    int start, n, storedBetween;   // storedBetween: what another writer left in the store (-1 none)
    int total, coinSounds, spent;
  };
  const Case cases[] = {
      {"grant", 100, 50, -1, 150, 1, 0},
      {"spend", 100, -30, -1, 70, 0, 30},
      {"spend more than the balance is not refused here", 20, -50, -1, -30, 0, 50},
      {"refresh reloads the store", 100, 0, 260, 260, 0, 0},
      {"a grant builds on the store, not on a stale copy", 100, 10, 500, 510, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int spent = 0;
    walletHooks().coinsSpent = [&](int s) { spent += s; };
    CoinWallet* w = badge(c.start);
    audio->played.clear();
    // Written after the counter was built, so the counter holds an old total. With 100 in the
    // counter, 500 in the store and a grant of 10, the result must be 510 and not 110.
    if (c.storedBetween >= 0) prefs().SetInt(keys::kTotalCoins, c.storedBetween);
    w->addCoins(c.n);
    EXPECT_EQ(prefs().GetInt(keys::kTotalCoins), c.total);
    EXPECT_EQ(w->coins(), c.total);
    EXPECT_EQ(w->shownText(), std::to_string(c.total));
    // In the refresh row the test itself has just written to the store, so pending writes are
    // checked only where coins change.
    if (c.n != 0) {
      EXPECT_EQ(prefs().pendingWrites(), 0u) << "the store is saved at once";
    }
    EXPECT_EQ(sounds(CoinWallet::kCoinSound), c.coinSounds);
    EXPECT_EQ(spent, c.spent);
    EXPECT_EQ(prefs().GetInt(keys::kCoinsGiven), 0) << "immediate grants are not counted as given";
    canvas->destroyNow();
  }
}

// Every way coins change stops at the int limits: never a wrap to the other sign.
TEST_F(Wallet, BalanceStopsAtTheIntLimitsOnEveryPath) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* name;
    int start, n, total;
  };
  // The largest spend is -kMax and not kMin, because the board paths pass -n to spendCoins and
  // kMin has no positive counterpart in an int. From kMin, a grant of kMax fits exactly and gives
  // -1.
  const Case cases[] = {
      {"a grant near the top stops at the top", kMax - 3, 10, kMax},
      {"one more at the top", kMax, 1, kMax},
      {"the largest grant on the largest balance", kMax, kMax, kMax},
      {"a grant that just fits", kMax - 10, 10, kMax},
      {"a spend at the top", kMax, -5, kMax - 5},
      {"a spend below the balance is still allowed", 20, -50, -30},
      {"a spend at the bottom stays at the bottom", kMin, -1, kMin},
      {"a spend near the bottom stops at the bottom", kMin + 5, -10, kMin},
      {"the largest spend on the smallest balance", kMin, -kMax, kMin},
      {"a grant on a negative balance", kMin, kMax, -1},
  };
  struct Path {
    const char* name;
    // Set for a path that takes grants only; the rows with a negative n are then left out.
    bool grantsOnly;
    std::function<void(int)> change;
  };
  const Path paths[] = {
      {"counter addCoins", false, [this](int n) { badge(prefs().GetInt(keys::kTotalCoins))->addCoins(n); }},
      {"changeCoins without a counter", false, [](int n) { CoinWallet::changeCoins(n); }},
      {"changeCoins through a counter", false,
       [this](int n) {
         badge(prefs().GetInt(keys::kTotalCoins));
         CoinWallet::changeCoins(n);
       }},
      {"animated grant", true,
       [this](int n) { badge(prefs().GetInt(keys::kTotalCoins))->grantAnimated(n, from, 0.f, false); }},
      {"board slots before the wallet is linked", false,
       [](int n) {
         auto& h = boardHooks();
         if (n >= 0) {
           h.grantCoins(n, nullptr);
         } else {
           h.spendCoins(-n);
         }
       }},
      {"board slots through the wallet", false,
       [](int n) {
         linkWalletToBoard();
         auto& h = boardHooks();
         if (n >= 0) {
           h.grantCoins(n, nullptr);
         } else {
           h.spendCoins(-n);
         }
       }},
  };
  for (const auto& path : paths) {
    for (const auto& c : cases) {
      if (path.grantsOnly && c.n < 0) continue;
      SCOPED_TRACE(std::string(path.name) + ": " + c.name);
      // Takes back the link to the wallet that an earlier row may have made, so the unlinked path
      // meets the slots at their start values wherever it stands in the table.
      resetGameState<BoardHooks>();
      int spent = 0;
      walletHooks().coinsSpent = [&](int s) { spent += s; };
      prefs().SetInt(keys::kTotalCoins, c.start);
      // One below the limit, so even the smallest grant in the table, 1, reaches kMax, and a grant
      // of 10 would wrap if the count did not stop.
      prefs().SetInt(keys::kCoinsGiven, kMax - 1);
      path.change(c.n);
      EXPECT_EQ(prefs().GetInt(keys::kTotalCoins), c.total);
      EXPECT_EQ(CoinWallet::balance(), c.total);
      // Only some paths build a counter. 2.5 s outlasts the longest animation here: ten coins take
      // 1.0 s to leave, and 0.6 s later the badge has settled.
      if (CoinWallet* w = CoinWallet::current()) {
        run(w, 2.5f);
        EXPECT_EQ(w->shownText(), std::to_string(c.total)) << "the badge settles on the stored total";
      }
      if (path.grantsOnly) {
        EXPECT_EQ(prefs().GetInt(keys::kCoinsGiven), kMax) << "the count of given coins stops too";
      }
      // The amount asked is reported even where the balance moves less: a spend of 1 at kMin
      // leaves the balance alone but still reports 1.
      if (c.n < 0 && std::string(path.name) != "board slots before the wallet is linked") {
        EXPECT_EQ(spent, -c.n) << "the quest of coins spent hears the amount asked";
      }
      // Paths without a badge never set canvas. Clearing it here keeps their rows from destroying
      // the node of an earlier row a second time.
      if (canvas) canvas->destroyNow();
      canvas = nullptr;
    }
  }
}

// From kMax - 3 a grant of 10 flies ten coins of 1: the third reaches kMax and the other seven
// must stay there.
TEST_F(Wallet, LandingNumbersNeverPassTheTop) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    int base, amount;
  };
  const Case cases[] = {{kMax - 3, 10}, {kMax - 3, 3}, {kMax, 1}, {kMax - 100, kMax}, {kMax, kMax}, {0, kMax}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.base) + " + " + std::to_string(c.amount));
    const std::vector<int> shows = CoinWallet::landingNumbers(c.base, c.amount);
    ASSERT_EQ(static_cast<int>(shows.size()), CoinWallet::coinCount(c.amount));
    // Starting from the base lets the first number equal it, as for a grant of 1 on kMax, where
    // the only number shown is kMax again.
    int last = c.base;
    for (int v : shows) {
      EXPECT_GE(v, last) << "the number only counts up";
      last = v;
    }
    // The sum is made in long long, since the expected value would itself overflow an int in rows
    // such as kMax + kMax.
    EXPECT_EQ(shows.back(), static_cast<int>(std::min<long long>(kMax, static_cast<long long>(c.base) + c.amount)));
  }
}

// The total after the change is compared with 200, and only a smaller one asks: 250 - 100 = 150
// asks, 300 - 100 = 200 does not. The sign of the change plays no part, so 50 + 10 = 60 asks too.
TEST_F(Wallet, LowCoinsAskTheSpecialOfferOnlyWhenAControllerExists) {
  struct Case {
    const char* name;
    bool controller;
    int start, n;
    int asked;
  };
  const Case cases[] = {
      {"drops below the threshold", true, 250, -100, 1},
      {"stays at the threshold", true, 300, -100, 0},
      {"a grant that stays below still asks", true, 50, 10, 1},
      {"no controller, nothing asked", false, 250, -100, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int asked = 0;
    walletHooks().specialOfferThreshold = [] { return 200; };
    // An empty hook stands for the absent controller. The cast gives both branches one type, as a
    // lambda and nullptr have none in common.
    walletHooks().considerSpecialOffer = c.controller ? std::function<void()>([&] { ++asked; }) : nullptr;
    CoinWallet* w = badge(c.start);
    w->addCoins(c.n);
    EXPECT_EQ(asked, c.asked);
    canvas->destroyNow();
  }
}

TEST_F(Wallet, ChangeCoinsReachesTheStoreWithOrWithoutACounter) {
  int spent = 0;
  walletHooks().coinsSpent = [&](int s) { spent += s; };
  prefs().SetInt(keys::kTotalCoins, 40);
  // The first half needs the path without a counter, where changeCoins works on the store alone:
  // 40 + 60 - 25 = 75, of which only the 25 counts as spent.
  ASSERT_EQ(CoinWallet::current(), nullptr);
  CoinWallet::changeCoins(60);
  CoinWallet::changeCoins(-25);
  EXPECT_EQ(prefs().GetInt(keys::kTotalCoins), 75);
  EXPECT_EQ(prefs().pendingWrites(), 0u);
  EXPECT_EQ(spent, 25);
  EXPECT_EQ(sounds(CoinWallet::kCoinSound), 0) << "no counter, no coin sound";

  CoinWallet* w = badge(prefs().GetInt(keys::kTotalCoins));
  EXPECT_EQ(w->shownText(), "75");
  CoinWallet::changeCoins(5);
  EXPECT_EQ(w->shownText(), "80");
  EXPECT_EQ(sounds(CoinWallet::kCoinSound), 1);
}

TEST_F(Wallet, BalanceSurvivesTheCounterAndTheStoreFile) {
  CoinWallet* w = badge(300);
  w->addCoins(-120);
  canvas->destroyNow();
  engine->step();
  EXPECT_EQ(CoinWallet::current(), nullptr) << "the wallet handle is weak";

  CoinWallet* again = badge(prefs().GetInt(keys::kTotalCoins));
  EXPECT_EQ(again->total, 180);
  EXPECT_EQ(again->shownText(), "180");

  // A write goes into the store file at once.
  const std::string file = (std::filesystem::temp_directory_path() / "wallet_test_prefs.db").string();
  // A file left by an earlier run would otherwise be opened with its old contents.
  std::filesystem::remove(file);
  ASSERT_TRUE(prefs().open(file));
  prefs().DeleteAll();
  prefs().SetInt("Sound", 1);
  // The counter still holds 180 from before the store was switched and emptied. Adding 0 makes it
  // reload, so the grant of 45 ends at 45.
  again->addCoins(0);
  again->addCoins(45);
  {
    // A second store reads the file while the first is still open, so it sees 45 only if the grant
    // was written without waiting for a close.
    plat::Prefs other;
    ASSERT_TRUE(other.open(file));
    EXPECT_EQ(other.GetInt(keys::kTotalCoins), 45);
    other.close();
  }
  prefs().close();
  std::filesystem::remove(file);
}

// --- animated grants ---

TEST_F(Wallet, AnimatedGrantTable) {
  // The running sum is cut to a whole number, not the worth of each coin. For 13 the ten coins are
  // worth 1.3 each: 1.3, 2.6, 3.9, 5.2 show as 1, 2, 3, 5, and the last shows the full 13.
  struct Case {
    const char* name;
    int num;
    float delay;
    std::vector<int> shows;   // above the old total, in landing order
  };
  const Case cases[] = {
      {"25 flies ten coins of 2.5", 25, 0.f, {2, 5, 7, 10, 12, 15, 17, 20, 22, 25}},
      {"3 flies three coins of 1", 3, 0.4f, {1, 2, 3}},
      {"10 flies ten coins of 1", 10, 0.f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"1000 still flies ten coins", 1000, 0.2f, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}},
      {"13 cuts each running sum", 13, 0.f, {1, 2, 3, 5, 6, 7, 9, 10, 11, 13}},
      {"0 flies nothing", 0, 0.3f, {}},
  };
  const int old = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CoinWallet* w = badge(old);
    // A start value other than 0 shows that the grant is added to the count and does not replace
    // it: 25 gives 32.
    prefs().SetInt(keys::kCoinsGiven, 7);
    audio->played.clear();
    const float t0 = engine->time();
    w->grantAnimated(c.num, from, c.delay, false);
    EXPECT_EQ(prefs().GetInt(keys::kTotalCoins), old + c.num) << "stored before the animation starts";
    EXPECT_EQ(prefs().GetInt(keys::kCoinsGiven), 7 + c.num);
    EXPECT_EQ(w->shownText(), std::to_string(old)) << "the number lags until coins land";

    const int n = static_cast<int>(c.shows.size());
    // The last coin leaves at delay + 0.1 n and flies 0.5 s; the badge settles 0.1 s after it
    // lands. For 3 coins and a delay of 0.4 that is 1.3 s.
    const float settle = c.delay + 0.1f * static_cast<float>(n) + 0.6f;
    Timeline tl = run(w, settle + 0.3f);
    // These two stop the test on a wrong count, because the loop below indexes both lists up to n.
    ASSERT_EQ(static_cast<int>(tl.texts.size()), n) << "one number per landing coin";
    ASSERT_EQ(static_cast<int>(tl.coinSounds.size()), n) << "sound 2 per landing coin";
    for (int k = 1; k <= n; ++k) {
      // Coin k leaves 0.1 k after the delay and lands 0.5 s later. With a delay of 0.4 the three
      // coins land at 1.0, 1.1 and 1.2 s.
      const float lands = t0 + c.delay + 0.1f * static_cast<float>(k) + 0.5f;
      EXPECT_EQ(tl.texts[k - 1].text, std::to_string(old + c.shows[k - 1])) << "coin " << k;
      EXPECT_TRUE(near(tl.texts[k - 1].at, lands)) << "coin " << k << " at " << tl.texts[k - 1].at;
      EXPECT_TRUE(near(tl.coinSounds[k - 1], lands)) << "coin " << k;
    }
    EXPECT_EQ(w->shownText(), std::to_string(old + c.num));
    EXPECT_EQ(w->runningAnimations(), 0);
    EXPECT_EQ(childrenNamed(w->node(), "jibiArc"), 0) << "every coin arrived and was removed";
    canvas->destroyNow();
  }
}

TEST_F(Wallet, CoinsFlyFromTheOriginToTheIconUnderTheBadge) {
  CoinWallet* w = badge(0);
  eng::Node* icon = w->node()->find("icon");
  w->grantAnimated(2, from, 0.f, false);
  const float t0 = engine->time();
  while (childrenNamed(w->node(), "jibiArc") == 0 && engine->time() < t0 + 1.f) engine->step();
  EXPECT_GE(engine->time(), t0 + 0.1f - 1e-3f) << "coin 1 leaves at 0.1 s";
  ASSERT_EQ(childrenNamed(w->node(), "jibiArc"), 1) << "under the counter";
  eng::Node* coin = w->node()->find("jibiArc");
  // Checked in the frame the coin appears, before another step moves it away from the origin.
  EXPECT_LT((coin->worldPosition() - from->worldPosition()).length(), 1.f);
  auto* arc = coin->getBehaviour<FlyArc>();
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->end, icon->worldPosition());
  engine->advance(0.25f);
  const float before = (from->worldPosition() - icon->worldPosition()).length();
  EXPECT_LT((coin->worldPosition() - icon->worldPosition()).length(), before) << "on its way";
  // Now about 0.75 s after the first coin left. The second left 0.1 s behind it, so both 0.5 s
  // flights are over.
  engine->advance(0.5f);
  EXPECT_EQ(childrenNamed(w->node(), "jibiArc"), 0);
}

TEST_F(Wallet, GlowRingsArePooledAndReused) {
  CoinWallet* w = badge(0);
  w->grantAnimated(3, from, 0.f, false);
  engine->advance(1.5f);
  // Landings come at 0.6, 0.7 and 0.8 s and the first ring is busy until 1.1 s, so no ring is free
  // for a later coin and three are made. Idle rings are hidden but remain children, so they still
  // count here.
  EXPECT_EQ(childrenNamed(w->node(), "jinbiyun"), 3) << "three landings 0.1 s apart, each ring lasts 0.5 s";
  EXPECT_EQ(w->idleGlows.size(), 3u);
  for (auto& r : w->idleGlows) EXPECT_FALSE(r.lock()->activeSelf());

  w->grantAnimated(3, from, 0.f, false);
  // Two frames past the first landing at 0.6 s and well before the second at 0.7 s, so exactly one
  // ring is in use.
  engine->advance(0.1f * 1 + 0.5f + 1.f / 30.f);
  EXPECT_EQ(w->idleGlows.size(), 2u) << "the first landing took a ring from the pool";
  engine->advance(1.5f);
  EXPECT_EQ(childrenNamed(w->node(), "jinbiyun"), 3) << "no new ring was made";
  EXPECT_EQ(w->idleGlows.size(), 3u);
}

TEST_F(Wallet, BadgeIsLiftedWhileCoinsFlyAndPutBack) {
  struct Case {
    const char* name;
    int num;
    float delay;
    bool keepLifted;
  };
  const Case cases[] = {
      {"grant of 5", 5, 0.3f, false},
      {"grant of 0 still lifts and returns", 0, 0.2f, false},
      {"the caller keeps it lifted", 4, 0.f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row adds a listener that holds its own events vector by reference. One left from the
    // row before would write to a vector that no longer exists.
    resetGameState<SessionState>();
    std::vector<bool> events;
    SharedState::state().onCoinBadgeMoved.add([&](bool f) { events.push_back(f); });
    CoinWallet* w = badge(10);
    const int normal = w->node()->siblingIndex();
    // If the badge were already the last child, lifting it would change nothing and the checks
    // below would prove nothing.
    ASSERT_LT(normal, canvas->childCount() - 1);
    const double t0 = engine->timePrecise();
    // Steps to a time counted from t0, not from the previous call, so the 0.05 s margins around
    // each moment do not add up.
    auto until = [&](double t) {
      while (engine->timePrecise() < t0 + t) engine->step();
    };
    w->grantAnimated(c.num, from, c.delay, c.keepLifted);
    if (c.delay > 0) {
      until(c.delay - 0.05);
      EXPECT_EQ(w->node()->siblingIndex(), normal) << "not lifted before the delay";
      EXPECT_TRUE(events.empty());
    }
    until(c.delay + 0.05);
    EXPECT_NE(w->node()->siblingIndex(), normal);
    EXPECT_EQ(canvas->children().back().get(), w->node()) << "drawn above the popup";
    EXPECT_FALSE(w->node()->group->interactable) << "no mask: the button is blocked";
    EXPECT_EQ(events, std::vector<bool>{false});

    // For 5 coins after 0.3 s this is 0.3 + 0.5 + 0.6 = 1.4 s. A grant of 0 has no coins but keeps
    // the 0.6 s, so after a delay of 0.2 s the badge returns at 0.8 s.
    const double settle = c.delay + 0.1 * CoinWallet::coinCount(c.num) + 0.6;
    until(settle - 0.05);
    EXPECT_EQ(canvas->children().back().get(), w->node()) << "still lifted just before the end";
    until(settle + 0.05);
    // With keepLifted the badge stays on top and no true event follows; lowering it is left to the
    // caller.
    if (c.keepLifted) {
      EXPECT_EQ(canvas->children().back().get(), w->node());
      EXPECT_EQ(events, std::vector<bool>{false});
    } else {
      EXPECT_EQ(w->node()->siblingIndex(), normal);
      EXPECT_TRUE(w->node()->group->interactable);
      EXPECT_EQ(events, (std::vector<bool>{false, true}));
    }
    canvas->destroyNow();
  }
}

TEST_F(Wallet, LiftKeepsTheButtonWhenTheMaskIsHidden) {
  CoinWallet* w = badge(0);
  eng::Node* mask = canvas->addChild("zhepanl").get();
  SharedState::setDimmingMask(mask);
  mask->setActive(false);
  w->liftBadge();
  EXPECT_TRUE(w->node()->group->interactable);
  // Put back first, so that the second lift starts from the normal state and decides about the
  // button again, this time with the mask visible.
  w->lowerBadge();
  mask->setActive(true);
  w->liftBadge();
  EXPECT_FALSE(w->node()->group->interactable);
}

TEST_F(Wallet, LiftShowsAHiddenBadgeAndItsCoinsStillFly) {
  CoinWallet* w = badge(50);
  w->node()->setActive(false);
  w->grantAnimated(3, from, 0.5f, false);
  // No frame has run yet: the badge is shown by the call itself, although the lift and the coins
  // wait for the 0.5 s delay.
  EXPECT_TRUE(w->node()->activeSelf());
  Timeline tl = run(w, 2.f);
  EXPECT_EQ(tl.coinSounds.size(), 3u);
  EXPECT_EQ(w->shownText(), "53");
}

TEST_F(Wallet, FinishAnimationsDuringAFlightShowsTheFinalTotal) {
  CoinWallet* w = badge(100);
  std::vector<bool> events;
  SharedState::state().onCoinBadgeMoved.add([&](bool f) { events.push_back(f); });
  w->grantAnimated(25, from, 0.f, false);
  engine->advance(0.75f);   // coins 1 and 2 landed, several in the air
  // Two coins of 2.5 have landed at 0.6 and 0.7 s, which makes 100 + 5.
  EXPECT_EQ(w->shownText(), "105");
  const int inAir = childrenNamed(w->node(), "jibiArc");
  ASSERT_GT(inAir, 0);
  const int heard = sounds(CoinWallet::kCoinSound);

  w->finishAnimations();
  EXPECT_EQ(w->shownText(), "125");
  EXPECT_TRUE(w->node()->group->interactable);
  EXPECT_EQ(events.back(), true);
  EXPECT_EQ(w->runningAnimations(), 0);

  // The flying coins still have to reach the icon and be removed, but without touching the number:
  // the third would otherwise put 107 over the final 125.
  Timeline tl = run(w, 2.f);
  EXPECT_TRUE(tl.texts.empty()) << "coins in the air change nothing any more";
  EXPECT_EQ(sounds(CoinWallet::kCoinSound), heard);
  EXPECT_EQ(childrenNamed(w->node(), "jibiArc"), 0) << "the coins in the air still landed";
  EXPECT_EQ(prefs().GetInt(keys::kTotalCoins), 125);
}

TEST_F(Wallet, FinishAnimationsCancelsAPendingLift) {
  CoinWallet* w = badge(0);
  const int normal = w->node()->siblingIndex();
  // The lift is due at 1 s and the animation is finished at 0.5 s. Running on to 2.5 s shows that
  // the lift does not come late, while the number is right because the grant was stored at the
  // start.
  w->grantAnimated(5, from, 1.f, false);
  engine->advance(0.5f);
  w->finishAnimations();
  engine->advance(2.f);
  EXPECT_EQ(w->node()->siblingIndex(), normal);
  EXPECT_EQ(sounds(CoinWallet::kCoinSound), 0);
  EXPECT_EQ(w->shownText(), "5");
}

TEST_F(Wallet, FlightOnlyChangesNoNumber) {
  CoinWallet* w = badge(70);
  std::vector<bool> events;
  SharedState::state().onCoinBadgeMoved.add([&](bool f) { events.push_back(f); });
  w->flyCoinsOnly(45, from);
  EXPECT_EQ(events, std::vector<bool>{false}) << "lifted at once";
  Timeline tl = run(w, 2.f);
  EXPECT_TRUE(tl.texts.empty());
  EXPECT_EQ(tl.coinSounds.size(), 10u) << "more than 9: ten coins";
  EXPECT_EQ(prefs().GetInt(keys::kTotalCoins), 70);
  EXPECT_EQ(prefs().GetInt(keys::kCoinsGiven), 0);
  EXPECT_EQ(events, std::vector<bool>{false}) << "the caller puts the badge back";

  w->flyCoinsOnly(0, from);
  run(w, 1.f);
  // The count covers the whole test, so it is still the ten sounds of the first flight.
  EXPECT_EQ(sounds(CoinWallet::kCoinSound), 10) << "nothing flies for 0";
}

// --- several counters ---

TEST_F(Wallet, TwoCountersNeverCreateOrLoseCoins) {
  CoinWallet* a = badge(100);
  eng::Node* other = root()->addChild("Other").get();
  CoinWallet* b = CoinWallet::createBadge(other);
  EXPECT_EQ(CoinWallet::current(), b) << "the last counter that woke";

  // While a is off, b changes the store twice: 100 + 50 + 20 = 170. The number a holds is old
  // until it is enabled again and reloads.
  a->node()->setActive(false);
  b->addCoins(50);
  b->grantAnimated(20, nullptr, 0.f, false);
  engine->advance(2.f);
  EXPECT_EQ(b->shownText(), "170");

  a->node()->setActive(true);
  EXPECT_EQ(CoinWallet::current(), a) << "enabled again: the wallet";
  EXPECT_EQ(a->shownText(), "170");
  a->addCoins(-30);
  EXPECT_EQ(prefs().GetInt(keys::kTotalCoins), 140);
  // The spend went through a, yet b answers 140, so coins() must follow the store and not b's own
  // last total.
  EXPECT_EQ(b->coins(), 140);

  a->node()->destroyNow();
  // The wallet does not pass to b, though b is still there. The next change then goes straight to
  // the store: 140 + 10 = 150.
  EXPECT_EQ(CoinWallet::current(), nullptr);
  CoinWallet::changeCoins(10);
  EXPECT_EQ(prefs().GetInt(keys::kTotalCoins), 150);
}

// --- the board's slots and the shop button ---

TEST_F(Wallet, BoardSlotsGoThroughTheWallet) {
  int spent = 0;
  walletHooks().coinsSpent = [&](int s) { spent += s; };
  linkWalletToBoard();
  prefs().SetInt(keys::kTotalCoins, 500);
  auto& h = boardHooks();
  EXPECT_EQ(h.coins(), 500);
  h.spendCoins(100);
  EXPECT_EQ(prefs().GetInt(keys::kTotalCoins), 400);
  h.grantCoins(4, nullptr);
  EXPECT_EQ(prefs().GetInt(keys::kTotalCoins), 404) << "no badge: straight into the store";

  // Stores the current total again, since badge() always writes one; any other value would break
  // the sums that follow.
  CoinWallet* w = badge(prefs().GetInt(keys::kTotalCoins));
  h.grantCoins(4, from);
  EXPECT_EQ(h.coins(), 408);
  Timeline tl = run(w, 1.5f);
  EXPECT_EQ(tl.coinSounds.size(), 4u) << "the special word's coins fly";
  h.spendCoins(8);
  EXPECT_EQ(w->shownText(), "400");
  EXPECT_EQ(spent, 108);
}

TEST_F(Wallet, ShopButtonOpensTheShopAsADirectTap) {
  // The optional tells a hook that was never called from one called with false.
  std::optional<bool> opened;
  walletHooks().openShop = [&](bool direct) { opened = direct; };
  CoinWallet* w = badge(0);
  eng::Node* shop = w->node()->find("shop");
  ASSERT_TRUE(shop && shop->button);
  shop->button->onClick();
  EXPECT_EQ(opened, std::optional<bool>(true));
}

// --- the arc ---

TEST_F(Wallet, FlyArcCurveAndArrival) {
  struct Case {
    eng::Vec2 start, end, mid;   // mid: the point at half way
  };
  // Control point (start.x, end.y) when the start is below the end, else (end.x, start.y).
  const Case cases[] = {
      {{0, 0}, {100, 200}, {25, 150}},
      {{0, 200}, {100, 0}, {75, 150}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FlyArc::pointAt(c.start, c.end, 0.f), c.start);
    EXPECT_EQ(FlyArc::pointAt(c.start, c.end, 1.f), c.end);
    // For the first row the control point is (0, 200): a quarter of the start, half of the control
    // point and a quarter of the end give (25, 150). For the second it is (100, 200), which gives
    // (75, 150).
    EXPECT_EQ(FlyArc::pointAt(c.start, c.end, 0.5f), c.mid);
  }
  auto n = root()->addChild("flier");
  n->setWorldPosition({10, 10});
  auto* arc = n->addBehaviour<FlyArc>();
  arc->end = {300, 500};
  const eng::NodeRef ref = n->ref();
  // Gives up the test's own hold on the node. With it, the reference could not expire when the arc
  // removes the node from the tree.
  n.reset();
  // Two frames short of 0.5 s the node must still exist; three frames more take the clock one
  // frame past the arrival.
  engine->advance(0.5f - 2.f / 60.f);
  ASSERT_FALSE(ref.expired()) << "still flying";
  engine->advance(3.f / 60.f);
  EXPECT_TRUE(ref.expired()) << "removed on arrival after 0.5 s";
}

}  // namespace
}  // namespace game::test
