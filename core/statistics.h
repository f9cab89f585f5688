// The game's statistics events: a small fixed set about purchases, ads and level progress.
// Every report builds its events (name and text parameters) and hands them to the sink that
// the boot installs (the local event log and, when a collector is set, the batch sender);
// without a sink the events are dropped. In test mode every report also writes its trace
// line ("Flurry:..."). Reports never fail visibly: a value outside its table is logged and
// sends nothing.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/game_state.h"

namespace game {

// Event and parameter names as they reach the collector.
namespace stats {
inline constexpr char kPurchase[] = "Purchase";
inline constexpr char kPurchasePriceCoin[] = "PurchasePrice_Coin";
inline constexpr char kTestPurchase[] = "zTest_V5.6_LevelTestPurchase";
inline constexpr char kVideo[] = "Video";
inline constexpr char kVideoType[] = "VideoType";
inline constexpr char kTestVideo[] = "zTest_V5.6_LevelTestVideo";
inline constexpr char kFullScreen[] = "FullScreen";
inline constexpr char kFullScreenType[] = "FullScreenType";
inline constexpr char kTestFullScreen[] = "zTest_V5.6_LevelTestFullScreenADS";
inline constexpr char kLevelPassedPrefix[] = "NormalLevelPassed_";
inline constexpr char kLevelGroupPrefix[] = "group";
inline constexpr char kTestPlayers[] = "zTest_V5.6_LevelTestPlayers";
inline constexpr char kTestPlayersGroup[] = "Group";
inline constexpr char kClaimButtonTap[] = "ClaimButtonTap";
inline constexpr char kClaimWhich[] = "which";
inline constexpr char kClaim[] = "Claim";
inline constexpr char kWatch[] = "Watch";
inline constexpr char kClick[] = "Click";
inline constexpr char kSkip[] = "Skip";
inline constexpr char kCoinLedger[] = "CoinLedger";
inline constexpr char kLedgerSeq[] = "seq";
inline constexpr char kLedgerAmount[] = "amount";
inline constexpr char kLedgerBalance[] = "balance";
}  // namespace stats

struct StatEvent {
  std::string name;
  std::vector<std::pair<std::string, std::string>> parameters;
  bool operator==(const StatEvent&) const = default;
};

struct StatisticsSink {
  std::function<void(const StatEvent&)> send;  // empty: events are dropped
  // Writes the event to the local log before it returns (the coin ledger); empty: as send.
  std::function<void(const StatEvent&)> sendNow;
};
inline StatisticsSink& statisticsSink() { return gameState<StatisticsSink>(); }

// Kinds of the video report.
enum class VideoReport { Click = 0, Watch = 1, Skip = 2 };

class Statistics {
 public:
  Statistics() = delete;

  // Packs of the coin shop that the purchase report knows (indices 0..kPackCount-1).
  static constexpr int kPackCount = 19;
  // Coins and price text the purchase report files a pack under (index 7 files 75000 coins,
  // as the dashboards always had it, although the pack grants 50000).
  static int reportedCoins(int packIndex);
  static const char* priceText(int packIndex);

  // The level range "a_b" that level n is filed under: a = ((n - 1) / 500) * 500 + 1,
  // b = a + 499, so "1_500" holds levels 1..500 and "501_1000" holds 501..1000.
  static std::string levelRange(int level);
  // The language-group parameter "group<n / 95>".
  static std::string levelGroup(int level);

  // --- reports ---
  // A completed and confirmed purchase of pack index i; an index outside 0..18 is logged and
  // reports nothing.
  static void reportPurchase(int packIndex);
  static void reportVideo(VideoReport kind);
  static void reportFullScreenShown();
  static void reportFullScreenClicked();
  // A main level finished for the first time; `level` is its 0-based index. Sends the
  // language's event with the level range and the language-group event.
  static void reportLevelComplete(int level);
  // The level-video split drew a variant for this player.
  static void reportLevelVideoUserType();
  // A button of the free-coins reward popup while both were usable: false collect, true watch.
  static void reportClaimButton(bool watch);
  // The letters of the level being set up (trace only).
  static void reportWordLength(int letters);

  // The events a report would send, without sending them (tests and the log line).
  static std::vector<StatEvent> purchaseEvents(int packIndex);
  static std::vector<StatEvent> levelCompleteEvents(int level, const std::string& language);

 private:
  static void send(const StatEvent& event);
  static bool levelVideoTestPlayer();
  static std::string levelVideoVariant();
  static void designEvent(const std::string& text);
};

}  // namespace game
