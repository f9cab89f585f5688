// A tiny ZIP writer for tests: every entry is deflated as raw stored blocks (so the archive is
// about as large as its real data) and its size field says whatever the test claims, so that
// a few bytes can pose as an entry of many megabytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace game::test {

struct CraftedZipEntry {
  std::string name;
  std::string data;             // the bytes that really unpack
  std::uint32_t claimedSize;    // the uncompressed size the archive records
};

inline std::uint32_t craftedCrc32(const std::string& data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : data) {
    crc ^= byte;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline std::string craftedZip(const std::vector<CraftedZipEntry>& entries) {
  auto put16 = [](std::string& out, unsigned v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  auto put32 = [&](std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
  };
  // Raw deflate of stored blocks: header byte, LEN, ~LEN, then the bytes.
  auto deflateStored = [&](const std::string& data) {
    std::string out;
    std::size_t at = 0;
    do {
      const std::size_t n = std::min<std::size_t>(data.size() - at, 65535);
      const bool last = at + n == data.size();
      out.push_back(static_cast<char>(last ? 1 : 0));
      put16(out, static_cast<unsigned>(n));
      put16(out, static_cast<unsigned>(~n & 0xFFFF));
      out.append(data, at, n);
      at += n;
    } while (at < data.size());
    return out;
  };
  auto header = [&](std::string& out, const CraftedZipEntry& e, std::uint32_t crc, std::uint32_t packed) {
    put16(out, 20);      // version needed
    put16(out, 0);       // flags
    put16(out, 8);       // deflate
    put16(out, 0);       // time
    put16(out, 0x21);    // date 1980-01-01
    put32(out, crc);
    put32(out, packed);
    put32(out, e.claimedSize);
    put16(out, static_cast<unsigned>(e.name.size()));
    put16(out, 0);       // extra field
  };

  std::string zip, directory;
  for (const auto& e : entries) {
    const std::string packed = deflateStored(e.data);
    const std::uint32_t crc = craftedCrc32(e.data);
    const auto offset = static_cast<std::uint32_t>(zip.size());
    put32(zip, 0x04034b50);
    header(zip, e, crc, static_cast<std::uint32_t>(packed.size()));
    zip += e.name;
    zip += packed;

    put32(directory, 0x02014b50);
    put16(directory, 20);  // version made by
    header(directory, e, crc, static_cast<std::uint32_t>(packed.size()));
    put16(directory, 0);   // comment
    put16(directory, 0);   // disk
    put16(directory, 0);   // internal attributes
    put32(directory, 0);   // external attributes
    put32(directory, offset);
    directory += e.name;
  }
  const auto directoryAt = static_cast<std::uint32_t>(zip.size());
  zip += directory;
  put32(zip, 0x06054b50);
  put16(zip, 0);
  put16(zip, 0);
  put16(zip, static_cast<unsigned>(entries.size()));
  put16(zip, static_cast<unsigned>(entries.size()));
  put32(zip, static_cast<std::uint32_t>(directory.size()));
  put32(zip, directoryAt);
  put16(zip, 0);
  return zip;
}

}  // namespace game::test
