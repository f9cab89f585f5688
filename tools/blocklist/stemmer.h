// The stems of a word in one language: hunspell's stems where a Debian hunspell dictionary
// exists, otherwise a few suffix rules of our own (Finnish case endings); Japanese and Thai
// words are their own stems. Also answers whether hunspell accepts a word in its own right.
#pragma once
#include <memory>
#include <string>
#include <vector>

class Hunspell;

namespace blocklist {

class Stemmer {
 public:
  // `hunspellBase` is e.g. "/usr/share/hunspell/de_DE" (".aff"/".dic" added) or "" for none;
  // `language` picks the own suffix rules when there is no dictionary.
  Stemmer(const std::string& hunspellBase, const std::string& language);
  ~Stemmer();
  Stemmer(const Stemmer&) = delete;
  Stemmer& operator=(const Stemmer&) = delete;

  bool hasDictionary() const { return speller_ != nullptr; }
  // Lower-case stems of a lower-case UTF-8 word (the word itself not included). Capitalised
  // spellings are tried too, so German nouns find their stems.
  std::vector<std::string> stems(const std::string& lowerUtf8) const;
  // True when the dictionary accepts the lower-case word (or, with `capitalisedToo`, its
  // capitalised spelling: German nouns); true without a dictionary.
  bool accepts(const std::string& lowerUtf8, bool capitalisedToo) const;

 private:
  std::string toDictionary(const std::string& utf8) const;
  std::string fromDictionary(const std::string& bytes) const;

  std::unique_ptr<Hunspell> speller_;
  std::string encoding_;  // the dictionary's encoding, "" for UTF-8
  std::string language_;
};

// Lower and title case of a UTF-8 word (ICU's root rules).
std::string lowerUtf8(const std::string& s);
std::string capitalisedUtf8(const std::string& s);

}  // namespace blocklist
