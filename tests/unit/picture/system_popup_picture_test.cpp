// Picture checks of the small system popups: the game program (headless, virtual time,
// software renderer, the game clock on a fixed Wednesday) opens the settings and the quit
// question on the start screen and the pause on the board, the rate question and request after
// the set-up of level 40, and the forced update prompt at start-up (from a cached document
// that reminds this version 100 times), in English, German and Thai. Each picture is held
// against its reference in tests/fixtures/pictures/screens/; WG_UPDATE_PICTURES=1 rewrites them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../startup/program_run.h"
#include "engine/sdl/image_compare.h"
#include "core/stored_keys.h"
#include "platform/prefs.h"
#include "progress/account_service.h"
#include "progress/saved_progress.h"
#include "reference_picture.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

const eng::ImageTolerance kTolerance{1.0, 0.25, 32};

struct Language {
  int lang;
  std::string name;
};

// One run of the program: its store, first scene, cached document and script; the pictures
// it takes (file names without the language).
struct ProgramSteps {
  int level;
  std::string scene;  // empty: the splash
  bool forcedUpdate;
  std::vector<std::string> script;  // "{shot:name}" marks a picture
  bool account = false;             // a sync folder holding a save that differs from the store
};

std::string packagedDocument() {
  std::ifstream in(std::string(WG_SOURCE_RESOURCES) + "/Config/BeanConfig.json", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SystemPopupPictures, SettingsPauseQuitRateUpdateAccountAndAskFriendsMatchTheirReferences) {
  const std::vector<Language> languages = {{0, "english"}, {1, "german"}, {16, "thai"}};
  const std::vector<ProgramSteps> runs = {
      {10, "", false,
       {"at 5 tap setBtn", "at 7 shot settings", "at 8 key Escape", "at 9 key Escape", "at 11 shot quit",
        "at 12 tap NObtn", "at 13 tap playBtn", "at 17 tap pausebtn", "at 19 shot pause", "at 20 quit"}},
      {39, "Game2", false, {"at 4 shot like", "at 5 tap Yesbtn", "at 7 shot rate", "at 8 quit"}},
      {3, "", true, {"at 6 shot update", "at 7 quit"}},
      {10, "", false,
       {"at 5 tap setBtn", "at 7 tap fbbtn", "at 9 shot account", "at 10 tap Savebtn", "at 12 shot restore", "at 13 quit"},
       true},
      {10, "", false, {"at 5 tap playBtn", "at 9 tap pausebtn", "at 11 tap Sharebtn", "at 13 shot picture_saved", "at 14 quit"}},
  };
  // The saved puzzle picture goes to one fixed folder, so the path the popup shows is the same
  // in every run.
  const fs::path pictures = fs::temp_directory_path() / "wordgame-picture-test";
  ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  for (const Language& l : languages) {
    for (const ProgramSteps& r : runs) {
      SCOPED_TRACE(l.name + " " + r.script.front());
      const ScratchFolder scratch;
      ASSERT_FALSE(scratch.path().empty());
      const fs::path dir = scratch.path();
      const fs::path data = dir / "data";
      fs::create_directories(data);
      {
        plat::Prefs store;
        ASSERT_TRUE(store.open((data / "prefs.db").string()));
        store.SetString("anzhuandate", "01/01/2027");
        store.SetString("date", "01/06/2027");  // the seven-day box was seen today
        store.SetInt("language", l.lang);
        store.SetInt("Totalcoin", 200);
        for (const char* key : {"huaciyd", "havedicyd", "buykeyyd4_6", "4_3frogyd", "hintyd"}) store.SetInt(key, 1);
        store.SetInt("mulhintLV", -1);
        store.SetInt("Sound", 1);
        store.SetInt("Music", 1);
        const auto i = static_cast<std::size_t>(l.lang);
        store.SetInt(keys::kFinishedLevels[i], r.level);
        store.SetInt(keys::kCurrentLevel[i], r.level);
        store.flush();
        store.close();
      }
      if (r.forcedUpdate) {
        auto doc = nlohmann::json::parse(packagedDocument());
        doc["Update"]["Type"] = nlohmann::json::array({{{"RemindTimes", 100}, {"RemindVersion", "70"}}});
        doc["Update"]["Current_Version"] = 80;
        std::ofstream(data / "marlin_config") << doc.dump();
      }
      std::vector<std::string> shots;
      std::ofstream script(dir / "script.txt");
      for (const std::string& step : r.script) {
        const auto mark = step.find("shot ");
        if (mark == std::string::npos) {
          script << step << "\n";
          continue;
        }
        const std::string name = l.name + "_" + step.substr(mark + 5) + "_popup";
        shots.push_back(name);
        script << step.substr(0, mark) << "shot " << (dir / (name + ".png")).string() << "\n";
      }
      script.close();
      std::vector<std::string> args = {"--headless", "--verbose", "--date", "2027-01-06", "--lang", std::to_string(l.lang),
                                       "--data-dir", data.string(), "--script", (dir / "script.txt").string(),
                                       "--shot-size", "540x960"};
      if (!r.scene.empty()) args.insert(args.end(), {"--scene", r.scene});
      if (r.account) {
        const fs::path sync = dir / "sync";
        fs::create_directories(sync);
        SavedProgress saved;
        saved.levels = {120, 35, 1, 1, 1, 1, 1};
        saved.coins = 1340;
        std::ofstream(sync / AccountService::kFileName) << saved.document();
        args.insert(args.end(), {"--sync-folder", sync.string()});
      }
      const ProgramRun run = runGame(args, dir / "program.log");
      ASSERT_EQ(run.exitCode, 0) << run.output;
      for (const std::string& name : shots) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(dir / (name + ".png"))) << run.output;
        const fs::path ref = fs::path(WG_TEST_FIXTURES) / "pictures" / "screens" / (name + ".png");
        checkAgainstReference(eng::ImageCompare(kTolerance), dir / (name + ".png"), ref, "wg_screen_" + name);
      }
    }
  }
  ::unsetenv("XDG_PICTURES_DIR");
  std::error_code ec;
  fs::remove_all(pictures, ec);
}

}  // namespace
}  // namespace game::test
