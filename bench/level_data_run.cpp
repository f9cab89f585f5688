#include "bench/level_data_run.h"

#include "bench/child_process.h"
#include "core/level_data.h"
#include "engine/engine.h"
#include "core/game_state.h"

namespace bench {

LevelDataResult loadEnglishLevelData(const std::string& resources, int runs) {
  LevelDataResult r;
  game::GameState state;
  eng::Engine engine;
  engine.resources().setRoot(resources);
  for (int i = 0; i < runs; ++i) {
    game::resetGameState<game::LevelDataState>();
    const double t0 = nowMs();
    game::LevelData::initLanguage(0);
    r.ms.push_back(nowMs() - t0);
    r.levels = game::LevelData::state().levelLines.size();
  }
  return r;
}

std::vector<std::string> englishArchives(const std::string& resources) {
  std::vector<std::string> out;
  for (const char* f : {"en_test_levels", "en_dailybonus", "en_levelword", "en_eword", "en_sword"})
    out.push_back(resources + "/English/" + f + ".bytes");
  return out;
}

}  // namespace bench
