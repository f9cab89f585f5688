/*
 * Turns one level line into the letters, words and keys of a board and checks whether that board
 * can be played. parse() cuts the line, hands the words to sortWords() and filters the letters
 * through wheelLettersOf(); problemOf() runs the same parse and then tries to spell each word from
 * the resulting keys. Nothing is kept between calls, so the functions work from their arguments
 * alone.
 */
#include "core/level_line.h"

#include <algorithm>

#include "platform/text.h"

namespace game {

LevelLine LevelLine::parse(std::string_view line) {
  LevelLine out;
  auto fields = plat::text::split(line, '-');
  if (!fields.empty()) out.letters = fields[0];
  std::string wordsField = fields.size() > 1 ? fields[1] : std::string{};
  for (auto& w : plat::text::split(wordsField, ';'))
    if (!w.empty()) out.words.push_back(w);
  sortWords(out.words);
  out.wheelLetters = wheelLettersOf(out.letters, wordsField);
  return out;
}

void LevelLine::sortWords(std::vector<std::string>& words) {
  std::vector<std::size_t> len;
  for (auto& w : words) len.push_back(plat::text::length(w));
  for (std::size_t pass = 0; pass + 1 < words.size(); ++pass) {
    // Each pass carries the longest, highest-comparing word left to the right end, so the next
    // pass can stop one pair earlier. len moves with words, since it is measured only once.
    for (std::size_t i = 0; i + 1 < words.size() - pass; ++i) {
      bool swap = len[i + 1] < len[i] ||
                  (len[i + 1] == len[i] && plat::text::compare(words[i + 1], words[i]) < 0);
      if (swap) {
        std::swap(words[i], words[i + 1]);
        std::swap(len[i], len[i + 1]);
      }
    }
  }
}

std::vector<std::string> LevelLine::wheelLettersOf(std::string_view letters, std::string_view wordsField) {
  std::u32string used = plat::text::toU32(wordsField);
  std::vector<std::string> out;
  for (char32_t c : plat::text::toU32(letters))
    if (used.find(c) != std::u32string::npos) out.push_back(plat::text::toUtf8(c));
  return out;
}

std::string LevelLine::problemOf(std::string_view line) {
  if (plat::text::toU32(line).find(U'\uFFFD') != std::u32string::npos) return "the line is not readable UTF-8 text";
  const LevelLine level = parse(line);
  if (level.letters.empty()) return "the line has no letters";
  if (level.words.empty()) return "the line has no words";
  if (level.wheelLetters.size() > kMaxWheelLetters)
    return std::to_string(level.wheelLetters.size()) + " letters, more than the " + std::to_string(kMaxWheelLetters) +
           " the wheel holds";
  for (const auto& word : level.words) {
    // A fresh copy per word, because keys are struck off as they are used: with keys A and T, "AT"
    // passes but "TAT" fails at its second T.
    std::vector<std::string> keys = level.wheelLetters;
    for (char32_t c : plat::text::toU32(word)) {
      auto key = std::find(keys.begin(), keys.end(), plat::text::toUtf8(c));
      if (key == keys.end()) return "the word '" + word + "' cannot be spelled from the letters '" + level.letters + "'";
      keys.erase(key);
    }
  }
  return {};
}

std::string LevelLine::lettersOf(std::string_view line) {
  auto dash = line.find('-');
  return std::string(line.substr(0, dash));
}

}  // namespace game
