// The offerwall stand-in's server file: a balance outside an int is held at its ends instead of
// wrapping around (4294967301 once read as 5), and the file written again reads back the same.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "platform/offerwall_service.h"

namespace {

TEST(OfferwallServerFile, BalanceIsHeldWithinAnInt) {
  struct Case { const char* text; std::optional<int> balance; };
  const Case cases[] = {
      {R"({"balance":120})", 120},
      {R"({"balance":-25})", 0},
      {R"({"balance":2147483647})", INT_MAX},
      {R"({"balance":2147483648})", INT_MAX},
      {R"({"balance":4294967301})", INT_MAX},
      {R"({"balance":18446744073709551615})", INT_MAX},
      {R"({"balance":-9223372036854775808})", 0},
      {R"({"balance":1.5})", std::nullopt},
      {R"({"balance":"7"})", std::nullopt},
      {R"({"spent":[]})", std::nullopt},
      {R"([1])", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = plat::readOfferwallServer(c.text);
    ASSERT_EQ(read.has_value(), c.balance.has_value());
    if (read) {
      EXPECT_EQ(read->balance, *c.balance);
    }
  }
}

TEST(OfferwallServerFile, SpendIdsAreKeptAndWrittenBack) {
  const auto read = plat::readOfferwallServer(R"({"balance":9,"spent":["s-1",7,null,"s-2","s-1"]})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->booked, (std::set<std::string>{"s-1", "s-2"}));
  const auto again = plat::readOfferwallServer(plat::writeOfferwallServer(*read));
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, *read);
}

}  // namespace
