// Localized string tables ("Strings/<Language>", a JSON object of key -> text).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/language_service.h"
#include "engine/resources.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wgfuzz::quietLogs();
  const std::string bytes(wgfuzz::asText(data, size));
  eng::ResourceStore store;
  // Whatever name the service asks this source for, it gets the input bytes, so the language name
  // does not matter.
  store.addSource("Strings/", [&](std::string_view) { return std::optional<std::string>(bytes); });
  eng::LanguageService strings;
  strings.select("Fuzz", store);
  FUZZ_CHECK(strings.current() == "Fuzz");
  // A lookup that finds no such key must hand back the caller's fallback, however damaged the
  // table was.
  FUZZ_CHECK(strings.GetStringByKey("\x01 no such key \x02", "fallback") == "fallback");
  return 0;
}
