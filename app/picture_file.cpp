/*
 * Saves a picture so that its final name never receives a file that failed the checks. The
 * constructor creates an empty temporary file beside the target, and the picture has to be written
 * into it before commit() is called. commit() reads the file back, walks its PNG chunks, flushes
 * it and renames it over the target. A refusal logs the reason and deletes the temporary file, and
 * the destructor deletes one that was never committed.
 */
#include "app/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/log.h"
#include "platform/data_dir.h"

namespace app {

namespace {

std::string errnoText() { return std::strerror(errno); }

// The caller makes sure four bytes exist from `at`. Going through unsigned char keeps bytes above
// 0x7F from spreading their sign bit over the others.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// The CRC-32 of PNG chunks (ISO 3309, reflected polynomial 0xEDB88320).
std::uint32_t crc32(std::string_view bytes) {
  static constexpr auto kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (char byte : bytes) c = kTable[(c ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Flushes the folder holding `path`, so the rename itself survives a power cut.
void flushFolderOf(const std::string& path) {
  // A bare file name has no parent path and lies in the current folder.
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

PictureFile::PictureFile(std::string target) : target_(std::move(target)) {
  // mkstemp writes the real name over the six X's, so the string is both input and result. Staying
  // in the target's folder keeps the later rename within one file system.
  std::string pattern = target_ + ".part-XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    eng::log::error("app", "cannot write the picture " + target_ + ": " + errnoText());
    return;
  }
  ::close(fd);
  temporary_ = pattern;
}

PictureFile::~PictureFile() {
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

std::string PictureFile::pngProblem(std::string_view bytes) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  if (bytes.empty()) return "the file is empty";
  if (bytes.size() < kSignature.size() || bytes.substr(0, kSignature.size()) != kSignature) return "not a PNG file";
  std::size_t at = kSignature.size();
  bool first = true, sawData = false;
  while (at < bytes.size()) {
    // Twelve bytes are the least a chunk takes: length, type and checksum, four each.
    if (bytes.size() - at < 12) return "cut off in a chunk header at byte " + std::to_string(at);
    const std::uint32_t length = bigEndian32(bytes, at);
    const std::string_view type = bytes.substr(at + 4, 4);
    // Subtracting on the right, which the test above keeps from going below zero, avoids a sum
    // that a huge length could overflow.
    if (length > bytes.size() - at - 12)
      return "cut off in chunk " + std::string(type) + " at byte " + std::to_string(at) + " of " +
             std::to_string(bytes.size());
    // The checksum covers the type and the data but not the length, hence 4 + length bytes from at
    // + 4.
    if (crc32(bytes.substr(at + 4, 4 + length)) != bigEndian32(bytes, at + 8 + length))
      return "chunk " + std::string(type) + " at byte " + std::to_string(at) + " has a wrong checksum";
    if (first && (type != "IHDR" || length != 13)) return "the first chunk is not a header";
    if (first && (bigEndian32(bytes, at + 8) == 0 || bigEndian32(bytes, at + 12) == 0)) return "the picture has no pixels";
    first = false;
    sawData = sawData || type == "IDAT";
    // The 13-byte header chunk at byte 8 therefore leads to the next one at 33.
    at += 12 + length;
    if (type == "IEND") {
      if (!sawData) return "the file holds no image data";
      if (at != bytes.size()) return std::to_string(bytes.size() - at) + " bytes after the end of the picture";
      return {};
    }
  }
  return "cut off before its end (" + std::to_string(bytes.size()) + " bytes)";
}

bool PictureFile::commit(const std::string& tag) {
  if (committed_) return true;
  // Empty if the constructor failed or an earlier commit was refused; a refusal is final.
  if (temporary_.empty()) return false;
  auto refuse = [&](const std::string& why) {
    eng::log::error(tag, "the picture " + target_ + " was not saved: " + why);
    ::unlink(temporary_.c_str());
    temporary_.clear();
    return false;
  };
  const auto bytes = plat::DataDir::read(temporary_);
  if (!bytes) return refuse("the written file cannot be read back");
  struct stat info{};
  if (::stat(temporary_.c_str(), &info) != 0) return refuse(errnoText());
  if (static_cast<std::uintmax_t>(info.st_size) != bytes->size())
    return refuse("the file has " + std::to_string(info.st_size) + " bytes, " + std::to_string(bytes->size()) +
                  " were read back");
  if (const std::string problem = pngProblem(*bytes); !problem.empty()) return refuse(problem);
  const int fd = ::open(temporary_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return refuse(errnoText());
  // A file system that defers allocating space reports a full disk here at the latest.
  const bool flushed = ::fsync(fd) == 0;
  // Taken now because the calls that follow may overwrite errno.
  const std::string flushError = flushed ? std::string() : errnoText();
  ::fchmod(fd, 0644);
  if (::close(fd) != 0 && flushed) return refuse(errnoText());
  if (!flushed) return refuse("cannot flush it to disk: " + flushError);
  // Comes after the flush, so the target's name does not point to data that has yet to reach the
  // disk.
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return refuse("cannot rename it into place: " + errnoText());
  flushFolderOf(target_);
  committed_ = true;
  return true;
}

}  // namespace app
