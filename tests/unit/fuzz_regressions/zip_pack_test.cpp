// Sprite packs with an entry larger than any image: refused before the allocation, whether the
// size field lies (kept fuzz inputs) or the entry really inflates that far.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/temp_dir.h"
#include "fuzz_inputs.h"
#include "platform/zip_archive.h"
#include "platform/zip_pack.h"

namespace {

TEST(ZipPackRegression, OversizedEntriesAreRefused) {
  engtest::TempDir dir;
  const std::string bomb = dir.path() + "/bomb.zip";
  const std::string fine = dir.path() + "/fine.zip";
  // Deflated, without a password: a few kilobytes on disk.
  ASSERT_TRUE(plat::ZipArchive::writeEntries(
      bomb, {{"A.png", "small"}, {"big.png", std::string(plat::ZipPack::kMaxEntrySize + 1, 'A')}}, ""));
  ASSERT_TRUE(plat::ZipArchive::writeEntries(fine, {{"A.png", "small"}, {"B.png", std::string(70000, 'B')}}, ""));
  auto fileBytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };

  struct Case { const char* name; std::string bytes; bool ok; };
  const Case cases[] = {
      {"kept input: size field of 2.7 GB", fuzzreg::keptInput("zip_pack_size_field.bytes"), false},
      {"kept input: size field of 2.3 GB", fuzzreg::keptInput("zip_pack_size_field_2.bytes"), false},
      {"entry inflating past the limit", fileBytes(bomb), false},
      {"entries below the limit", fileBytes(fine), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.empty());
    std::vector<plat::ZipPackEntry> out;
    std::string error;
    EXPECT_EQ(plat::ZipPack::readAll(c.bytes, out, &error), c.ok) << error;
    if (c.ok) {
      ASSERT_EQ(out.size(), 2u);
      EXPECT_EQ(out[1].bytes.size(), 70000u);
    } else {
      EXPECT_TRUE(out.empty());
      EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    }
  }
}

}  // namespace
