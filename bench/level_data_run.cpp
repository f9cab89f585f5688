/*
 * Times repeated loads of the English level data and names the archive files behind them. The
 * engine is created only to give the loader a resource root; no scene is booted.
 */
#include "bench/level_data_run.h"

#include "bench/child_process.h"
#include "core/level_data.h"
#include "engine/engine.h"
#include "core/game_state.h"

namespace bench {

LevelDataResult loadEnglishLevelData(const std::string& resources, int runs) {
  LevelDataResult result;
  game::GameState state;
  eng::Engine engine;
  engine.resources().setRoot(resources);
  for (int run = 0; run < runs; ++run) {
    const double startMs = nowMs();
    game::LevelData::initLanguage(0);
    result.ms.push_back(nowMs() - startMs);
    // Overwritten on each pass, and 0 when runs is 0 or less.
    result.levels = game::LevelData::state().levelLines.size();
  }
  return result;
}

std::vector<std::string> englishArchives(const std::string& resources) {
  std::vector<std::string> out;
  for (const char* archive : {"en_test_levels", "en_dailybonus", "en_levelword", "en_eword", "en_sword"})
    out.push_back(resources + "/English/" + archive + ".bytes");
  return out;
}

}  // namespace bench
