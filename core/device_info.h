// What the game asks of the device: its language and region (from the POSIX locale
// variables on the desktop), the country code, the media volume and a description of the
// system for the support mail. Each answer can be overridden (settings, tests).
#pragma once
#include <optional>
#include <string>

namespace game {

// What the settings or a test put in place of the device's own answers (a part of the game
// state).
struct DeviceOverrides {
  std::optional<std::string> locale;
  std::optional<std::string> countryCode;
  int mediaVolume = 10;
};

class DeviceInfo {
 public:
  DeviceInfo() = delete;

  // The locale name of the user's environment: LC_ALL, else LC_MESSAGES, else LANG
  // ("nb_NO.UTF-8"); the override when one is set.
  static std::string locale();
  // Language index of the game for a locale name: "de_DE" -> 1, "nb_NO.UTF-8" -> 12, anything
  // the game has no levels for (or "C", "") -> 0.
  static int languageIndexForLocale(const std::string& localeName);
  // Lower-case region of a locale name ("nb_NO.UTF-8" -> "no"), "" when it has none.
  static std::string regionOfLocale(const std::string& localeName);
  // The device's country code: the setting when one is set, else the locale's region.
  static std::string countryCode();
  static int mediaVolume();
  static std::string osDescription();
  static std::string deviceModel();

  static DeviceOverrides& overrides();
};

}  // namespace game
