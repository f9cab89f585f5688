// The stand-in store's transaction record, as read from the data folder. An accepted record
// holds only plain ids and known states, and written again reads back the same transactions.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/store_service.h"

namespace {

bool plain(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_'))
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wgfuzz::quietLogs();
  const auto read = plat::readStoreRecord(wgfuzz::asText(data, size));
  if (!read) return 0;
  for (const auto& e : *read) {
    FUZZ_CHECK(plain(e.purchase.transactionId) && plain(e.purchase.productId));
    FUZZ_CHECK(e.pendingLeft >= 0 && e.pendingLeft < 1e7);
  }
  const auto again = plat::readStoreRecord(plat::writeStoreRecord(*read));
  FUZZ_CHECK(again && *again == *read);
  return 0;
}
