// Plain ZIP packs of images: every entry read back in order; broken archives refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/zip_pack.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line-ending bytes as they are on every platform. A file that cannot be opened
// gives an empty string, which the tests then see as a refused archive.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(ZipPack, RoundTripKeepsNamesBytesAndOrder) {
  const fs::path file = fs::temp_directory_path() / ("wg_zip_pack_roundtrip_" + std::to_string(::getpid()) + ".zip");
  // The length has to be given because the data contains zero bytes; without it the string would
  // end after 8 of its 11 bytes.
  std::string binary("\x89PNG\r\n\x1a\n\0\0\xff", 11);
  const std::vector<ZipPackEntry> entries = {
      {"Key_th60.png", binary}, {"Б.png", "cyrillic"}, {"empty.png", ""}, {"sub/A.png", "nested"}};
  std::string error;
  ASSERT_TRUE(ZipPack::writeAll(file.string(), entries, &error)) << error;

  std::vector<ZipPackEntry> back;
  ASSERT_TRUE(ZipPack::readAll(readFile(file), back, &error)) << error;
  ASSERT_EQ(back.size(), entries.size());
  // Comparing by index checks the order as well as the content, including the empty entry and the
  // name with a folder in it.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(back[i].name, entries[i].name);
    EXPECT_EQ(back[i].bytes, entries[i].bytes);
  }
  fs::remove(file);
}

TEST(ZipPack, BrokenArchivesAreRefusedWithAReason) {
  const fs::path file = fs::temp_directory_path() / ("wg_zip_pack_broken_" + std::to_string(::getpid()) + ".zip");
  std::string error;
  ASSERT_TRUE(ZipPack::writeAll(file.string(), {{"A.png", std::string(2000, 'x')}}, &error));
  const std::string whole = readFile(file);

  // A ZIP file keeps its central directory at the end, so cutting the archive in half removes the
  // list of entries although its beginning still looks valid.
  const std::string cases[] = {"", "not a zip at all", whole.substr(0, whole.size() / 2)};
  for (const auto& bytes : cases) {
    // The leftover entry and the cleared error make sure that each refusal itself empties the list
    // and gives a reason.
    std::vector<ZipPackEntry> out{{"stale", "stale"}};
    error.clear();
    EXPECT_FALSE(ZipPack::readAll(bytes, out, &error)) << bytes.size();
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(error.empty());
  }
  fs::remove(file);
}

}  // namespace
}  // namespace plat
