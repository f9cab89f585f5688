// The offerwall stand-in's server file, as read from the data folder. An accepted state holds a
// balance of 0 or more (the file's integer held within an int, never wrapped), every spend id
// that is a string, and written again reads back the same.
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "platform/offerwall_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wgfuzz::quietLogs();
  const std::string_view text = wgfuzz::asText(data, size);
  const auto read = plat::readOfferwallServer(text);
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  const bool usable = doc.is_object() && doc.contains("balance") && doc["balance"].is_number_integer();
  FUZZ_CHECK(read.has_value() == usable);
  if (!read) return 0;
  const auto& balance = doc["balance"];
  const long double expected =
      balance.is_number_unsigned() ? static_cast<long double>(balance.get<std::uint64_t>())
                                   : static_cast<long double>(balance.get<std::int64_t>());
  const long double held = std::min<long double>(std::max<long double>(expected, 0), std::numeric_limits<int>::max());
  FUZZ_CHECK(static_cast<long double>(read->balance) == held);
  std::size_t strings = 0;
  if (doc.contains("spent") && doc["spent"].is_array())
    for (const auto& id : doc["spent"]) {
      if (!id.is_string()) continue;
      ++strings;
      FUZZ_CHECK(read->booked.count(id.get<std::string>()) == 1);
    }
  FUZZ_CHECK(read->booked.size() <= strings);
  const auto again = plat::readOfferwallServer(plat::writeOfferwallServer(*read));
  FUZZ_CHECK(again && *again == *read);
  return 0;
}
