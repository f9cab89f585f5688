// The words that no level or daily crossword may offer, for one language: the project's own
// lists (tools/blocklist/all.txt for every language, tools/blocklist/<code>.txt per language)
// plus outside profanity lists (JSON arrays). A word is blocked when it or one of its stems
// equals an entry, begins with an entry written "entry*", or contains an entry written
// "*entry*". A line "!entry" takes an entry of the outside lists back (an ordinary word that a
// list names for a slang sense, e.g. Portuguese "comer", to eat); own files are read first.
// Entries are lower case; words are given lower case too.
#pragma once
#include <string>
#include <unordered_set>
#include <vector>

#include "tools/blocklist/stemmer.h"

namespace blocklist {

class BlockList {
 public:
  // Reads all.txt and <language>.txt of `folder`; false (with a message) when a file is
  // missing. Lines: an entry, "entry*", "*entry*", blank, or a "#" comment.
  bool loadOwn(const std::string& folder, const std::string& language);
  // One file of the project's own list (the same line forms).
  bool loadFile(const std::string& path);
  // Adds the strings of a JSON array as exact entries; with `asParts`, entries of 5+ letters
  // are also matched inside longer words. False when the file is not a JSON array.
  bool loadJson(const std::string& path, bool asParts);
  void addEntry(const std::string& line);

  // The reason a word is blocked ("" when it is not): the entry it matched.
  std::string match(const std::string& lowerWord, const std::vector<std::string>& stems) const;
  bool blocks(const std::string& lowerWord, const Stemmer& stemmer) const {
    return !match(lowerWord, stemmer.stems(lowerWord)).empty();
  }
  // Every exact entry, sorted (for the list exported to the content tests).
  std::vector<std::string> exactEntries() const;
  std::size_t size() const { return exact_.size() + prefixes_.size() + parts_.size(); }

 private:
  std::string matchOne(const std::string& w) const;

  std::unordered_set<std::string> exact_;
  std::vector<std::string> prefixes_;
  std::vector<std::string> parts_;
  std::unordered_set<std::string> takenBack_;
};

}  // namespace blocklist
