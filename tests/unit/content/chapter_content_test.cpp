// Checks the committed chapter files of all 17 languages: one page name per page of the level
// map and one pack name per pack, distinct, without "," or stray blanks, UTF-8 without BOM.
#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include <set>
#include <string>
#include <vector>

#include "engine/resources.h"

namespace {

// Loads each language's chapter file through the resource store and holds its bytes and names
// against a table of pack counts. The text is cut into non-empty lines: the first lists the page
// names, and all later lines together list the pack names, both separated by commas. The byte
// checks run before the cutting, which works on single bytes; that is sound in UTF-8, where no
// multi-byte character contains a comma or a line break byte.
struct ChapterCase {
  const char* name;
  const char* path;  // resource path as the game names it
  int packs;
};

void PrintTo(const ChapterCase& c, std::ostream* os) { *os << c.path; }

const ChapterCase kChapters[] = {
    {"en", "English\\English_chapter", 99}, {"de", "German\\de_chapters", 64},
    {"fr", "French\\fr_chapters", 56},      {"it", "Italy\\it_chapters", 48},
    {"es", "Spain\\es_chapters", 46},       {"nl", "Holland\\nl_chapters", 48},
    {"da", "Denmark\\dk_chapters", 48},     {"pt", "Portuguesa\\po_chapters", 48},
    {"pl", "Polish\\pol_chapters", 44},     {"se", "Svenska\\se_chapters", 46},
    {"hu", "Hungary\\hu_chapters", 48},     {"cs", "Czech\\cs_chapters", 48},
    {"no", "Norge\\no_chapters", 46},       {"fi", "Finland\\fi_chapters", 46},
    {"jp", "Japanese\\jp_chapters", 59},    {"ru", "Russian\\ru_chapters", 31},
    {"th", "Thailand\\th_chapters", 36},
};

std::vector<std::string> splitNames(const std::string& line) {
  // Starts with one empty field, so a leading, trailing or doubled comma yields an empty name,
  // which the test then rejects.
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == ',') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

class ChapterContent : public ::testing::TestWithParam<ChapterCase> {};

TEST_P(ChapterContent, NamesEveryPageAndPackOnce) {
  const ChapterCase& c = GetParam();
  eng::ResourceStore store(WG_SOURCE_RESOURCES);
  const auto bytes = store.readBytes(c.path);
  ASSERT_TRUE(bytes) << c.path << " missing";
  ASSERT_FALSE(bytes->rfind("\xEF\xBB\xBF", 0) == 0) << "byte-order mark";
  std::string invalid;
  // Ill-formed sequences turn into U+FFFD on the way to UTF-16, so only well-formed UTF-8 comes
  // back byte for byte.
  icu::UnicodeString::fromUTF8(*bytes).toUTF8String(invalid);
  EXPECT_EQ(invalid, *bytes) << "not valid UTF-8";

  std::vector<std::string> lines;
  std::string cur;
  for (char ch : *bytes) {
    if (ch == '\n' || ch == '\r') {
      if (!cur.empty()) lines.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  ASSERT_GE(lines.size(), 2u);
  const std::vector<std::string> pages = splitNames(lines[0]);
  std::vector<std::string> packs;
  for (size_t i = 1; i < lines.size(); ++i)
    for (auto& n : splitNames(lines[i])) packs.push_back(n);

  // Page 0 shows packs 0 and 1, every later page four more.
  const int expectedPages = 1 + (c.packs - 2 + 3) / 4;
  // Adding 3 rounds a partly filled last page up: 48 packs give 1 + 49 / 4 = 13 pages, 99 packs
  // give 1 + 100 / 4 = 26.
  EXPECT_EQ(static_cast<int>(pages.size()), expectedPages);
  EXPECT_EQ(static_cast<int>(packs.size()), c.packs);
  // One set serves both lists, so a pack may not carry the name of a page either.
  std::set<std::string> seen;
  const std::vector<std::string>* lists[] = {&pages, &packs};
  for (const auto* list : lists)
    for (const auto& n : *list) {
      EXPECT_FALSE(n.empty());
      EXPECT_TRUE(n.front() != ' ' && n.back() != ' ') << "'" << n << "'";
      EXPECT_TRUE(seen.insert(n).second) << n << " named twice";
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, ChapterContent, ::testing::ValuesIn(kChapters),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
