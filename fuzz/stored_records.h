// The record format of the stored-values fuzz target, shared with the regression tests that
// replay its findings: one byte choosing the key (from kStoredKeys, the keys the game's readers
// of stored values use), one byte choosing the type, then the value: 4 bytes little-endian for
// an int or a float, or a length byte and that many bytes for a string.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/prefs.h"

namespace wgfuzz {

inline const char* const kStoredKeys[] = {
    "Totalcoin", "coin", "language", "language_type", "usertype4_0", "launch", "banben", "lbanben",
    "hsales", "Contry", "Sound", "Music", "finishnum", "nowL", "Germanfinishnum", "GermanNowL",
    "Frenchfinishnum", "FrenchnowL", "MaxEnglishLevels_5_3", "BeforeExtandMaxEnglishLevels_5_3",
    "Level_English_enable", "pkwordtest4_7", "wordtest4_8", "us_latest_level", "de_latest_level",
    "fr_latest_level", "Complete_AdDisplay_Count", "CompleteLevelCount", "anzhuandate",
    "Thailandfinishnum", "ThailandNowL", "Japanesefinishnum", "JapaneseNowL"};
inline constexpr std::size_t kStoredKeyCount = sizeof kStoredKeys / sizeof kStoredKeys[0];

// Puts the records into `p` (a trailing partial record is ignored).
inline void putStoredRecords(std::string_view bytes, plat::Prefs& p) {
  std::size_t at = 0;
  auto take = [&](void* out, std::size_t n) {
    if (bytes.size() - at < n) return false;
    std::memcpy(out, bytes.data() + at, n);
    at += n;
    return true;
  };
  std::uint8_t keyByte = 0, type = 0;
  while (take(&keyByte, 1) && take(&type, 1)) {
    const std::string key = kStoredKeys[keyByte % kStoredKeyCount];
    if (type % 3 == 0) {
      std::int32_t v;
      if (!take(&v, 4)) break;
      p.SetInt(key, v);
    } else if (type % 3 == 1) {
      float v;
      if (!take(&v, 4)) break;
      p.SetFloat(key, v);
    } else {
      std::uint8_t len = 0;
      if (!take(&len, 1)) break;
      std::string s(len, '\0');
      if (!take(s.data(), len)) break;
      p.SetString(key, s);
    }
  }
}

}  // namespace wgfuzz
