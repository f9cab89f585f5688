// Every test runs on the same calendar day, whatever day the machine says it is: a Wednesday
// in an ordinary week, so no weekend quest, month end or seasonal moment opens a popup the
// test did not ask for. A test about a particular day moves the clock itself (setStartDay or
// setFixedNow); the game programs a test starts get the same day through WG_DATE unless the
// test names one.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/date.h"

namespace {

constexpr eng::DateTime kTestDay{2026, 11, 4, 0, 0, 0};

class PinnedDay : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { eng::date::setStartDay(kTestDay); }
  void OnTestEnd(const testing::TestInfo&) override {
    eng::date::clearFixedNow();
    eng::date::clearStartDay();
  }
};

const bool pinned = [] {
  ::setenv("WG_DATE", "2026-11-04", 0);
  testing::UnitTest::GetInstance()->listeners().Append(new PinnedDay);
  return true;
}();

}  // namespace
