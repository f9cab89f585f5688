/*
 * Answers questions about the device from the environment's locale variables, from uname and from
 * the overrides, which win where one is set. countryCode builds on locale and regionOfLocale, so
 * overriding the locale also changes the country unless that has an override of its own.
 */
#include "core/device_info.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <map>

#include "core/game_state.h"
#include "platform/text.h"

namespace game {

DeviceOverrides& DeviceInfo::overrides() { return gameState<DeviceOverrides>(); }

std::string DeviceInfo::locale() {
  if (const auto& overridden = overrides().locale) return *overridden;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    // A variable that is set but empty counts as unset, so the next one is tried.
    if (value && *value) return value;
  }
  return {};
}

int DeviceInfo::languageIndexForLocale(const std::string& localeName) {
  // Language part: up to the first '_', '.', '@' or '-'.
  std::string language;
  for (char c : localeName) {
    if (c == '_' || c == '.' || c == '@' || c == '-') break;
    // Lower-cases ASCII letters by hand, so the result does not depend on the C locale.
    language += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  static const std::map<std::string, int> kLanguageIndex{
      {"cs", 11}, {"da", 6}, {"nl", 5}, {"fi", 13}, {"fr", 2}, {"de", 1},
      {"hu", 10}, {"it", 3}, {"ja", 14}, {"nb", 12}, {"nn", 12}, {"no", 12},
      {"pl", 8}, {"pt", 7}, {"ru", 15}, {"es", 4}, {"sv", 9}, {"th", 16}};
  // A language that is not listed, English among them, gives 0.
  auto it = kLanguageIndex.find(language);
  return it == kLanguageIndex.end() ? 0 : it->second;
}

std::string DeviceInfo::regionOfLocale(const std::string& localeName) {
  auto separator = localeName.find_first_of("_-");
  if (separator == std::string::npos) return {};
  std::string region;
  for (std::size_t i = separator + 1; i < localeName.size(); ++i) {
    char c = localeName[i];
    // The encoding or modifier is not part of the region: "de_DE@euro" gives "de".
    if (c == '.' || c == '@') break;
    region += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return region;
}

std::string DeviceInfo::countryCode() {
  if (const auto& overridden = overrides().countryCode) return *overridden;
  return regionOfLocale(locale());
}

int DeviceInfo::mediaVolume() { return overrides().mediaVolume; }

std::string DeviceInfo::osDescription() {
  utsname system{};
  if (uname(&system) != 0) return "unknown";
  return std::string(system.sysname) + " " + system.release;
}

std::string DeviceInfo::deviceModel() {
  utsname system{};
  if (uname(&system) != 0) return "desktop";
  return std::string("desktop ") + system.machine;
}

}  // namespace game
