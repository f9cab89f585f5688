// Code-point helpers of the level generator: UTF-8 decoding and encoding, NFC and the simple
// per-code-point case mapping the game itself uses for keys and special words.
#pragma once
#include <string>
#include <string_view>

namespace levelgen {

class UnicodeText {
 public:
  // False (and `out` unspecified) for invalid UTF-8.
  static bool decode(std::string_view utf8, std::u32string& out);
  static std::string encode(std::u32string_view s);
  static std::u32string nfc(const std::u32string& s);
  static char32_t upper(char32_t c);
  static char32_t lower(char32_t c);
  static std::u32string upper(std::u32string s);
  static std::u32string lower(std::u32string s);
  static bool isLetter(char32_t c);
  static bool isUpperCase(char32_t c);
};

}  // namespace levelgen
