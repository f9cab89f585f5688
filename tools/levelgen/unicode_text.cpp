/*
 * Converts between UTF-8 and UTF-32 by hand and leaves normalisation, case mapping and letter
 * properties to ICU. The functions share no state. Lexicon::keyForm chains them: decode first,
 * then nfc, so that a letter with a combining accent becomes one code point where one exists, and
 * only then the case checks and upper.
 */
#include "tools/levelgen/unicode_text.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace levelgen {

bool UnicodeText::decode(std::string_view s, std::u32string& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte. For É, C3 89, 0xC3 >> 5 is 6, so two bytes, and (3 << 6)
    // | 9 gives U+00C9.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) return false;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
      const auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((n & 0xC0) != 0x80) return false;
      c = (c << 6) | (n & 0x3F);
    }
    out.push_back(c);
    i += static_cast<size_t>(len);
  }
  return true;
}

std::string UnicodeText::encode(std::u32string_view s) {
  std::string o;
  for (char32_t c : s) {
    if (c < 0x80) {
      o += static_cast<char>(c);
    } else if (c < 0x800) {
      o += static_cast<char>(0xC0 | (c >> 6));
      o += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      o += static_cast<char>(0xE0 | (c >> 12));
      o += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      o += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      o += static_cast<char>(0xF0 | (c >> 18));
      o += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      o += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      o += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return o;
}

// Returns the input unchanged when ICU cannot supply the normaliser or normalise the text.
std::u32string UnicodeText::nfc(const std::u32string& s) {
  UErrorCode err = U_ZERO_ERROR;
  const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(err);
  if (U_FAILURE(err)) return s;
  icu::UnicodeString u = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(s.data()),
                                                       static_cast<int32_t>(s.size()));
  icu::UnicodeString r = n->normalize(u, err);
  if (U_FAILURE(err)) return s;
  // ICU strings hold UTF-16, so the size comes from countChar32: a character beyond U+FFFF is two
  // units there but one element here.
  std::u32string out(static_cast<size_t>(r.countChar32()), U'\0');
  err = U_ZERO_ERROR;
  r.toUTF32(reinterpret_cast<UChar32*>(out.data()), static_cast<int32_t>(out.size()), err);
  return out;
}

// These simple mappings turn one code point into exactly one, so ß stays ß and the string
// overloads keep a word's length.
char32_t UnicodeText::upper(char32_t c) { return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c))); }
char32_t UnicodeText::lower(char32_t c) { return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))); }

std::u32string UnicodeText::upper(std::u32string s) {
  for (char32_t& c : s) c = upper(c);
  return s;
}

std::u32string UnicodeText::lower(std::u32string s) {
  for (char32_t& c : s) c = lower(c);
  return s;
}

bool UnicodeText::isLetter(char32_t c) { return u_isalpha(static_cast<UChar32>(c)) != 0; }
bool UnicodeText::isUpperCase(char32_t c) { return u_isupper(static_cast<UChar32>(c)) != 0; }

}  // namespace levelgen
