// A bounded file of JSON lines in the data folder: the game's local event log and the sender's
// outbox. Lines are only appended; when the file passes its size bound the oldest lines are
// dropped (the newest half of the bound is kept), so it can never fill the disk. Rewrites go
// through a temporary file and a rename, so a crash leaves the old file or the new one, never
// a mix. A line that is not a JSON object (a write cut short by a crash, an edited file) is
// skipped with one log line when the file is read. Not thread-safe: one owner (the sender's
// worker thread) uses it.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace plat {

class StatsLog {
 public:
  StatsLog(std::string path, std::size_t maxBytes);

  const std::string& path() const { return path_; }
  std::size_t maxBytes() const { return maxBytes_; }

  // Appends the lines (each without its newline); false with a log line when the file cannot
  // be written. Drops the oldest lines afterwards when the file passed its bound.
  bool append(const std::vector<std::string>& lines);
  // The first `count` readable lines (all when count is 0), oldest first.
  std::vector<std::string> read(std::size_t count = 0) const;
  // Removes the first `count` lines (after they were sent); false when the file cannot be written.
  bool dropFirst(std::size_t count);
  std::size_t sizeBytes() const;

 private:
  bool rewrite(const std::vector<std::string>& lines);
  bool endsWithLineEnd() const;  // true also when the file is missing or empty
  std::vector<std::string> readRaw() const;

  std::string path_;
  std::size_t maxBytes_;
};

}  // namespace plat
