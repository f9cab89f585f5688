// Picture checks of the small system popups: the game program (headless, virtual time,
// software renderer, the game clock on a fixed Wednesday) opens the settings and the quit
// question on the start screen and the pause on the board, the rate question and request after
// the set-up of level 40, and the forced update prompt at start-up (from a cached document
// that reminds this version 100 times), in English, German and Thai. Each picture is held
// against its reference in tests/fixtures/pictures/screens/; WG_UPDATE_PICTURES=1 rewrites them.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/stored_keys.h"
#include "progress/account_service.h"
#include "progress/saved_progress.h"
#include "program_pictures.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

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
      PictureRun run;
      run.lang = l.lang;
      const auto i = static_cast<std::size_t>(l.lang);
      run.strings = {{"anzhuandate", "01/01/2027"}, {"date", "01/06/2027"}};  // the seven-day box was seen today
      run.ints = {{"Totalcoin", 200}, {"huaciyd", 1}, {"havedicyd", 1}, {"4_3frogyd", 1}, {"hintyd", 1},
                  {"buykeyyd4_6", -1},  // the bought-keys guide was seen
                  {"mulhintLV", -1}, {"Sound", 1}, {"Music", 1},
                  {keys::kFinishedLevels[i], r.level}, {keys::kCurrentLevel[i], r.level}};
      // The pictures are named after the language, the popup and "_popup".
      for (const std::string& step : r.script) {
        const auto mark = step.find("shot ");
        run.script.push_back(mark == std::string::npos ? step : step + "_popup");
        if (mark != std::string::npos) run.script.back().insert(mark + 5, l.name + "_");
      }
      if (!r.scene.empty()) run.args = {"--scene", r.scene};
      run.prepare = [&r](const fs::path& data) {
        if (r.forcedUpdate) {
          auto doc = nlohmann::json::parse(packagedDocument());
          doc["Update"]["Type"] = nlohmann::json::array({{{"RemindTimes", 100}, {"RemindVersion", "70"}}});
          doc["Update"]["Current_Version"] = 80;
          std::ofstream(data / "marlin_config") << doc.dump();
        }
      };
      if (r.account) {
        // A sync folder holding a save that differs from the store: the restore is offered.
        const fs::path sync = pictures.parent_path() / ("wordgame-picture-sync-" + l.name);
        fs::create_directories(sync);
        SavedProgress saved;
        saved.levels = {120, 35, 1, 1, 1, 1, 1};
        saved.coins = 1340;
        std::ofstream(sync / AccountService::kFileName) << saved.document();
        run.args.insert(run.args.end(), {"--sync-folder", sync.string()});
      }
      run.date = "2027-01-06";
      takeAndCheckPictures(run);
      if (r.account) {
        std::error_code ec;
        fs::remove_all(pictures.parent_path() / ("wordgame-picture-sync-" + l.name), ec);
      }
    }
  }
  ::unsetenv("XDG_PICTURES_DIR");
  std::error_code ec;
  fs::remove_all(pictures, ec);
}

}  // namespace
}  // namespace game::test
