// Picture checks of the pack list and the level list: the game program (headless, virtual time,
// software renderer, the clock on a fixed weekday) opens the pack list of a player seven levels
// in (pack 0 finished, pack 1 current, later packs locked), then taps pack 1 for its level list
// (two levels passed, the third highlighted, the rest locked), in English, German and Thai. The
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

TEST(ListPictures, PackListAndLevelListMatchTheirReferences) {
  const std::vector<std::pair<int, std::string>> languages = {{0, "english"}, {1, "german"}, {16, "thai"}};
  for (const auto& [lang, name] : languages) {
    SCOPED_TRACE(name);
    const ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    const fs::path dir = scratch.path();
    const fs::path data = dir / "data";
    fs::create_directories(data);
    {
      plat::Prefs store;
      ASSERT_TRUE(store.open((data / "prefs.db").string()));
      store.SetInt("language", lang);
      store.SetInt(keys::kFinishedLevels[static_cast<std::size_t>(lang)], 7);
      store.SetInt(keys::kCurrentLevel[static_cast<std::size_t>(lang)], 7);
      store.flush();
      store.close();
    }
    const fs::path packs = dir / (name + "_packs.png"), levels = dir / (name + "_levels.png");
    std::ofstream script(dir / "script.txt");
    script << "at 2 shot " << packs.string() << "\n"
           << "at 2.5 tap pack1\n"
           << "at 5 shot " << levels.string() << "\n"
           << "at 5.5 quit\n";
    script.close();
    const ProgramRun run = runGame({"--headless", "--verbose", "--date", "2027-01-05", "--lang", std::to_string(lang), "--scene", "Page2",
                                    "--data-dir", data.string(), "--script", (dir / "script.txt").string(), "--shot-size", "540x960"},
                                   dir / "program.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.said("Guan2")) << run.output;
    for (const fs::path& shot : {packs, levels}) {
      ASSERT_TRUE(fs::exists(shot)) << run.output;
      const std::string stem = shot.stem().string();
      checkAgainstReference(eng::ImageCompare(kTolerance), shot, fs::path(WG_TEST_FIXTURES) / "pictures" / "screens" / (stem + ".png"),
                            "wg_screen_" + stem);
    }
  }
}

}  // namespace
}  // namespace game::test
