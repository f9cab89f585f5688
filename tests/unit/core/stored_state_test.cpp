/*
 * Tests what StoredState does to the preferences at start-up and how its counters behave. A test
 * fills the preferences as an earlier run would have left them, calls start(), and checks which
 * keys were added, converted, kept or removed. The version kept under "banben" decides which
 * upgrade steps run, and without it the cases describe a fresh install. The device locale and the
 * clock are replaced where a result depends on them, so the outcome is the same on any machine.
 */
#include "core/stored_state.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "engine/date.h"
#include "game_env.h"

namespace game::test {
namespace {

using GameDataTest = GameEnv;

constexpr int kIntMax = std::numeric_limits<int>::max();

struct MigrationCase {
  const char* name;
  std::vector<std::pair<std::string, int>> ints;          // stored before
  std::vector<std::pair<std::string, std::string>> strings;
  // No value means the key is not written at all, which is how a fresh install is set up.
  std::optional<float> banben;
  // Absent is kept apart from 0 because several steps must delete a key, not merely reset it.
  std::vector<std::pair<std::string, std::optional<int>>> expect;  // nullopt = key absent
};

// Old level numbers count from 1 and the new counts from 0, so level 12 becomes 11 in both keys,
// while level 1 means nothing was finished and is left alone. In the renumbering of "hsales", 8
// moves up by one to 9 and 14 by two to 16. From kIntMax - 1 a step of two would overflow, so the
// result stops at kIntMax.
TEST_F(GameDataTest, StartUpMigration) {
  const std::vector<MigrationCase> cases = {
      {"fresh install with a legacy coin value", {{"coin", 350}}, {}, std::nullopt,
       {{"Totalcoin", 350}, {"launch", 1}, {"Sound", 1}, {"Music", 1}, {"hsales", 0}, {"huaciyd", std::nullopt}}},
      {"fresh install", {{"Sound", 0}, {"hsales", 5}}, {}, std::nullopt,
       {{"Totalcoin", 0}, {"Sound", 0}, {"hsales", 2}, {"launch", 1}, {"RateL", 0}}},
      {"language_type 5 is Danish", {{"Totalcoin", 1}, {"language_type", 5}}, {}, 7.0f,
       {{"language", 6}, {"language_type", std::nullopt}}},
      {"language_type 9 is English", {{"Totalcoin", 1}, {"language_type", 9}}, {}, 7.0f,
       {{"language", 0}, {"language_type", std::nullopt}}},
      {"legacy level 1 stays", {{"Totalcoin", 1}, {"nl_latest_level", 1}}, {}, 7.0f,
       {{"nl_latest_level", 1}, {"Hollandfinishnum", std::nullopt}, {"HollandNowL", std::nullopt}}},
      {"legacy level 12", {{"Totalcoin", 1}, {"nl_latest_level", 12}}, {}, 7.0f,
       {{"nl_latest_level", std::nullopt}, {"Hollandfinishnum", 11}, {"HollandNowL", 11}}},
      {"legacy English and French levels", {{"Totalcoin", 1}, {"us_latest_level", 5}, {"fr_latest_level", 3}}, {}, 7.0f,
       {{"finishnum", 4}, {"nowL", 4}, {"Frenchfinishnum", 2}, {"FrenchnowL", 2}}},
      {"launch counts up", {{"Totalcoin", 1}, {"launch", 41}}, {}, 7.0f, {{"launch", 42}}},
      {"launch stops at the int limit", {{"Totalcoin", 1}, {"launch", kIntMax}}, {}, 7.0f, {{"launch", kIntMax}}},
      {"launch just below the limit reaches it", {{"Totalcoin", 1}, {"launch", kIntMax - 1}}, {}, 7.0f, {{"launch", kIntMax}}},
      {"current version: no upgrade steps", {{"Totalcoin", 1}, {"hsales", 9}}, {}, 7.0f,
       {{"hsales", 9}, {"huaciyd", std::nullopt}}},
      {"old version renumbers the pack marker 8..13", {{"Totalcoin", 1}, {"hsales", 8}}, {}, 4.0f,
       {{"hsales", 9}, {"huaciyd", 1}, {"language", 0}}},
      {"old version renumbers the pack marker 14+", {{"Totalcoin", 1}, {"hsales", 14}}, {}, 4.0f, {{"hsales", 16}}},
      {"the pack marker stops at the int limit", {{"Totalcoin", 1}, {"hsales", kIntMax - 1}}, {}, 4.0f, {{"hsales", kIntMax}}},
      {"old version keeps marker 5", {{"Totalcoin", 1}, {"hsales", 5}}, {}, 4.0f, {{"hsales", 5}}},
      {"4.35 is within 0.1 of 4.4: no renumbering", {{"Totalcoin", 1}, {"hsales", 8}}, {}, 4.35f, {{"hsales", 8}}},
      {"upgrade keeps a chosen language", {{"Totalcoin", 1}, {"language", 3}}, {}, 6.0f, {{"language", 3}, {"huaciyd", 1}}},
      {"pkwordtest is removed", {{"Totalcoin", 1}, {"pkwordtest4_7", 2}}, {}, 6.0f, {{"pkwordtest4_7", std::nullopt}}},
      {"wordtest 3 on 5.0 is removed", {{"Totalcoin", 1}, {"wordtest4_8", 3}}, {}, 5.0f, {{"wordtest4_8", std::nullopt}}},
      {"wordtest 3 on 4.5 stays", {{"Totalcoin", 1}, {"wordtest4_8", 3}}, {}, 4.5f, {{"wordtest4_8", 3}}},
      {"wordtest 2 on 5.0 stays", {{"Totalcoin", 1}, {"wordtest4_8", 2}}, {}, 5.0f, {{"wordtest4_8", 2}}},
      {"existing test group is kept", {{"Totalcoin", 1}, {"usertype4_0", 7}}, {}, 7.0f, {{"usertype4_0", 7}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty store; otherwise keys written by the last start() would turn
    // a fresh install into an upgrade.
    prefs().DeleteAll();
    for (auto& [k, v] : c.ints) prefs().SetInt(k, v);
    for (auto& [k, v] : c.strings) prefs().SetString(k, v);
    if (c.banben) prefs().SetFloat("banben", *c.banben);
    // Fixed so that cases without a stored language get English whatever the machine is set to.
    DeviceInfo::overrides().locale = "en_US.UTF-8";
    StoredState::start();
    for (auto& [k, v] : c.expect) {
      if (v) {
        // Checked separately from the value, so a missing key cannot pass where 0 is expected.
        EXPECT_TRUE(prefs().HasKey(k)) << k;
        EXPECT_EQ(prefs().GetInt(k), *v) << k;
      } else {
        EXPECT_FALSE(prefs().HasKey(k)) << k;
      }
    }
    // Only the range is checked, since no fixed group is expected unless one was already stored.
    int group = prefs().GetInt("usertype4_0");
    EXPECT_TRUE(group >= 0 && group <= 9);
  }
}

TEST_F(GameDataTest, FreshInstallWritesVersionMarksAndInstallDate) {
  eng::date::setFixedNow({2024, 3, 9, 12, 0, 0});
  StoredState::start();
  // Released right after start(), so the frozen clock does not leak into other tests.
  eng::date::clearFixedNow();
  EXPECT_FLOAT_EQ(prefs().GetFloat("banben"), 7.0f);
  EXPECT_FLOAT_EQ(prefs().GetFloat("lbanben"), 7.0f);
  // Month first, then day, each padded to two digits; using 3 and 9 shows up a swapped order.
  EXPECT_EQ(prefs().GetString("anzhuandate"), "03/09/2024");
  EXPECT_EQ(prefs().GetInt("Nohints"), 0);
  EXPECT_TRUE(prefs().HasKey("Tosc"));
}

// Both sides of each condition are covered. On 4.5 the words go from level 265 on but stay at 264;
// on 6.0 the same 265 keeps them unless "pkwordtest4_7" is 1. Version 4.3 loses them already at
// level 10, while 4.395 is close enough to 4.4 to keep them.
TEST_F(GameDataTest, OldProgressOfAnEarlierWordSetIsDropped) {
  struct Case { float banben; int nowL; int pkwordtest; bool dropped; };
  const Case cases[] = {
      {4.3f, 10, 0, true}, {4.5f, 265, 0, true}, {4.5f, 264, 0, false},
      {6.0f, 265, 0, false}, {6.0f, 3, 1, true}, {4.395f, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.banben << " nowL " << c.nowL);
    prefs().DeleteAll();
    // Together with the version below this makes the case an upgrade; the fresh-install cases
    // store neither.
    prefs().SetInt("Totalcoin", 1);
    prefs().SetFloat("banben", c.banben);
    prefs().SetInt("nowL", c.nowL);
    if (c.pkwordtest) prefs().SetInt("pkwordtest4_7", c.pkwordtest);
    prefs().SetString("FinishWord", "EAT;000,,");
    prefs().SetString("Ewkey", "ATE");
    // A control: dropping the English words must not touch those of another language.
    prefs().SetString("GermanFinishWord", "EIN;");
    StoredState::start();
    EXPECT_EQ(prefs().HasKey("FinishWord"), !c.dropped);
    EXPECT_EQ(prefs().HasKey("Ewkey"), !c.dropped);
    EXPECT_TRUE(prefs().HasKey("GermanFinishWord"));
  }
}

// With the region "in", an upgrade from 6.0 removes the old discount time and assigns a group.
// Either group, 0 or 1, is accepted, so the test does not depend on which one is picked.
TEST_F(GameDataTest, IndiaGetsTheLuckyTimeGroup) {
  prefs().SetInt("Totalcoin", 1);
  prefs().SetFloat("banben", 6.0f);
  prefs().SetString("Contry", "in");
  prefs().SetString("discounthinttime4_4", "x");
  StoredState::start();
  EXPECT_FALSE(prefs().HasKey("discounthinttime4_4"));
  ASSERT_TRUE(prefs().HasKey("discounttype4_6"));
  EXPECT_TRUE(prefs().GetInt("discounttype4_6") == 0 || prefs().GetInt("discounttype4_6") == 1);
}

TEST_F(GameDataTest, FirstLanguageComesFromTheDevice) {
  struct Case { const char* locale; int index; };
  // The language part decides, in upper or lower case, and the encoding or "@" suffix is ignored:
  // "HU_hu" gives 10 and "ru_RU@euro" gives 15. Both Norwegian forms, nb and nn, share 12. A
  // language without its own index, "C" and an empty locale all give 0.
  const Case cases[] = {
      {"nb_NO.UTF-8", 12}, {"nn_NO", 12}, {"ko_KR", 0}, {"de_DE.UTF-8", 1}, {"pt_BR", 7},
      {"ja_JP.UTF-8", 14}, {"sv_SE", 9},  {"th_TH", 16}, {"cs_CZ", 11},     {"da_DK", 6},
      {"C", 0},            {"", 0},       {"fr", 2},     {"ru_RU@euro", 15}, {"HU_hu", 10},
  };
  for (const auto& c : cases) EXPECT_EQ(DeviceInfo::languageIndexForLocale(c.locale), c.index) << c.locale;

  DeviceInfo::overrides().locale = "nb_NO.UTF-8";
  StoredState::start();
  EXPECT_EQ(prefs().GetInt("language"), 12);
  DeviceInfo::overrides().locale = "de_DE";
  StoredState::start();  // a chosen language is never replaced
  EXPECT_EQ(prefs().GetInt("language"), 12);
  // The region is the part between the underscore and the dot, returned in lower case.
  EXPECT_EQ(DeviceInfo::regionOfLocale("nb_NO.UTF-8"), "no");
}

TEST_F(GameDataTest, Counters) {
  StoredState::setCompleteLevelCount(StoredState::completeLevelCount() + 1);
  EXPECT_EQ(prefs().GetInt("Complete_Level_Count"), 1);
  struct Case {
    int stored, after;
  };
  // Counting stops at the int limit instead of wrapping to a negative number. A negative stored
  // value is not reset, just raised by one, so -5 becomes -4.
  for (const Case c : {Case{0, 1}, Case{41, 42}, Case{kIntMax - 1, kIntMax}, Case{kIntMax, kIntMax}, Case{-5, -4}}) {
    SCOPED_TRACE(c.stored);
    // Written past StoredState, yet the next count starts from it, so this counter takes the
    // stored value each time. The ad counter below behaves differently and keeps its own copy.
    prefs().SetInt("Complete_Level_Count", c.stored);
    StoredState::countCompletedLevel();
    EXPECT_EQ(prefs().GetInt("Complete_Level_Count"), c.after);
  }

  StoredState::setCompleteAdDisplayCount(0);  // unchanged: nothing written
  // The missing key proves that the write was skipped; a stored 0 would look the same by value.
  EXPECT_FALSE(prefs().HasKey("Complete_AdDisplay_Count"));
  StoredState::setCompleteAdDisplayCount(3);
  EXPECT_EQ(prefs().GetInt("Complete_AdDisplay_Count"), 3);
  prefs().SetInt("Complete_AdDisplay_Count", 9);  // the cached value wins until reloaded
  EXPECT_EQ(StoredState::completeAdDisplayCount(), 3);
}

}  // namespace
}  // namespace game::test
