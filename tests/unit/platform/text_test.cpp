/*
 * Pins down the text helpers: UTF-8 conversion, splitting and joining, collation, case mapping,
 * number parsing and printing, and placeholder formatting. Most tests walk a table of inputs and
 * expected results and print the input on failure, so a new edge case is usually one more row.
 * Inverse pairs are also run against each other: decoding with encoding, split with join, and
 * float printing with parsing. Bad input is expected to give a defined result, such as a
 * replacement character, a false return or an unchanged placeholder.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <thread>

namespace t = plat::text;

namespace {

TEST(TextUtf, DecodesValidAndReplacesInvalidBytes) {
  struct Case { const char* utf8; std::u32string cps; };
  // Bytes that begin a valid sequence but are cut short become one U+FFFD together, so E2 82 gives
  // one. Bytes that cannot belong together are replaced one by one: A0 may not follow ED, so ED A0
  // 80 gives three.
  const Case cases[] = {
      {"", U""},
      {"abc", U"abc"},
      {"\xC3\xA9", U"\u00E9"},                       // é
      {"\xE2\x82\xAC" "x", U"\u20ACx"},              // €x
      {"\xF0\x9F\x98\x80", U"\U0001F600"},           // 4-byte form
      {"\xE0\xB8\x81", U"\u0E01"},                   // Thai ko kai
      {"a\xFF" "b", U"a\uFFFDb"},                    // byte that never starts a sequence
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                 // overlong "/"
      {"\xE2\x82", U"\uFFFD"},                       // cut short at the end
      {"\xE2\x82" "A", U"\uFFFDA"},                  // cut short before an ASCII letter
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},       // encoded surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\x80" "A", U"\uFFFDA"},                      // lone continuation byte
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t::toU32(c.utf8), c.cps) << c.utf8;
    // Length counts code points after decoding, replacements included: the euro sign and "x" are
    // four bytes but count as 2.
    EXPECT_EQ(t::length(c.utf8), c.cps.size()) << c.utf8;
  }
}

TEST(TextUtf, EncodesAndRoundTrips) {
  EXPECT_EQ(t::toUtf8(U'\u00DF'), "\xC3\x9F");
  EXPECT_EQ(t::toUtf8(U'\U0001F600'), "\xF0\x9F\x98\x80");
  // The casts are needed because C++ does not accept a surrogate or an out-of-range value as a
  // character literal. Both encode as EF BF BD, which is U+FFFD.
  EXPECT_EQ(t::toUtf8(static_cast<char32_t>(0xD800)), "\xEF\xBF\xBD");    // surrogate
  EXPECT_EQ(t::toUtf8(static_cast<char32_t>(0x110000)), "\xEF\xBF\xBD");  // out of range
  const std::string mixed = "Gr\xC3\xBC\xC3\x9F" "e \xE0\xB8\x81 \xD0\xAF \xF0\x9F\x98\x80";
  EXPECT_EQ(t::toUtf8(t::toU32(mixed)), mixed);
  // 19 bytes hold 11 code points: five letters, a space, the Thai letter, a space, the Cyrillic
  // letter, a space and the emoji.
  EXPECT_EQ(t::length(mixed), 11u);
}

TEST(TextSplit, SplitsAtEverySeparator) {
  struct Case { const char* text; const char* seps; std::vector<std::string> parts; };
  // A text with n separators gives n + 1 parts, empty ones included, so three dashes in
  // "ABC-CAB;ABC--" give four. The empty text is the exception and gives no parts, not one empty
  // part.
  const Case cases[] = {
      {"", "-", {}},
      {"a", "-", {"a"}},
      {"ETSAR-ARE;EAT", "-", {"ETSAR", "ARE;EAT"}},
      {"a--b", "-", {"a", "", "b"}},
      {"-", "-", {"", ""}},
      {"ABC-CAB;ABC--", "-", {"ABC", "CAB;ABC", "", ""}},
      {"a,b;c", ",;", {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    // A single separator goes through the char overload as well, and both must agree. In the
    // string form each character separates on its own; ",;" is not a two-character separator.
    if (std::strlen(c.seps) == 1) {
      EXPECT_EQ(t::split(c.text, c.seps[0]), c.parts) << c.text;
    }
    EXPECT_EQ(t::split(c.text, std::string_view(c.seps)), c.parts) << c.text;
  }
}

TEST(TextSplit, LinesAcceptAllLineEndsAndDropEmptyLines) {
  using V = std::vector<std::string>;
  // CR, LF and CRLF are mixed here. The run after D-4 would form several empty lines, and all of
  // them are dropped.
  EXPECT_EQ(t::lines("A-1\rB-2\nC-3\r\nD-4\n\r\n\rE-5"), (V{"A-1", "B-2", "C-3", "D-4", "E-5"}));
  EXPECT_EQ(t::lines(""), V{});
  EXPECT_EQ(t::lines("\r\n\n\r"), V{});
  EXPECT_EQ(t::lines("one"), V{"one"});
  EXPECT_EQ(t::lines("one\n"), V{"one"});
  EXPECT_EQ(t::lines(" \n"), V{" "});  // only truly empty lines go
}

TEST(TextSplit, JoinIsTheInverseOfSplit) {
  // The lone ";" is the telling case: it splits into two empty parts, and joining those must give
  // the one separator back.
  for (const char* s : {"a;b;c", "a;;b", ";", "x"}) {
    EXPECT_EQ(t::join(t::split(s, ';'), ";"), s);
  }
  EXPECT_EQ(t::join({}, ";"), "");
  EXPECT_EQ(t::join({"a", "b"}, ", "), "a, b");
}

TEST(TextCollation, RootCollatorOrder) {
  struct Case { const char* a; const char* b; int sign; };
  const Case cases[] = {
      {"a", "B", -1},                   // letters before case: bytes would say 'B' < 'a'
      {"a", "A", -1},                   // tertiary: lower case first
      {"EAT", "EAT", 0},
      {"ARE", "EAT", -1},
      {"SEA", "TEA", -1},
      {"\xC3\xA9", "f", -1},            // é sorts with e, not after z
      {"\xC3\xA4", "z", -1},            // ä
      {"e", "\xC3\xA9", -1},            // accent is a secondary difference
      {"ab", "a", 1},
  };
  for (const auto& c : cases) {
    const int r = t::compare(c.a, c.b);
    // Only the sign of the result is promised, so it is reduced to -1, 0 or 1 before comparing.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    // Swapping the arguments must flip the sign; a sort that uses compare depends on this.
    const int back = t::compare(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
  }
}

TEST(TextCollation, IgnoreCaseKeepsAccents) {
  struct Case { const char* a; const char* b; bool equal; };
  const Case cases[] = {
      {"seAT", "SEAT", true},
      {"cAt", "CAT", true},
      {"R\xC3\xBC" "be", "R\xC3\x9C" "BE", true},    // Rübe / RÜBE
      {"\xD1\x8F", "\xD0\xAF", true},               // я / Я
      {"e", "\xC3\xA9", false},                     // e / é
      {"CAT", "ACT", false},
      {"CAT", "CATS", false},
  };
  // The pairs outside ASCII would fail with a bytewise lower-casing, while e and é must stay
  // different although the collator treats their difference as weaker than one between letters.
  for (const auto& c : cases) EXPECT_EQ(t::equalsIgnoreCase(c.a, c.b), c.equal) << c.a << " " << c.b;
}

TEST(TextCollation, WorksOnOtherThreads) {
  int result = 0;
  // The result is read only after join, which makes the thread's write visible without a lock. The
  // starting 0 would fail the check, so the comparison must really have run there.
  std::thread th([&] { result = t::compare("a", "B"); });
  th.join();
  EXPECT_LT(result, 0);
}

TEST(TextCase, SimplePerCodePointMapping) {
  struct Case { char32_t c; char32_t lower; char32_t upper; };
  // One code point maps to exactly one, so results that need two letters are not produced: ß does
  // not become SS, and İ becomes a plain i without a combining dot.
  const Case cases[] = {
      {U'A', U'a', U'A'},
      {U'z', U'z', U'Z'},
      {U'\u00C4', U'\u00E4', U'\u00C4'},   // Ä
      {U'\u00DF', U'\u00DF', U'\u00DF'},   // ß stays one letter
      {U'\u0130', U'i', U'\u0130'},        // İ
      {U'\u042F', U'\u044F', U'\u042F'},   // Я
      {U'\u03A3', U'\u03C3', U'\u03A3'},   // Σ
      {U'\u0E01', U'\u0E01', U'\u0E01'},   // Thai has no case
      {U'1', U'1', U'1'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t::toLower(c.c), c.lower) << static_cast<unsigned>(c.c);
    EXPECT_EQ(t::toUpper(c.c), c.upper) << static_cast<unsigned>(c.c);
  }
  // Whole strings follow the same mapping letter by letter, so the ß stays in the upper-case form.
  EXPECT_EQ(t::toUpper("stra\xC3\x9F" "e"), "STRA\xC3\x9F" "E");
  EXPECT_EQ(t::toLower("R\xC3\x9C" "BE"), "r\xC3\xBC" "be");
  EXPECT_EQ(t::toLower("seAT"), "seat");
  EXPECT_EQ(t::toUpper("a\xFF"), "A\xEF\xBF\xBD");  // bad byte becomes U+FFFD
}

TEST(TextNumbers, ParseInt) {
  struct Case { const char* s; bool ok; int v; };
  // Spaces around the number and one sign are accepted; anything left over fails, and so does a
  // value one past INT_MAX instead of being clamped. The smallest int is written as a subtraction
  // because 2147483648 does not fit an int literal.
  const Case cases[] = {
      {"12", true, 12},          {"-7", true, -7},       {"+5", true, 5},
      {" 42 ", true, 42},        {"0", true, 0},         {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},  {"", false, 0},         {" ", false, 0},
      {"abc", false, 0},         {"12a", false, 0},      {"1.5", false, 0},
      {"+-1", false, 0},         {"++1", false, 0},      {"1 2", false, 0},
  };
  for (const auto& c : cases) {
    // 99 is no expected value in the table, so it shows that a failed parse leaves the output
    // untouched.
    int v = 99;
    EXPECT_EQ(t::parseInt(c.s, v), c.ok) << "'" << c.s << "'";
    EXPECT_EQ(v, c.ok ? c.v : 99) << "'" << c.s << "'";
  }
}

TEST(TextNumbers, ParseFloat) {
  struct Case { const char* s; bool ok; float v; };
  // The decimal mark is a point whatever the locale writes, "inf" and "nan" are refused, and 1e39
  // fails because the largest float is about 3.4e38.
  const Case cases[] = {
      {"1.5", true, 1.5f},   {"-0.25", true, -0.25f}, {"1e3", true, 1000.f},
      {" 2.5 ", true, 2.5f}, {"7", true, 7.f},        {"+3.5", true, 3.5f},
      {"1,5", false, 0},     {"abc", false, 0},       {"", false, 0},
      {"inf", false, 0},     {"nan", false, 0},       {"1e39", false, 0},
      {"1.5x", false, 0},
  };
  for (const auto& c : cases) {
    float v = 99.f;
    EXPECT_EQ(t::parseFloat(c.s, v), c.ok) << "'" << c.s << "'";
    EXPECT_EQ(v, c.ok ? c.v : 99.f) << "'" << c.s << "'";
  }
}

TEST(TextNumbers, FromFloatIsShortestAndRoundTrips) {
  struct Case { float v; const char* s; };
  // One third needs eight digits to come back as the same float, while 0.1f needs one. Negative
  // zero prints as "0", so its sign is lost on purpose of the format.
  const Case cases[] = {{7.f, "7"},        {0.1f, "0.1"},   {-2.5f, "-2.5"},
                        {0.f, "0"},        {-0.f, "0"},     {1.f / 3.f, "0.33333334"},
                        {1e20f, "1e+20"},  {5.05f, "5.05"}};
  for (const auto& c : cases) EXPECT_EQ(t::fromFloat(c.v), c.s);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> dist(-1e6f, 1e6f);
  for (int i = 0; i < 1000; ++i) {
    const float x = dist(rng);
    float back = 0;
    // A failed parse ends the test here, as comparing the untouched 0 afterwards would only add a
    // misleading failure.
    ASSERT_TRUE(t::parseFloat(t::fromFloat(x), back)) << t::fromFloat(x);
    EXPECT_EQ(back, x);
  }
}

TEST(TextFormat, CompositePlaceholders) {
  struct Case { const char* fmt; std::vector<std::string> args; const char* out; };
  // Zeros after the colon set a minimum number of digits, not counting the sign: -5 with three
  // gives -005, and 123 with two stays whole. A number after a comma is a minimum width,
  // right-aligned when positive and left-aligned when negative. A placeholder that is malformed or
  // has no argument is copied as written, including the 20-digit index, which would overflow a
  // 64-bit integer.
  const Case cases[] = {
      {"{0} of {1}", {"3", "10"}, "3 of 10"},
      {"{1}{0}", {"a", "b"}, "ba"},
      {"{0}{0}", {"x"}, "xx"},
      {"{0:00}", {"5"}, "05"},
      {"{0:00}", {"123"}, "123"},
      {"{0:000}", {"-5"}, "-005"},
      {"{0:00}", {"7.5"}, "08"},                  // rounds like a numeric format
      {"{0:00}", {"abc"}, "abc"},                  // not a number: as it is
      {"{0:00}:{1:00}", {"9", "3"}, "09:03"},
      {"{0,3}|", {"a"}, "  a|"},
      {"{0,-3}|", {"a"}, "a  |"},
      {"{2}", {"a", "b"}, "{2}"},                  // missing argument stays
      {"{0}", {}, "{0}"},
      {"{x}", {"a"}, "{x}"},
      {"{-1}", {"a"}, "{-1}"},
      {"{ 0}", {"a"}, "{ 0}"},
      {"{0,}", {"a"}, "{0,}"},
      {"{0", {"a"}, "{0"},
      {"{", {}, "{"},
      {"}", {}, "}"},
      {"{{0}}", {"a"}, "{0}"},
      {"100%s %n %d", {"a"}, "100%s %n %d"},       // never a printf format
      {"{99999999999999999999}", {"a"}, "{99999999999999999999}"},
      {"caf\xC3\xA9 {0}", {"\xE2\x82\xAC"}, "caf\xC3\xA9 \xE2\x82\xAC"},
  };
  for (const auto& c : cases) EXPECT_EQ(t::formatv(c.fmt, c.args), c.out) << c.fmt;
}

TEST(TextFormat, TypedArguments) {
  // Arguments of different types become text first, and floating-point values take their short
  // form: 2.5f gives "2.5" and the double 7.0 gives "7".
  EXPECT_EQ(t::format("{0}/{1} {2}", 3, 2.5f, std::string("x")), "3/2.5 x");
  EXPECT_EQ(t::format("{0:00}", 4), "04");
  EXPECT_EQ(t::format("{0}", 7.0), "7");
  // The doubled backslash is a single one in the string; it is ordinary text to the formatter and
  // does not escape what follows.
  EXPECT_EQ(t::format("{0}{1}", "theme\\Theme_", "blue"), "theme\\Theme_blue");
}

}  // namespace
