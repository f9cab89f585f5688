// Picture checks of the stand-in ads as a player sees them, in English, German and Thai: the
// board with the banner strip along its bottom (the wheel and the side buttons kept clear of
// it) and the stand-in interstitial after a level, mid-countdown. The game program plays the
// fifth level (the first after which the packaged configuration shows an interstitial) by
// script on a data folder prepared with four finished levels, and each picture is held against
// its reference in tests/fixtures/pictures/ads/ (WG_UPDATE_PICTURES=1 rewrites them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../startup/program_run.h"
#include "core/level_data.h"
#include "core/level_line.h"
#include "core/stored_keys.h"
#include "engine/resources.h"
#include "engine/sdl/image_compare.h"
#include "reference_picture.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "platform/zip_archive.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

const eng::ImageTolerance kTolerance{1.0, 0.25, 32};
constexpr int kLevel = 4;  // the fifth level

struct Language {
  const char* name;
  int index;
};
const Language kLanguages[] = {{"english", 0}, {"german", 1}, {"thai", 16}};
const char* const kScreens[] = {"banner_board", "interstitial"};

std::string archiveText(const std::string& resourcePath) {
  eng::ResourceStore store(WG_SOURCE_RESOURCES);
  auto bytes = store.readBytes(resourcePath);
  std::string text;
  if (!bytes || !plat::ZipArchive::readLastEntryText(*bytes, plat::ZipArchive::buildPassword(), text)) return {};
  return text;
}

std::vector<std::string> levelWords(int language, int level) {
  LevelDataState& data = LevelData::state();
  data = {};
  if (language == 0) {
    LevelData::parseEnglishLevels(archiveText("English/en_levelword"), "en_levelword");
  } else {
    const std::string path = std::string(LevelData::kOtherFolder) + LevelData::prefixOf(language) + "wordlevels";
    LevelData::parseOtherLanguage(archiveText(path), path);
  }
  if (static_cast<int>(data.levelLines.size()) <= level) return {};
  return LevelLine::parse(data.levelLines[static_cast<std::size_t>(level)]).words;
}

// A player with four levels of `language` finished.
bool prepareStore(const fs::path& data, int language) {
  fs::create_directories(data);
  plat::Prefs p;
  if (!p.open((data / "prefs.db").string())) return false;
  const auto i = static_cast<std::size_t>(language);
  p.SetInt(keys::kFinishedLevels[i], kLevel);
  p.SetInt(keys::kCurrentLevel[i], kLevel);
  p.SetInt("huaciyd", 1);
  p.SetString("giftday", "01/01/2030");  // no free gift on these screens
  p.close();
  return true;
}

std::string scriptFor(const std::vector<std::string>& words, const fs::path& dir) {
  std::ostringstream s;
  auto shot = [&](double at, const char* screen) { s << "at " << at << " shot " << (dir / screen).string() << ".png\n"; };
  s << "at 5 tap Start2/Canvas/playBtn\n";
  shot(9, "banner_board");
  double at = 10;
  for (const auto& w : words) {
    s << "at " << at << " swipe " << w << "\n";
    at += 2;
  }
  shot(at + 4, "interstitial");
  s << "at " << at + 5 << " quit\n";
  return s.str();
}

TEST(AdPictures, BannerOnTheBoardAndTheInterstitialAfterALevel) {
  const ScratchFolder scratch;
  ASSERT_FALSE(scratch.path().empty());
  eng::ImageCompare cmp(kTolerance);
  for (const Language& lang : kLanguages) {
    SCOPED_TRACE(lang.name);
    const auto words = levelWords(lang.index, kLevel);
    ASSERT_FALSE(words.empty());
    const fs::path dir = scratch.path() / lang.name;
    fs::create_directories(dir);
    ASSERT_TRUE(prepareStore(dir / "data", lang.index));
    const fs::path scriptFile = dir / "script.txt";
    std::ofstream(scriptFile) << scriptFor(words, dir);
    const ProgramRun run = runGame({"--headless", "--verbose", "--lang", std::to_string(lang.index), "--data-dir",
                                    (dir / "data").string(), "--script", scriptFile.string(), "--shot-size", "270x480",
                                    "--ad-seconds", "30", "--ad-seed", "5"},
                                   dir / "program.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.said("stand-in interstitial card on screen")) << run.output;
    EXPECT_FALSE(run.said("popup 'finishpanl' opened")) << run.output;  // it waits for the ad
    for (const char* screen : kScreens) {
      SCOPED_TRACE(screen);
      const fs::path shot = dir / (std::string(screen) + ".png");
      ASSERT_TRUE(fs::exists(shot)) << run.output;
      const fs::path ref = fs::path(WG_TEST_FIXTURES) / "pictures" / "ads" / (std::string(lang.name) + "_" + screen + ".png");
checkAgainstReference(cmp, shot, ref, "wg_ads_" + std::string(lang.name) + "_" + screen);
    }
  }
}

}  // namespace
}  // namespace game::test
