#include "bench/level_data_run.h"

#include "bench/child_process.h"
#include "core/read_puzzle.h"
#include "engine/engine.h"

namespace bench {

LevelDataResult loadEnglishLevelData(const std::string& resources, int runs) {
  LevelDataResult r;
  eng::Engine engine;
  engine.resources().setRoot(resources);
  for (int i = 0; i < runs; ++i) {
    game::ReadPuzzle::clearAll();
    const double t0 = nowMs();
    game::ReadPuzzle::initLanguage(0);
    r.ms.push_back(nowMs() - t0);
    r.levels = game::ReadPuzzle::levelword.size();
  }
  game::ReadPuzzle::clearAll();
  return r;
}

std::vector<std::string> englishArchives(const std::string& resources) {
  std::vector<std::string> out;
  for (const char* f : {"en_test_levels", "en_dailybonus", "en_levelword", "en_eword", "en_sword"})
    out.push_back(resources + "/English/" + f + ".bytes");
  return out;
}

}  // namespace bench
