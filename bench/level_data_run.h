// Loading all English level data the way the game does (LevelData: open each archive,
// decrypt, inflate, split and parse the lines), timed in wall time.
#pragma once
#include <string>
#include <vector>

namespace bench {

struct LevelDataResult {
  std::vector<double> ms;  // one wall time per load
  std::size_t levels = 0;  // level lines of the last load
};

LevelDataResult loadEnglishLevelData(const std::string& resources, int runs);

// The archives that load reads, as files under `resources`.
std::vector<std::string> englishArchives(const std::string& resources);

}  // namespace bench
