#include "core/device_info.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <map>

#include "platform/text.h"

namespace game {

std::string DeviceInfo::locale() {
  if (localeOverride) return *localeOverride;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return v;
  }
  return {};
}

int DeviceInfo::languageIndexForLocale(const std::string& loc) {
  // Language part: up to the first '_', '.', '@' or '-'.
  std::string lang;
  for (char c : loc) {
    if (c == '_' || c == '.' || c == '@' || c == '-') break;
    lang += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  static const std::map<std::string, int> table{
      {"cs", 11}, {"da", 6}, {"nl", 5}, {"fi", 13}, {"fr", 2}, {"de", 1},
      {"hu", 10}, {"it", 3}, {"ja", 14}, {"nb", 12}, {"nn", 12}, {"no", 12},
      {"pl", 8}, {"pt", 7}, {"ru", 15}, {"es", 4}, {"sv", 9}, {"th", 16}};
  auto it = table.find(lang);
  return it == table.end() ? 0 : it->second;
}

std::string DeviceInfo::regionOfLocale(const std::string& loc) {
  auto us = loc.find_first_of("_-");
  if (us == std::string::npos) return {};
  std::string region;
  for (std::size_t i = us + 1; i < loc.size(); ++i) {
    char c = loc[i];
    if (c == '.' || c == '@') break;
    region += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return region;
}

std::string DeviceInfo::countryCode() {
  if (countryOverride) return *countryOverride;
  return regionOfLocale(locale());
}

int DeviceInfo::mediaVolume() { return mediaVolumeSetting; }

std::string DeviceInfo::osDescription() {
  utsname u{};
  if (uname(&u) != 0) return "unknown";
  return std::string(u.sysname) + " " + u.release;
}

std::string DeviceInfo::deviceModel() {
  utsname u{};
  if (uname(&u) != 0) return "desktop";
  return std::string("desktop ") + u.machine;
}

}  // namespace game
