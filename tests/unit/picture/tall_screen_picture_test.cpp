// Picture checks of a very tall phone (1080 x 2400, drawn at 360 x 800): the game program
// (headless, virtual time, software renderer, the clock on a fixed weekday) shows the start
// screen and, after Play, the board of level 6; a second run shows the pack list. Each with the
// stand-in banner ad along the bottom edge and without ads, in English, German and Thai. The
// pictures are held against their references in tests/fixtures/pictures/screens/;
// WG_UPDATE_PICTURES=1 rewrites them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../startup/program_run.h"
#include "core/stored_keys.h"
#include "engine/sdl/image_compare.h"
#include "platform/prefs.h"
#include "reference_picture.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

const eng::ImageTolerance kTolerance{1.0, 0.25, 32};

// A player five levels in (the pack list's second pack open), every guide of the board seen.
bool prepareStore(const fs::path& data, int lang) {
  fs::create_directories(data);
  plat::Prefs store;
  if (!store.open((data / "prefs.db").string())) return false;
  store.SetInt("language", lang);
  store.SetInt(keys::kFinishedLevels[static_cast<std::size_t>(lang)], 5);
  store.SetInt(keys::kCurrentLevel[static_cast<std::size_t>(lang)], 5);
  for (const char* k : {"huaciyd", "hintyd", "havedicyd"}) store.SetInt(k, 1);
  store.SetInt("mulhintLV", -1);
  store.SetInt("buykeyyd4_6", -1);
  store.SetString("giftday", "01/01/2030");  // no free gift is due
  store.flush();
  store.close();
  return true;
}

TEST(TallScreenPictures, StartBoardAndPackListMatchTheirReferences) {
  const std::vector<std::pair<int, std::string>> languages = {{0, "english"}, {1, "german"}, {16, "thai"}};
  for (const auto& [lang, name] : languages) {
    for (const bool banner : {true, false}) {
      const std::string look = name + (banner ? "_banner" : "_noads");
      SCOPED_TRACE(look);
      const ScratchFolder scratch;
      ASSERT_FALSE(scratch.path().empty());
      const fs::path dir = scratch.path();
      const fs::path start = dir / ("tall_start_" + look + ".png"), board = dir / ("tall_board_" + look + ".png"),
                     packs = dir / ("tall_packs_" + look + ".png");
      std::vector<fs::path> shots;
      const auto runScene = [&](const std::string& scene, const std::string& steps) {
        const fs::path data = dir / ("data_" + scene);
        ASSERT_TRUE(prepareStore(data, lang));
        std::ofstream script(dir / "script.txt");
        script << steps;
        script.close();
        const ProgramRun run = runGame({"--headless", "--date", "2027-01-05", "--lang", std::to_string(lang), "--scene", scene,
                                        banner ? "--ads" : "--no-ads", "--config-url", "none", "--data-dir", data.string(),
                                        "--script", (dir / "script.txt").string(), "--shot-size", "360x800"},
                                       dir / ("program_" + scene + ".log"));
        ASSERT_EQ(run.exitCode, 0) << run.output;
      };
      runScene("Start2", "at 3 shot " + start.string() + "\nat 3.5 tap Start2/Canvas/playBtn\nat 8 shot " + board.string() +
                             "\nat 8.5 quit\n");
      runScene("Page2", "at 3 shot " + packs.string() + "\nat 3.5 quit\n");
      for (const fs::path& shot : {start, board, packs}) {
        ASSERT_TRUE(fs::exists(shot)) << shot;
        const std::string stem = shot.stem().string();
        checkAgainstReference(eng::ImageCompare(kTolerance), shot,
                              fs::path(WG_TEST_FIXTURES) / "pictures" / "screens" / (stem + ".png"), "wg_screen_" + stem);
      }
    }
  }
}

}  // namespace
}  // namespace game::test
