// The statistics log and outbox, as read back at start (a file of JSON lines that a crash or a
// hand may have cut or edited). The first byte of the input sets the file's size bound, the
// rest is the file. Only whole JSON objects are read, each without its line end; a read of n
// lines is the start of the whole read; dropping the first lines leaves the rest; an append
// keeps the file within its bound and the newest line readable when it fits in half of it.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "platform/stats_log.h"
#include "work_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  wgfuzz::quietLogs();
  wgfuzz::WorkFolder::setUp("wg_fuzz_stats_");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  wgfuzz::WorkFolder::empty();
  const std::size_t bound = 16 + static_cast<std::size_t>(data[0]) * 64;
  const std::string path = (wgfuzz::WorkFolder::path() / "events.jsonl").string();
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  plat::StatsLog log(path, bound);
  const std::vector<std::string> all = log.read();
  for (const std::string& line : all) {
    FUZZ_CHECK(!line.empty() && line.find('\n') == std::string::npos);
    const auto j = nlohmann::json::parse(line, nullptr, false);
    FUZZ_CHECK(!j.is_discarded() && j.is_object());
  }
  const std::size_t some = all.size() / 2 + 1;
  const std::vector<std::string> first = log.read(some);
  FUZZ_CHECK(first.size() == std::min(some, all.size()));
  FUZZ_CHECK(std::equal(first.begin(), first.end(), all.begin()));

  const std::size_t drop = all.size() / 3;
  FUZZ_CHECK(log.dropFirst(drop));
  const std::vector<std::string> rest = log.read();
  FUZZ_CHECK(rest.size() == all.size() - drop || drop == 0);
  if (drop > 0) FUZZ_CHECK(std::equal(rest.begin(), rest.end(), all.begin() + static_cast<std::ptrdiff_t>(drop)));

  const std::string event = R"({"name":"Video","n":1})";
  FUZZ_CHECK(log.append({event}));
  FUZZ_CHECK(log.sizeBytes() <= bound);
  const std::vector<std::string> after = log.read();
  if (event.size() + 1 <= bound / 2) FUZZ_CHECK(!after.empty() && after.back() == event);
  return 0;
}
