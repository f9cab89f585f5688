// The multiset of letters of a word (a..z or A..Z): answers whether one word can be spelled
// from the letters of another without using a letter twice.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace crossgen {

class LetterBag {
 public:
  LetterBag() { counts_.fill(0); }
  explicit LetterBag(std::string_view word) : LetterBag() {
    for (char ch : word) {
      int i = index(ch);
      if (i >= 0) ++counts_[i];
    }
  }
  // True when every letter of `other` is available here as often as `other` needs it.
  bool contains(const LetterBag& other) const {
    for (int i = 0; i < 26; ++i)
      if (other.counts_[i] > counts_[i]) return false;
    return true;
  }
  // The letters in alphabetical order, upper-case (a canonical key of the multiset).
  std::string key() const {
    std::string out;
    for (int i = 0; i < 26; ++i) out.append(static_cast<std::size_t>(counts_[i]), static_cast<char>('A' + i));
    return out;
  }

 private:
  static int index(char ch) {
    if (ch >= 'a' && ch <= 'z') return ch - 'a';
    if (ch >= 'A' && ch <= 'Z') return ch - 'A';
    return -1;
  }
  std::array<int, 26> counts_;
};

}  // namespace crossgen
