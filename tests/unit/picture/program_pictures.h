// One run of the game program that takes pictures of its screens, as most picture checks do:
// a fresh data folder whose store holds the given values (and the language), a script whose
// "shot NAME" steps write NAME.png into the run's folder, the program headless on virtual time
// with the software renderer at 540 x 960 on a fixed day; then every picture taken is held
// against tests/fixtures/pictures/screens/NAME.png (WG_UPDATE_PICTURES=1 rewrites them).
//
//   PictureRun run;
//   run.lang = 1;
//   run.ints = {{"huaciyd", 1}};
//   run.script = {"at 6 tap Start2/Canvas/playBtn", "at 8 shot german_board", "at 9 quit"};
//   run.logged = {"popup 'Pause' opened"};
//   takeAndCheckPictures(run);
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../startup/program_run.h"
#include "engine/sdl/image_compare.h"
#include "platform/prefs.h"
#include "reference_picture.h"

namespace game::test {

// The tolerance of the screen pictures: fonts and scaling of other machines stay within it.
inline const eng::ImageTolerance kScreenTolerance{1.0, 0.25, 32};

struct PictureRun {
  int lang = 0;
  std::string date = "2027-01-06";  // --date (a Wednesday)
  std::vector<std::pair<std::string, int>> ints;
  std::vector<std::pair<std::string, float>> floats;
  std::vector<std::pair<std::string, std::string>> strings;
  std::vector<std::string> script;  // script lines; "at T shot NAME" takes picture NAME
  std::vector<std::string> args;    // more options of the run
  std::vector<std::string> logged;  // lines the run must have logged
  std::function<void(const std::filesystem::path& dataDir)> prepare;  // more files in the data folder
};

inline void takeAndCheckPictures(const PictureRun& r) {
  namespace fs = std::filesystem;
  const ScratchFolder scratch;
  ASSERT_FALSE(scratch.path().empty());
  const fs::path dir = scratch.path();
  const fs::path data = dir / "data";
  fs::create_directories(data);
  {
    plat::Prefs store;
    ASSERT_TRUE(store.open((data / "prefs.db").string()));
    store.SetInt("language", r.lang);
    for (const auto& [key, value] : r.ints) store.SetInt(key, value);
    for (const auto& [key, value] : r.floats) store.SetFloat(key, value);
    for (const auto& [key, value] : r.strings) store.SetString(key, value);
    store.flush();
    store.close();
  }
  if (r.prepare) r.prepare(data);
  std::vector<std::string> shots;
  {
    std::ofstream script(dir / "script.txt");
    for (const std::string& line : r.script) {
      const auto at = line.find(" shot ");
      if (at == std::string::npos) {
        script << line << "\n";
        continue;
      }
      const std::string name = line.substr(at + 6);
      shots.push_back(name);
      script << line.substr(0, at) << " shot " << (dir / (name + ".png")).string() << "\n";
    }
  }
  std::vector<std::string> args = {"--headless", "--verbose", "--date", r.date, "--lang", std::to_string(r.lang),
                                   "--data-dir", data.string(), "--script", (dir / "script.txt").string(),
                                   "--shot-size", "540x960"};
  args.insert(args.end(), r.args.begin(), r.args.end());
  const ProgramRun run = runGame(args, dir / "program.log");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const std::string& line : r.logged) EXPECT_TRUE(run.said(line)) << line << "\n" << run.output;
  const fs::path refs = fs::path(WG_TEST_FIXTURES) / "pictures" / "screens";
  const eng::ImageCompare compare(kScreenTolerance);
  for (const std::string& name : shots) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::exists(dir / (name + ".png"))) << run.output;
    checkAgainstReference(compare, dir / (name + ".png"), refs / (name + ".png"), "wg_screen_" + name);
  }
}

}  // namespace game::test
