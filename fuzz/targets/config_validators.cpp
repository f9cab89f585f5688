// The configuration cache's validators file (ETag, Last-Modified and the checksum of the cached
// text it belongs to), as read at start, and the validators a server's answer headers bring,
// as written after it. Reading never throws and gives validators only for the very text they
// name; whatever bytes the headers hold, writing gives a file that reads back, unchanged when
// they are whole UTF-8.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "config/remote_config.h"
#include "fuzz_support.h"

namespace {

// Dropping bad bytes and replacing them give the same text only when there are none.
bool wholeUtf8(const std::string& s) {
  using J = nlohmann::json;
  return J(s).dump(-1, ' ', false, J::error_handler_t::ignore) == J(s).dump(-1, ' ', false, J::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wgfuzz::quietLogs();
  const std::string input(wgfuzz::asText(data, size));
  const std::string cache = R"({"Update":{},"Strategies":{}})";
  using RC = game::RemoteConfig;

  // The input as the file.
  const auto read = RC::readValidators(input, cache);
  if (!read.etag.empty() || !read.lastModified.empty()) {
    const auto j = nlohmann::json::parse(input, nullptr, false);
    FUZZ_CHECK(j.is_object());
    FUZZ_CHECK(read.etag.empty() || (j.contains("etag") && j["etag"] == read.etag));
    FUZZ_CHECK(read.lastModified.empty() || (j.contains("lastModified") && j["lastModified"] == read.lastModified));
    const auto other = RC::readValidators(input, cache + " ");
    FUZZ_CHECK(other.etag.empty() && other.lastModified.empty());
  }

  // The input as the headers' values, split at the first newline.
  const std::size_t cut = input.find('\n');
  const RC::Validators headers{input.substr(0, cut), cut == std::string::npos ? std::string{} : input.substr(cut + 1)};
  const std::string written = RC::writeValidators(headers, cache);
  const auto back = RC::readValidators(written, cache);
  FUZZ_CHECK(!nlohmann::json::parse(written, nullptr, false).is_discarded());
  if (wholeUtf8(headers.etag)) FUZZ_CHECK(back.etag == headers.etag);
  if (wholeUtf8(headers.lastModified)) FUZZ_CHECK(back.lastModified == headers.lastModified);
  return 0;
}
