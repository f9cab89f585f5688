// Readers for the word-list formats the generator takes in: plain lists (one word a line,
// hunspell ".dic" flags cut off), JSON arrays of strings in frequency order, the SUBTLEX
// frequency table and the Japanese reading table made by fetch.sh.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace levelgen {

class WordLists {
 public:
  // Words of a plain list, in file order; text after "/" or a TAB is dropped. Lines that are
  // not valid UTF-8 are skipped. A missing file gives an empty list (and a message on stderr).
  // With `onlyFlagged`, only hunspell entries that carry affix flags ("word/FLAGS") count.
  static std::vector<std::string> readPlain(const std::string& path, bool onlyFlagged = false);
  // Strings of a JSON array, in array order.
  static std::vector<std::string> readJsonArray(const std::string& path);
  // SUBTLEX entries ([{"word":..,"count":..}]) sorted by count, highest first.
  static std::vector<std::string> readSubtlex(const std::string& path);
  // "reading<TAB>cost<TAB>written form<TAB>word class" lines.
  struct KanaRow {
    std::string reading;
    int cost = 0;
    std::string written;
    std::string wordClass;
  };
  static std::vector<KanaRow> readKanaTable(const std::string& path);
};

}  // namespace levelgen
