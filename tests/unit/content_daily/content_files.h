// Reading the committed English content for the content tests: an archive at a resource path
// (password-protected ZIP, as the game packs its level files) and small line-based fixtures.
#pragma once
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "platform/zip_archive.h"

namespace content_daily {

// The text inside the archive at `resourcePath` under the source resources, or nullopt.
inline std::optional<std::string> archiveText(const std::string& resourcePath) {
  eng::ResourceStore store(WG_SOURCE_RESOURCES);
  auto bytes = store.readBytes(resourcePath);
  if (!bytes) return std::nullopt;
  std::string text;
  if (!plat::ZipArchive::readLastEntryText(*bytes, plat::ZipArchive::buildPassword(), text)) return std::nullopt;
  return text;
}

// Non-empty lines, with CR LF or LF endings, as the level loader splits them.
inline std::vector<std::string> textLines(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == '\n' || c == '\r') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

inline std::vector<std::string> splitOn(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// The blocked words of a fixture list (one lower-case word a line, "#" comments).
inline std::set<std::string> blockedWords(const std::string& fixture) {
  std::set<std::string> out;
  std::ifstream in(std::string(WG_TEST_FIXTURES) + "/" + fixture);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') out.insert(line);
  }
  return out;
}

inline std::string lowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// True when `word` can be spelled from `letters` without using a letter twice.
inline bool spellable(const std::string& word, const std::string& letters) {
  int counts[256] = {};
  for (unsigned char c : letters) ++counts[c];
  for (unsigned char c : word)
    if (--counts[c] < 0) return false;
  return true;
}

}  // namespace content_daily
