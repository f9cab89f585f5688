/*
 * Checks plat::ZipArchive from two sides: reading prepared fixture archives, and writing archives
 * to the temporary directory and reading them back. The reader works on bytes in memory, so a test
 * first loads the file into a string and then passes it on with a password. The tests hold the
 * reader to one contract: success gives the text of the last entry that has both a name and data,
 * while failure gives an empty text and a reason. Several tests put old text in the output first,
 * so that a reader which merely leaves it alone is caught.
 */
#include "platform/zip_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

// Binary mode keeps line ends and zero bytes as stored. A file that cannot be opened gives an
// empty string, so callers check for that before they trust a result.
std::string readFixture(const std::string& rel) {
  std::ifstream in(std::string(WG_TEST_FIXTURES) + "/" + rel, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The process id in the name keeps test processes that run at the same time from writing over each
// other's files. The caller removes the file when it is done.
std::string tempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("wg_zip_" + std::to_string(::getpid()) + "_" + name))
      .string();
}

const std::string& pw() { return plat::ZipArchive::buildPassword(); }

struct FixtureCase {
  const char* file;
  bool ok;
  const char* text;  // expected result when ok
};

class ZipArchiveFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(ZipArchiveFixture, ReadsLastNonEmptyEntryOrFails) {
  const FixtureCase& c = GetParam();
  const std::string bytes = readFixture(c.file);
  ASSERT_FALSE(bytes.empty()) << "fixture missing: " << c.file;
  std::string out = "stale";
  std::string error;
  const bool ok = plat::ZipArchive::readLastEntryText(bytes, pw(), out, &error);
  EXPECT_EQ(ok, c.ok) << error;
  if (c.ok) {
    EXPECT_EQ(out, c.text);
    EXPECT_TRUE(error.empty()) << error;
  } else {
    EXPECT_EQ(out, "");
    EXPECT_FALSE(error.empty());
    // The reason may end up in a log, so it must not contain the password that was tried.
    EXPECT_EQ(error.find(pw()), std::string::npos) << error;
  }
}

// The line-end case expects CR, LF and CRLF back unchanged, so the reader must not normalise them.
// In the German text the literals are split after \x9C because a hex escape takes every hex digit
// that follows, and the B and E of the next letters would be read as part of it.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, ZipArchiveFixture,
    ::testing::Values(
        FixtureCase{"res/English/en_levelword.bytes", true,
                    "ETSAR-ARE;EAT;SEA;TEA;RATE;SEAT\nTAC-CAT;ACT\nABCX-CAB;ABC\nDGO-DOG;GOD\n"
                    "NPAE-PEN;NAP;APE;NAPE;PANE\nRTSA-ART;RAT;TAR;STAR;ARTS\n"},
        FixtureCase{"res/Level/de_wordlevels.bytes", true,
                    "NEIS-EIN;SIE;SEIN-SEIN-NIE\nABC-CAB;ABC--\nNEIS-SEIN;EIN-sEIN-SIE\n"
                    "REB\xC3\x9C-\xC3\x9C" "BER;R\xC3\x9C" "BE-R\xC3\xBC" "be-\n"},
        FixtureCase{"archive/two_entries.bytes", true, "second entry\n"},
        FixtureCase{"archive/empty_name.bytes", true, "kept text\n"},
        FixtureCase{"archive/empty_last_entry.bytes", true, "kept text\n"},
        FixtureCase{"archive/mixed_line_ends.bytes", true, "A-1\rB-2\nC-3\r\nD-4\n\r\n\rE-5"},
        FixtureCase{"archive/wrong_password.bytes", false, ""},
        FixtureCase{"archive/truncated.bytes", false, ""}));

// Bytes that are no archive at all, or are empty (what a missing file gives), fail cleanly.
TEST(ZipArchive, RejectsMissingAndGarbageInput) {
  // The fixed seed gives the same 512 bytes on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::string random(512, '\0');
  for (char& c : random) c = static_cast<char>(rng());
  // The last two inputs get past a check of the signature alone. One has a local file header mark
  // followed by noise; the other has an end record of the full 22 bytes (4 + 18 zeros), which
  // lists no entries and has four stray bytes after it. The explicit lengths build the strings by
  // count, not by a terminator.
  const std::string cases[] = {
      "",
      readFile(std::string(WG_TEST_FIXTURES) + "/archive/no_such_file.bytes"),
      "plain text, not an archive\n",
      random,
      std::string("PK\x03\x04", 4) + random,
      std::string("PK\x05\x06", 4) + std::string(18, '\0') + "junk",
  };
  for (const auto& bytes : cases) {
    std::string out = "stale", error;
    EXPECT_FALSE(plat::ZipArchive::readLastEntryText(bytes, pw(), out, &error))
        << "input of " << bytes.size() << " bytes";
    EXPECT_EQ(out, "");
    EXPECT_FALSE(error.empty());
  }
}

TEST(ZipArchive, NullErrorPointerIsAllowed) {
  std::string out;
  // The input has to be a bad one, because only a failing read has a reason to report through the
  // null pointer.
  EXPECT_FALSE(plat::ZipArchive::readLastEntryText("xyz", pw(), out, nullptr));
}

// Written archives read back exactly, including UTF-8 and a text larger than one read buffer.
TEST(ZipArchive, WriteThenReadRoundTrips) {
  std::string big;
  // Each line is 12 bytes plus the digits of i, which makes 328890 bytes in total.
  for (int i = 0; i < 20000; ++i) big += "LINE" + std::to_string(i) + "-\xC3\xA9t\xC3\xA9\r\n";
  const std::string texts[] = {"x", "caf\xC3\xA9\n\xE0\xB8\x81\xE0\xB8\xB2", big};
  const std::string path = tempPath("roundtrip.bytes");
  for (const auto& text : texts) {
    std::string error;
    // Every pass writes to the same path, over the archive of the pass before.
    ASSERT_TRUE(plat::ZipArchive::writeSingleEntry(path, "entry.txt", text, pw(), &error))
        << error;
    std::string out;
    ASSERT_TRUE(plat::ZipArchive::readLastEntryText(readFile(path), pw(), out, &error)) << error;
    EXPECT_EQ(out, text);
  }
  std::filesystem::remove(path);
}

TEST(ZipArchive, PasswordMustMatch) {
  const std::string path = tempPath("password.bytes");
  ASSERT_TRUE(plat::ZipArchive::writeSingleEntry(path, "a.txt", "secret text", "abcde1234"));
  const std::string bytes = readFile(path);
  std::string out, error;
  EXPECT_TRUE(plat::ZipArchive::readLastEntryText(bytes, "abcde1234", out, &error)) << error;
  EXPECT_EQ(out, "secret text");
  // The wrong passwords differ in the last character, are empty, or have one character too many,
  // so matching only a prefix is not enough. On the first pass out still holds the text of the
  // good read, which shows that a failed read clears it.
  for (const char* wrong : {"abcde1235", "", "abcde12345"}) {
    EXPECT_FALSE(plat::ZipArchive::readLastEntryText(bytes, wrong, out, &error)) << wrong;
    EXPECT_EQ(out, "");
  }
  std::filesystem::remove(path);
}

// Even when an entry is named like the password, the error text does not show it.
TEST(ZipArchive, ErrorTextNeverShowsThePassword) {
  const std::string path = tempPath("named.bytes");
  // The archive is locked with a different password, so the read fails while the entry name
  // carries the one being tried.
  ASSERT_TRUE(plat::ZipArchive::writeSingleEntry(path, "x" + pw() + "y", "text", "other9999"));
  std::string out, error;
  EXPECT_FALSE(plat::ZipArchive::readLastEntryText(readFile(path), pw(), out, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(error.find(pw()), std::string::npos) << error;
  std::filesystem::remove(path);
}

TEST(ZipArchive, UnencryptedEntriesReadWithOrWithoutPassword) {
  const std::string path = tempPath("plain.bytes");
  ASSERT_TRUE(plat::ZipArchive::writeEntries(path, {{"a.txt", "one"}, {"b.txt", "two"}}, ""));
  const std::string bytes = readFile(path);
  for (const std::string& password : {pw(), std::string()}) {
    std::string out, error;
    EXPECT_TRUE(plat::ZipArchive::readLastEntryText(bytes, password, out, &error)) << error;
    EXPECT_EQ(out, "two");
  }
  std::filesystem::remove(path);
}

// An archive whose entries all have empty names or no data reads as "" without an error.
TEST(ZipArchive, NoUsableEntryGivesEmptyText) {
  const std::string path = tempPath("nothing.bytes");
  // One entry has data but no name and the other a name but no data, so both reasons for skipping
  // an entry are covered.
  ASSERT_TRUE(plat::ZipArchive::writeEntries(path, {{"", "ignored"}, {"empty.txt", ""}}, pw()));
  std::string out = "stale", error;
  EXPECT_TRUE(plat::ZipArchive::readLastEntryText(readFile(path), pw(), out, &error)) << error;
  EXPECT_EQ(out, "");
  std::filesystem::remove(path);
}

// Damage anywhere in an archive never yields a wrong text: the reader either fails with a
// reason or returns the original text (when the byte was one that reading does not use).
TEST(ZipArchive, SingleByteDamageNeverGivesWrongText) {
  const std::string good = readFixture("archive/two_entries.bytes");
  ASSERT_FALSE(good.empty());
  int failures = 0;
  for (std::size_t i = 0; i < good.size(); ++i) {
    std::string bad = good;
    // XOR with a nonzero value changes the byte whatever it was, so no pass tests an undamaged
    // archive.
    bad[i] = static_cast<char>(bad[i] ^ 0x5a);
    std::string out, error;
    if (plat::ZipArchive::readLastEntryText(bad, pw(), out, &error)) {
      EXPECT_EQ(out, "second entry\n") << "damage at byte " << i;
    } else {
      ++failures;
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(out, "");
    }
  }
  // Without this the test would also pass if the reader never noticed any damage.
  EXPECT_GT(failures, 0);
}

// The packer's output is repeatable: writing the same entries twice gives equal archives
// apart from the encryption headers, which the packer alone makes repeatable; with no
// password there are no headers and the bytes are equal.
TEST(ZipArchive, UnencryptedOutputIsRepeatable) {
  // Two different paths also show that the archive's own file name does not get into its bytes.
  const std::string a = tempPath("rep_a.bytes"), b = tempPath("rep_b.bytes");
  ASSERT_TRUE(plat::ZipArchive::writeEntries(a, {{"a.txt", "same text"}}, ""));
  ASSERT_TRUE(plat::ZipArchive::writeEntries(b, {{"a.txt", "same text"}}, ""));
  EXPECT_EQ(readFile(a), readFile(b));
  std::filesystem::remove(a);
  std::filesystem::remove(b);
}

TEST(ZipArchive, WriteToUnwritablePlaceFails) {
  std::string error;
  // The parent directory does not exist, so the file cannot be created.
  EXPECT_FALSE(plat::ZipArchive::writeSingleEntry("/nonexistent-dir/x/y.bytes", "a", "t", pw(),
                                                  &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
