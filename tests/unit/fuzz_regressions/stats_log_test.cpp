// The statistics log after a write cut short by a crash (its last line has no line end): the
// next event starts a line of its own and is read back, instead of being glued to the cut line
// and skipped with it (kept fuzz input, whose first byte is the size bound the target used).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../engine/temp_dir.h"
#include "fuzz_inputs.h"
#include "platform/stats_log.h"

namespace {

TEST(StatsLogRegression, EventAfterACutLineIsKept) {
  const std::string kept = fuzzreg::keptInput("stats_log_cut_last_line.bytes");
  ASSERT_FALSE(kept.empty());
  const std::string event = R"({"name":"Video","n":1})";
  struct Case { const char* name; std::string file; std::vector<std::string> before; };
  const Case cases[] = {
      {"kept input", kept.substr(1), {R"({"id":"b1","name":"FullScreen"})"}},
      {"cut inside an object", "{\"id\":\"a\"}\n{\"id\":", {R"({"id":"a"})"}},
      {"whole last line", "{\"id\":\"a\"}\n", {R"({"id":"a"})"}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engtest::TempDir dir;
    const std::string path = dir.path() + "/events.jsonl";
    {
      std::ofstream out(path, std::ios::binary);
      out << c.file;
    }
    plat::StatsLog log(path, std::size_t{1} << 16);
    EXPECT_EQ(log.read(), c.before);
    ASSERT_TRUE(log.append({event}));
    std::vector<std::string> after = c.before;
    after.push_back(event);
    EXPECT_EQ(log.read(), after);
  }
}

}  // namespace
