/*
 * Checks the seeded generator: equal seeds repeat the same draws, integer ranges leave out their
 * upper bound, floats keep to their limits, and shared() returns one common object. The seeds are
 * fixed, so the checks that depend on many draws repeat from run to run.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(Random, SameSeedSameDrawsAndReseedRestarts) {
  eng::Random a(42), b(42), c(43);
  std::vector<int> da, db, dc;
  for (int i = 0; i < 50; ++i) {
    da.push_back(a.range(0, 1000));
    db.push_back(b.range(0, 1000));
    dc.push_back(c.range(0, 1000));
  }
  EXPECT_EQ(da, db);
  EXPECT_NE(da, dc);
  a.seed(42);
  EXPECT_EQ(a.range(0, 1000), da[0]);
}

TEST(Random, RangeIsMaxExclusiveAndCoversEveryValue) {
  eng::Random r(7);
  struct Case { int lo, hi; };
  for (auto c : {Case{0, 4}, Case{-3, 2}, Case{10, 11}}) {
    std::set<int> seen;
    // With at most five possible values, as in -3 to 1, 2000 draws leave practically no chance of
    // missing one.
    for (int i = 0; i < 2000; ++i) {
      int v = r.range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo);
  }
  // An empty or reversed range returns its lower bound.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, 2), 5);
}

TEST(Random, FloatsStayInsideTheirRange) {
  eng::Random r(9);
  float lo = 1, hi = 0;
  for (int i = 0; i < 5000; ++i) {
    float v = r.rangef(-2.f, 3.f);
    ASSERT_GE(v, -2.f);
    ASSERT_LE(v, 3.f);
    float u = r.value01();
    lo = std::min(lo, u);
    hi = std::max(hi, u);
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(r.rangef(4.f, 4.f), 4.f);
}

TEST(Random, SharedIsOneGenerator) {
  eng::Random::shared().seed(1);
  int first = eng::Random::shared().range(0, 1 << 30);
  eng::Random::shared().seed(1);
  EXPECT_EQ(eng::Random::shared().range(0, 1 << 30), first);
  EXPECT_EQ(&eng::Random::shared(), &eng::Random::shared());
}

}  // namespace
