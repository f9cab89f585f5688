// Values read back from a damaged store: counters and progress at the int limits. The kept
// inputs of the stored-values fuzz target are replayed through the same readers (under the
// sanitizer build an overflow there stops the test run).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <variant>
#include <vector>

#include "../core/game_env.h"
#include "fuzz/stored_reader.h"
#include "fuzz/stored_records.h"
#include "fuzz_inputs.h"

namespace game::test {
namespace {

class StoredValuesRegression : public GameEnv {};

TEST_F(StoredValuesRegression, KeptInputsReplay) {
  for (const char* name : {"stored_values_pack_overflow.bytes", "stored_values_email_level.bytes"}) {
    SCOPED_TRACE(name);
    const std::string bytes = fuzzreg::keptInput(name);
    ASSERT_FALSE(bytes.empty());
    prefs().DeleteAll();
    wgfuzz::putStoredRecords(bytes, prefs());
    wgfuzz::readStoredValues();
    const auto [start, size] = PackCatalog::packSpan(SharedState::state().pack);
    EXPECT_GE(start, 0);
    EXPECT_GT(size, 0);
  }
}

// The start-up counters step as before and stop at the int limit.
TEST_F(StoredValuesRegression, StartUpCountersStopAtTheLimit) {
  struct Case { const char* key; int stored; int expect; };
  const Case cases[] = {
      {"launch", 5, 6},
      {"launch", INT_MAX - 1, INT_MAX},
      {"launch", INT_MAX, INT_MAX},
      {"hsales", 9, 10},
      {"hsales", 14, 16},
      {"hsales", INT_MAX - 1, INT_MAX},
      {"hsales", INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    prefs().DeleteAll();
    prefs().SetInt("Totalcoin", 1);
    prefs().SetFloat("banben", 4.0f);  // old enough for the spender-group step
    prefs().SetInt(c.key, c.stored);
    StoredState::start();
    EXPECT_EQ(prefs().GetInt(c.key), c.expect);
  }
}

// A finish count at either int limit gives a pack that exists and progress without overflow.
TEST_F(StoredValuesRegression, PackArithmeticOnDamagedFinishCount) {
  struct Case { int finish; int packOf5Progress; };
  const auto [start5, size5] = PackCatalog::packSpan(5);
  const Case cases[] = {
      {38, 38 - start5},
      {INT_MAX, INT_MAX - start5},
      {INT_MIN, INT_MIN},  // below the lowest int: held at it
      {-1, -1 - start5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finish);
    prefs().SetInt("finishnum", c.finish);
    PackCatalog::setCurrentPack(-1);
    const auto [start, size] = PackCatalog::packSpan(SharedState::state().pack);
    EXPECT_GE(start, 0);
    EXPECT_TRUE(size == 5 || size == 10 || size == 15 || size == 20 || size == 40) << size;
    EXPECT_EQ(PackCatalog::packProgress(5), std::make_pair(c.packOf5Progress, size5));
  }
  EXPECT_EQ(PackCatalog::packSpan(INT_MAX), PackCatalog::packSpan(PackCatalog::kMaxPack));
  EXPECT_GT(PackCatalog::packSpan(PackCatalog::kMaxPack).first, PackCatalog::packSpan(PackCatalog::kMaxPack - 1).first);
}

TEST_F(StoredValuesRegression, ContactMailLevelAtTheLimit) {
  struct Case { int finish; const char* line; };
  const Case cases[] = {{9, "Level:10(3)"}, {INT_MAX, "Level:2147483648(3)"}};
  SharedState::state().level = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.finish);
    prefs().SetInt("finishnum", c.finish);
    EXPECT_NE(SharedState::supportMailBody().find(c.line), std::string::npos);
  }
}

}  // namespace
}  // namespace game::test
