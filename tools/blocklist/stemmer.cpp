/*
 * Finds base forms of a word and tells whether a dictionary knows it. The constructor settles the
 * mode for good: with Hunspell, words are converted to the dictionary's encoding, asked in two
 * spellings and converted back. Without it, only Finnish gets suffix stripping, other languages
 * get no stems, and accepts lets every word through.
 */
#include "tools/blocklist/stemmer.h"

#include <hunspell.hxx>
#include <iconv.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace blocklist {

namespace {
// An empty result stands for failure, so callers test for empty before using the text. Note that
// iconv_open takes the target encoding first.
std::string convert(const std::string& in, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  // A 10-byte word gets a 48-byte buffer; iconv counts dstLeft down as it writes, and the resize
  // below cuts off the unused tail.
  std::string out(in.size() * 4 + 8, '\0');
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1)) return {};  // not representable in the dictionary
  out.resize(out.size() - dstLeft);
  return out;
}

// Finnish case and number endings, longest first; a stem keeps at least 3 letters.
const char* const kFinnishEndings[] = {"issa", "issä", "ista", "istä", "illa", "illä", "ilta",
                                       "iltä", "ille", "iksi", "ssa", "ssä", "sta", "stä", "lla",
                                       "llä", "lta", "ltä", "lle", "ksi", "ien", "jen", "ina",
                                       "inä", "ja", "jä", "in", "na", "nä", "an", "en", "ia",
                                       "iä", "t", "n", "a", "ä", "i"};
}  // namespace

std::string lowerUtf8(const std::string& s) {
  std::string out;
  icu::UnicodeString::fromUTF8(s).toLower(icu::Locale::getRoot()).toUTF8String(out);
  return out;
}

std::string capitalisedUtf8(const std::string& s) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(s);
  if (u.isEmpty()) return s;
  // Steps over one whole code point, which may be two UTF-16 units, so a surrogate pair is not
  // split. The rest is cut from u, so a head that grows, such as "ß" to "SS", does no harm.
  const int32_t firstLen = u.moveIndex32(0, 1);
  icu::UnicodeString head = u.tempSubString(0, firstLen);
  head.toUpper(icu::Locale::getRoot());
  std::string out;
  (head + u.tempSubString(firstLen)).toUTF8String(out);
  return out;
}

Stemmer::Stemmer(const std::string& hunspellBase, const std::string& language) : language_(language) {
  if (hunspellBase.empty()) return;
  const std::string aff = hunspellBase + ".aff", dic = hunspellBase + ".dic";
  // Returning here leaves speller_ null, which is what sends stems and accepts down their
  // no-dictionary branches.
  if (!std::ifstream(aff) || !std::ifstream(dic)) {
    std::fprintf(stderr, "blocklist: no hunspell dictionary %s; own suffix rules only\n", dic.c_str());
    return;
  }
  speller_ = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
  encoding_ = speller_->get_dict_encoding();
  std::transform(encoding_.begin(), encoding_.end(), encoding_.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // An empty encoding_ makes both conversion helpers pass text through unchanged.
  if (encoding_ == "UTF-8" || encoding_ == "UTF8") encoding_.clear();
  if (encoding_ == "ISO8859-1") encoding_ = "ISO-8859-1";
  if (encoding_ == "ISO8859-2") encoding_ = "ISO-8859-2";
}

// Defined here because unique_ptr needs the complete Hunspell type to delete it, and the header
// only forward-declares it.
Stemmer::~Stemmer() = default;

std::string Stemmer::toDictionary(const std::string& utf8) const {
  return encoding_.empty() ? utf8 : convert(utf8, "UTF-8", encoding_.c_str());
}

std::string Stemmer::fromDictionary(const std::string& bytes) const {
  return encoding_.empty() ? bytes : convert(bytes, encoding_.c_str(), "UTF-8");
}

std::vector<std::string> Stemmer::stems(const std::string& word) const {
  std::vector<std::string> out;
  // Drops failed conversions, the word itself and repeats, keeping the order in which stems were
  // found.
  auto add = [&](const std::string& s) {
    if (s.empty() || s == word) return;
    if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
  };
  if (speller_) {
    for (const std::string& form : {word, capitalisedUtf8(word)}) {
      const std::string enc = toDictionary(form);
      if (enc.empty()) continue;
      // Lower-casing comes before add, so a stem "Haus" found for "haus" is recognised as the word
      // itself and left out.
      for (const auto& s : speller_->stem(enc)) add(lowerUtf8(fromDictionary(s)));
    }
    return out;
  }
  if (language_ == "fi") {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(word);
    for (const char* ending : kFinnishEndings) {
      const icu::UnicodeString e = icu::UnicodeString::fromUTF8(ending);
      // No break after a hit: each fitting ending adds a stem. "talossa" gives "talo" (without
      // "ssa") and then "taloss" (without "a").
      if (u.length() - e.length() >= 3 && u.endsWith(e)) {
        std::string s;
        u.tempSubString(0, u.length() - e.length()).toUTF8String(s);
        add(s);
      }
    }
  }
  return out;
}

bool Stemmer::accepts(const std::string& word, bool capitalisedToo) const {
  if (!speller_) return true;
  for (const std::string& form : {word, capitalisedToo ? capitalisedUtf8(word) : word}) {
    const std::string enc = toDictionary(form);
    if (!enc.empty() && speller_->spell(enc)) return true;
  }
  return false;
}

}  // namespace blocklist
