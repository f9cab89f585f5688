// The letters the key packs hold: Latin capitals with the accented letters of the European
// languages, Cyrillic capitals (without the ten that reuse Latin images), Thai consonants,
// vowels and marks under their "Key_thNN" names, and Japanese kana.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace spritegen {

std::string utf8(char32_t c);
// Decodes UTF-8 (invalid bytes are skipped).
std::vector<char32_t> decodeUtf8(const std::string& s);

// Latin letters of the "key" pack (A-Z first, then the accented capitals and ß).
std::vector<char32_t> latinLetters();
// Cyrillic capitals of the "key" pack: А-Я and Ё without А Т О Н Е С В Р Х М.
std::vector<char32_t> cyrillicLetters();
// The Cyrillic letters whose image is the Latin look-alike, with that Latin letter.
std::vector<std::pair<char32_t, char32_t>> russianLookAlikes();
// Thai image names in order, Key_th00..Key_th72, with their character.
std::vector<std::pair<std::string, char32_t>> thaiKeyNames();
// True for the Thai vowels and tone marks that sit above or below a consonant.
bool isThaiCombining(char32_t c);
// Hiragana, katakana (small forms included) and the long-vowel mark.
std::vector<char32_t> kanaLetters();

}  // namespace spritegen
