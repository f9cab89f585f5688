/*
 * Keeps a text file of JSON lines within a size bound. append() writes at the end and, once the
 * file is too big, rewrites it with the newest lines only; dropFirst() rewrites it without its
 * oldest ones. Both rewrites go through rewrite(), which replaces the file by a rename. Nothing is
 * cached between calls: each one opens the file again.
 */
#include "platform/stats_log.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/log.h"

namespace plat {

namespace {
constexpr char kTag[] = "stats";

bool isJsonObject(const std::string& line) {
  // With exceptions turned off, a parse error comes back as a discarded value instead of a throw.
  const auto j = nlohmann::json::parse(line, nullptr, false);
  return !j.is_discarded() && j.is_object();
}
}  // namespace

StatsLog::StatsLog(std::string path, std::size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

std::size_t StatsLog::sizeBytes() const {
  std::error_code ec;
  const auto n = std::filesystem::file_size(path_, ec);
  // A file whose size cannot be read counts as 0 bytes, so append() then leaves it untrimmed.
  return ec ? 0 : static_cast<std::size_t>(n);
}

bool StatsLog::endsWithLineEnd() const {
  std::ifstream in(path_, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return true;  // no file or an empty one
  in.seekg(-1, std::ios::end);
  char last = 0;
  return in.get(last) && last == '\n';
}

std::vector<std::string> StatsLog::readRaw() const {
  std::vector<std::string> lines;
  std::ifstream in(path_, std::ios::binary);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> StatsLog::read(std::size_t count) const {
  std::vector<std::string> lines;
  std::size_t broken = 0;
  for (std::string& line : readRaw()) {
    // Tested before the line is parsed, so broken lines beyond the wanted count are neither
    // examined nor counted in the warning.
    if (count && lines.size() >= count) break;
    if (isJsonObject(line)) lines.push_back(std::move(line));
    else ++broken;
  }
  if (broken) eng::log::warn(kTag, path_ + ": skipped " + std::to_string(broken) + " line(s) that are not JSON objects");
  return lines;
}

bool StatsLog::rewrite(const std::vector<std::string>& lines) {
  const std::string temporary = path_ + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
    out.flush();
    // Checked after the flush, since a full disk may show only when the buffered bytes are written
    // out. The old file has not been touched yet, so giving up here loses nothing from it.
    if (!out) {
      eng::log::warn(kTag, "cannot write " + temporary);
      std::remove(temporary.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path_, ec);
  if (ec) {
    eng::log::warn(kTag, "cannot replace " + path_ + ": " + ec.message());
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

bool StatsLog::append(const std::vector<std::string>& lines) {
  if (lines.empty()) return true;
  {
    // Opening for append creates a missing file, which endsWithLineEnd() then finds empty, so a
    // new file does not begin with a blank line.
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    // A last line cut short (a crash in the middle of a write) has no line end: the new lines
    // start on a line of their own instead of being glued to it.
    if (!endsWithLineEnd()) out << '\n';
    for (const std::string& line : lines) out << line << '\n';
    out.flush();
    if (!out) {
      eng::log::warn(kTag, "cannot append to " + path_);
      return false;
    }
  }
  if (sizeBytes() <= maxBytes_) return true;
  // Over the bound: keep the newest lines that fit in half of it.
  std::vector<std::string> all = readRaw();
  // Counts back from the newest line, with one byte added for each line end. With a bound of 100
  // and lines of 19 bytes, two are kept (40 bytes), as a third would make 60, over the half of 50.
  // A newest line that alone exceeds the half leaves nothing kept.
  std::size_t kept = 0, bytes = 0;
  while (kept < all.size() && bytes + all[all.size() - 1 - kept].size() + 1 <= maxBytes_ / 2) {
    bytes += all[all.size() - 1 - kept].size() + 1;
    ++kept;
  }
  eng::log::info(kTag, path_ + " passed " + std::to_string(maxBytes_) + " bytes; dropped the oldest " +
                           std::to_string(all.size() - kept) + " line(s)");
  return rewrite(std::vector<std::string>(all.end() - static_cast<std::ptrdiff_t>(kept), all.end()));
}

bool StatsLog::dropFirst(std::size_t count) {
  if (count == 0) return true;
  // read() leaves broken lines out, so `count` refers to the same kind of lines that read(count)
  // returns, and the rewrite clears the broken ones from the file as well.
  std::vector<std::string> all = read();
  if (count >= all.size()) all.clear();
  else all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count));
  return rewrite(all);
}

}  // namespace plat
