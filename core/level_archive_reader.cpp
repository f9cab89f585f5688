/*
 * Unpacks level archives into text. The public overloads differ only in where the bytes come from,
 * and all end in readStream, which extracts the text. The output string is written only on
 * success, so a caller's old text survives a failure. Reading by path needs a running engine.
 */
#include "core/level_archive_reader.h"

#include <iterator>
#include <sstream>

#include "core/core_hooks.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/zip_archive.h"

namespace game {

namespace {
constexpr std::string_view kLogPrefix = "[ZipUtility.UnzipFile]: ";
}

bool LevelArchiveReader::readText(std::string_view resourcePath, std::string& text) {
  // An empty path is refused without a log line, unlike a path that cannot be read.
  if (resourcePath.empty()) return false;
  auto* engine = eng::Engine::get();
  if (!engine) {
    eng::log::warn("data", std::string(kLogPrefix) + "no resource store to read " + std::string(resourcePath));
    return false;
  }
  auto bytes = engine->resources().readBytes(resourcePath);
  if (!bytes) {
    eng::log::warn("data", std::string(kLogPrefix) + "resource not found or unreadable: " + std::string(resourcePath));
    return false;
  }
  std::istringstream stream(std::move(*bytes));
  return readStream(stream, text, resourcePath);
}

bool LevelArchiveReader::readText(const std::string* bytes, std::string& text) {
  if (!bytes) return false;
  std::istringstream stream(*bytes);
  return readStream(stream, text, "archive bytes");
}

bool LevelArchiveReader::readText(std::istream* stream, std::string& text) {
  if (!stream) return false;
  return readStream(*stream, text, "archive stream");
}

bool LevelArchiveReader::readStream(std::istream& stream, std::string& text, std::string_view label) {
  // clear must come before seekg: a stream that was read to its end may be in a failed state, in
  // which seekg does nothing.
  stream.clear();
  stream.seekg(0);
  std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  std::string out, error;
  if (!plat::ZipArchive::readLastEntryText(bytes, plat::ZipArchive::buildPassword(), out, &error)) {
    eng::log::warn("data", std::string(kLogPrefix) + "get file faild: " + std::string(label) + ": " + error);
    gaevent(std::string(kLogPrefix) + error);
    return false;
  }
  text = std::move(out);
  return true;
}

}  // namespace game
