/*
 * Converts between code points and UTF-8 and builds the letter lists for Latin, Cyrillic, Thai and
 * kana. The lists come mainly from code point ranges, with hand-written entries where the order or
 * the selection departs from Unicode. cyrillicLetters filters its range through russianLookAlikes,
 * so a change to that table also changes which letters the list holds.
 */
#include "tools/spritegen/charsets.h"

#include <cstdio>

namespace spritegen {

std::string utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    // Two bytes carry 5 + 6 bits: U+00E9 gives C3 A9.
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

std::vector<char32_t> decodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The leading bits give the length; 0 marks a stray continuation byte or an invalid lead.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
      ++i;
      continue;
    }
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((n & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (n & 0x3F);
    }
    // After a bad continuation byte only the lead is dropped, so C3 41 still yields 'A'.
    i += ok ? static_cast<size_t>(len) : 1;
    if (ok) out.push_back(c);
  }
  return out;
}

std::vector<char32_t> latinLetters() {
  std::vector<char32_t> v;
  for (char32_t c = U'A'; c <= U'Z'; ++c) v.push_back(c);
  // German, French, Italian, Spanish, Dutch, Danish, Norwegian, Portuguese, Polish, Swedish,
  // Hungarian, Czech and Finnish letters beyond A-Z (capitals; ß has no capital in the data).
  const std::u32string extra =
      U"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÑÒÓÔÕÖØÙÚÛÜÝŸ"
      U"ĄĆČĎĘĚŁŃŇŐŒŘŚŠŤŮŰŹŻŽß";
  for (char32_t c : extra) v.push_back(c);
  return v;
}

std::vector<std::pair<char32_t, char32_t>> russianLookAlikes() {
  return {{U'А', U'A'}, {U'Т', U'T'}, {U'О', U'O'}, {U'Н', U'H'}, {U'Е', U'E'},
          {U'С', U'C'}, {U'В', U'B'}, {U'Р', U'P'}, {U'Х', U'X'}, {U'М', U'M'}};
}

std::vector<char32_t> cyrillicLetters() {
  std::vector<char32_t> v;
  auto lookAlike = [](char32_t c) {
    for (auto [cy, la] : russianLookAlikes())
      if (cy == c) return true;
    return false;
  };
  // The range has 32 letters; without the 10 look-alikes 22 remain, and Ё, which lies outside it,
  // makes 23.
  for (char32_t c = 0x0410; c <= 0x042F; ++c)
    if (!lookAlike(c)) v.push_back(c);
  v.push_back(0x0401);  // Ё
  return v;
}

std::vector<std::pair<std::string, char32_t>> thaiKeyNames() {
  // The index in this list becomes the number in the name, so inserting or moving an entry renames
  // others. The ranges run downwards: index 3 is U+0E3A and index 60 is U+0E01.
  std::vector<char32_t> order{0x0E4E, 0x0E46, 0x0E45};
  for (char32_t c = 0x0E3A; c >= 0x0E01; --c) order.push_back(c);   // Key_th03..Key_th60
  for (char32_t c = 0x0E44; c >= 0x0E40; --c) order.push_back(c);   // Key_th61..Key_th65
  order.push_back(0x0E4D);                                           // Key_th66
  for (char32_t c = 0x0E4B; c >= 0x0E47; --c) order.push_back(c);   // Key_th67..Key_th71
  order.push_back(0x0E4C);                                           // Key_th72
  std::vector<std::pair<std::string, char32_t>> out;
  for (size_t i = 0; i < order.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Key_th%02zu", i);
    out.emplace_back(name, order[i]);
  }
  return out;
}

bool isThaiCombining(char32_t c) {
  // U+0E32 and U+0E33 fall in the gap because they take up width of their own.
  return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
}

std::vector<char32_t> kanaLetters() {
  std::vector<char32_t> v;
  // 86 hiragana, 90 katakana and the long-vowel mark make 177 entries.
  for (char32_t c = 0x3041; c <= 0x3096; ++c) v.push_back(c);  // ぁ..ゖ
  for (char32_t c = 0x30A1; c <= 0x30FA; ++c) v.push_back(c);  // ァ..ヺ
  v.push_back(0x30FC);                                          // ー
  return v;
}

}  // namespace spritegen
