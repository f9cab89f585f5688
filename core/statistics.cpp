/*
 * Builds statistics events from game values and passes them to the installed sink, writing a trace
 * line beside each. Purchase and level reports first build their events in separate functions,
 * which can be called without sending; the other reports build them in place. Players in the
 * level-video test get a second event for purchases, videos and full-screen ads, with their
 * variant as the parameter name. Nothing is kept here: the test membership, variant and video
 * place are read from the preferences or the session at each report.
 */
#include "core/statistics.h"

#include <array>

#include "core/core_hooks.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/log.h"
#include "platform/prefs.h"

namespace game {

namespace {

constexpr char kTag[] = "stats";

// Shares its index with kPriceTexts, so both tables must change together with kPackCount.
constexpr std::array<int, Statistics::kPackCount> kReportedCoins = {
    250, 750, 1375, 3000, 6500, 18750, 40000, 75000, 500, 1000, 1500, 2750, 5750, 12500, 35000, 1100, 1250, 750, 10000};
// A list shorter than kPackCount would compile and leave null pointers at the end, which
// purchaseEvents would then turn into a std::string.
constexpr std::array<const char*, Statistics::kPackCount> kPriceTexts = {
    "0.99", "2.99", "4.99",  "9.99", "19.99", "49.99", "79.99", "99.99", "0.99", "1.99",
    "2.99", "4.99", "9.99", "19.99", "49.99", "1.99",  "1.99",  "0.99",  "1.99"};

bool validPack(int i) { return i >= 0 && i < Statistics::kPackCount; }

const char* videoText(VideoReport kind) {
  switch (kind) {
    case VideoReport::Click: return stats::kClick;
    case VideoReport::Watch: return stats::kWatch;
    case VideoReport::Skip: return stats::kSkip;
  }
  // Reached only by a value cast from outside the enumerators; it then counts as Click.
  return stats::kClick;
}

// Where the last video was started, for the design-event trace.
const char* videoPlaceLabel(int place) {
  switch (place) {
    case 1: return "Store Video";
    case 2: return "Video Icon";
    default: return "Chapter Video";
  }
}

}  // namespace

int Statistics::reportedCoins(int packIndex) { return validPack(packIndex) ? kReportedCoins[packIndex] : 0; }
const char* Statistics::priceText(int packIndex) { return validPack(packIndex) ? kPriceTexts[packIndex] : ""; }

// Integer division drops the remainder: 500 gives 499 / 500 = 0 and "1_500", while 501 gives 500 /
// 500 = 1 and "501_1000". Levels below 1 are treated as 1.
std::string Statistics::levelRange(int level) {
  const int n = level < 1 ? 1 : level;
  const int a = (n - 1) / 500 * 500 + 1;
  return std::to_string(a) + "_" + std::to_string(a + 499);
}

// Level 94 gives "group0" and 95 gives "group1"; a negative level counts as 0.
std::string Statistics::levelGroup(int level) {
  return std::string(stats::kLevelGroupPrefix) + std::to_string((level < 0 ? 0 : level) / 95);
}

// The sink is looked up for each event, so one installed later receives the events from then on.
void Statistics::send(const StatEvent& event) {
  if (auto& fn = statisticsSink().send) fn(event);
}

bool Statistics::levelVideoTestPlayer() { return plat::Prefs::shared().GetInt(keys::kLevelVideoTestUser) == 1; }

// The stored type is 0-based and the reported variant 1-based: a stored 0 is reported as "1".
std::string Statistics::levelVideoVariant() {
  return std::to_string(plat::Prefs::shared().GetInt(keys::kLevelVideoType) + 1);
}

// The mere presence of the key silences this trace, whatever its value. Events for the sink do not
// pass through here.
void Statistics::designEvent(const std::string& text) {
  if (!plat::Prefs::shared().HasKey(keys::kRubbishUsers)) gaevent(text);
}

// Pack 0 gives the value "0.99_250". An unknown index gives an empty list, so the tables are never
// read out of range.
std::vector<StatEvent> Statistics::purchaseEvents(int packIndex) {
  if (!validPack(packIndex)) return {};
  const std::string value = std::string(kPriceTexts[packIndex]) + "_" + std::to_string(kReportedCoins[packIndex]);
  std::vector<StatEvent> events{{stats::kPurchase, {{stats::kPurchasePriceCoin, value}}}};
  if (levelVideoTestPlayer()) events.push_back({stats::kTestPurchase, {{levelVideoVariant(), value}}});
  return events;
}

void Statistics::reportPurchase(int packIndex) {
  if (!validPack(packIndex)) {
    eng::log::warn(kTag, "purchase report for pack index " + std::to_string(packIndex) + " outside 0..18; not sent");
    return;
  }
  for (const StatEvent& e : purchaseEvents(packIndex)) {
    // purchaseEvents gives each event exactly one parameter, which front() relies on.
    const std::string& value = e.parameters.front().second;
    // The plain event's trace leaves out the parameter name, as in "Flurry:Purchase:0.99_250"; the
    // test event's trace includes it, since there it is the variant.
    if (e.name == stats::kPurchase) gaevent("Flurry:Purchase:" + value);
    else gaevent("Flurry:" + e.name + ":" + e.parameters.front().first + ":" + value);
    send(e);
  }
}

void Statistics::reportVideo(VideoReport kind) {
  const std::string text = videoText(kind);
  gaevent("Flurry:Video:" + text);
  send({stats::kVideo, {{stats::kVideoType, text}}});
  if (levelVideoTestPlayer()) {
    const std::string v = levelVideoVariant();
    gaevent(std::string("Flurry:") + stats::kTestVideo + ":" + v + ":" + text);
    send({stats::kTestVideo, {{v, text}}});
  }
  // The place is read now, not when the video started, so videoPlacement must still hold that
  // video's value. Places other than 1 and 2 are labelled "Chapter Video".
  designEvent("Video:" + text + ":" + videoPlaceLabel(SharedState::state().videoPlacement));
}

void Statistics::reportFullScreenShown() {
  gaevent(std::string("Flurry:FullScreen:") + stats::kClick);
  send({stats::kFullScreen, {{stats::kFullScreenType, stats::kClick}}});
  if (levelVideoTestPlayer()) {
    const std::string v = levelVideoVariant();
    gaevent(std::string("Flurry:") + stats::kTestFullScreen + ":" + v + ":" + stats::kClick);
    send({stats::kTestFullScreen, {{v, stats::kClick}}});
  }
}

void Statistics::reportFullScreenClicked() {
  gaevent(std::string("Flurry:FullScreen:") + stats::kSkip);
  send({stats::kFullScreen, {{stats::kFullScreenType, stats::kSkip}}});
  if (levelVideoTestPlayer()) {
    const std::string v = levelVideoVariant();
    gaevent(std::string("Flurry:") + stats::kTestFullScreen + ":" + v + ":" + stats::kSkip);
    send({stats::kTestFullScreen, {{v, stats::kSkip}}});
  }
  designEvent("FullScreen:Skip");
}

// Takes the 0-based index and files the 1-based number: index 94 becomes 95, in range "1_500" and
// group "group1". reportLevelComplete depends on the order, language event first and group event
// second.
std::vector<StatEvent> Statistics::levelCompleteEvents(int level, const std::string& language) {
  const int n = level + 1;
  const std::string number = std::to_string(n);
  return {{language, {{levelRange(n), number}}},
          {stats::kLevelPassedPrefix + language, {{levelGroup(n), number}}}};
}

void Statistics::reportLevelComplete(int level) {
  if (level < 0) {
    eng::log::warn(kTag, "level report for level index " + std::to_string(level) + "; not sent");
    return;
  }
  const std::string& language = SharedState::languageName();
  const auto events = levelCompleteEvents(level, language);
  const std::string n = std::to_string(level + 1);
  // The language stands twice, the second time joined to the range:
  // "Flurry:English:English1_500:95".
  gaevent("Flurry:" + language + ":" + language + events[0].parameters.front().first + ":" + n);
  send(events[0]);
  gaevent(events[1].name + ":" + events[1].parameters.front().first + ":" + n);
  send(events[1]);
}

void Statistics::reportLevelVideoUserType() {
  const std::string v = levelVideoVariant();
  gaevent(std::string("Flurry:") + stats::kTestPlayers + ":" + v);
  send({stats::kTestPlayers, {{stats::kTestPlayersGroup, v}}});
}

// The trace carries 1 or 0, while the event for the sink carries the words Watch or Claim.
void Statistics::reportClaimButton(bool watch) {
  gaevent(std::string("Flurry:ClaimButtonTap:type:") + (watch ? "1" : "0"));
  send({stats::kClaimButtonTap, {{stats::kClaimWhich, watch ? stats::kWatch : stats::kClaim}}});
}

void Statistics::reportWordLength(int letters) { gaevent("levelWordlength:" + std::to_string(letters)); }

}  // namespace game
