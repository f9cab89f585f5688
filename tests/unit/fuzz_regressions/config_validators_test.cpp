// The configuration cache's validators file: a member of the wrong type (a checksum that is a
// number) counts as absent instead of throwing out of the start-up fetch, and answer headers
// with bytes that are not UTF-8 are written without throwing.
#include <gtest/gtest.h>

#include <string>

#include "config/remote_config.h"

namespace {

using game::RemoteConfig;

const std::string kCache = R"({"Update":{},"Strategies":{}})";

TEST(ConfigValidatorsFile, ReadsOnlyTextMembersForTheirOwnCache) {
  const std::string good = RemoteConfig::writeValidators({"\"5f3a\"", "Wed, 04 Nov 2026 10:00:00 GMT"}, kCache);
  struct Case { const char* name; std::string text; std::string cache; std::string etag, lastModified; };
  const Case cases[] = {
      {"written for this cache", good, kCache, "\"5f3a\"", "Wed, 04 Nov 2026 10:00:00 GMT"},
      {"written for other text", good, kCache + " ", "", ""},
      {"checksum is a number", R"({"etag":"\"x\"","lastModified":"","checksum":5})", kCache, "", ""},
      {"checksum is a list", R"({"etag":"\"x\"","checksum":["a"]})", kCache, "", ""},
      {"not an object", R"(["etag"])", kCache, "", ""},
      {"cut short", good.substr(0, good.size() / 2), kCache, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemoteConfig::Validators read;
    ASSERT_NO_THROW(read = RemoteConfig::readValidators(c.text, c.cache));
    EXPECT_EQ(read.etag, c.etag);
    EXPECT_EQ(read.lastModified, c.lastModified);
  }
  // An ETag that is a number in the file is left out; the date beside it is kept.
  std::string numberEtag = good;
  numberEtag.replace(numberEtag.find("\"\\\"5f3a\\\"\""), 10, "17");
  const auto read = RemoteConfig::readValidators(numberEtag, kCache);
  EXPECT_EQ(read.etag, "");
  EXPECT_EQ(read.lastModified, "Wed, 04 Nov 2026 10:00:00 GMT");
}

TEST(ConfigValidatorsFile, HeadersThatAreNotUtf8AreWrittenAndReadBack) {
  std::string written;
  ASSERT_NO_THROW(written = RemoteConfig::writeValidators({"\"abc\xff\"", "Wed, 04 Nov 2026"}, kCache));
  const auto read = RemoteConfig::readValidators(written, kCache);
  EXPECT_EQ(read.etag, "\"abc\xEF\xBF\xBD\"");  // the stray byte becomes U+FFFD
  EXPECT_EQ(read.lastModified, "Wed, 04 Nov 2026");
}

}  // namespace
