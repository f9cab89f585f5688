// Picture checks of the screens a new player meets, in five languages of different scripts:
// the start screen, the language popup, the board after the first word, the bonus panel open
// and the level-complete popup. The game program plays its first level from a fresh data
// folder by script (headless, virtual time, software renderer) and each picture is held
// against the committed reference in tests/fixtures/pictures/screens/. The words come from
// the packaged level data, so the script follows the content. After an intended change of the
// look or of the first levels, run the tests once with WG_UPDATE_PICTURES=1 to rewrite the
// references, and look at them before committing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../startup/program_run.h"
#include "core/level_data.h"
#include "core/level_line.h"
#include "engine/resources.h"
#include "engine/sdl/image_compare.h"
#include "reference_picture.h"
#include "../startup/gift_not_due.h"
#include "platform/text.h"
#include "platform/zip_archive.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// As the board pictures: letters drawn as text, a missing sprite or a label in the wrong
// language fails; small anti-aliasing differences between library builds do not.
const eng::ImageTolerance kTolerance{1.0, 0.25, 32};

struct Language {
  const char* name;
  int index;
};
const Language kLanguages[] = {{"english", 0}, {"german", 1}, {"russian", 15}, {"japanese", 14}, {"thai", 16}};
const char* const kScreens[] = {"start", "language", "board", "bonus", "complete"};

std::string archiveText(const std::string& resourcePath) {
  eng::ResourceStore store(WG_SOURCE_RESOURCES);
  auto bytes = store.readBytes(resourcePath);
  std::string text;
  if (!bytes || !plat::ZipArchive::readLastEntryText(*bytes, plat::ZipArchive::buildPassword(), text)) return {};
  return text;
}

// The grid words and bonus words of the first level of `language`, as the game loads them.
struct FirstLevel {
  std::vector<std::string> words;
  std::vector<std::string> bonus;
};
FirstLevel firstLevel(int language) {
  LevelDataState& data = LevelData::state();
  data = {};
  const std::string prefix = LevelData::prefixOf(language);
  if (language == 0) {
    LevelData::parseEnglishLevels(archiveText("English/en_levelword"), "en_levelword");
    LevelData::parseTwoFieldMap(archiveText("English/en_eword"), "en_eword", data.bonusWordsByLetters);
  } else {
    const std::string path = std::string(LevelData::kOtherFolder) + prefix + "wordlevels";
    LevelData::parseOtherLanguage(archiveText(path), path);
  }
  FirstLevel level;
  if (data.levelLines.empty()) return level;
  const LevelLine line = LevelLine::parse(data.levelLines[0]);
  level.words = line.words;
  const auto bonus = data.bonusWordsByLetters.find(line.letters);
  if (bonus != data.bonusWordsByLetters.end())
    for (auto& w : plat::text::split(bonus->second, ';'))
      if (!w.empty()) level.bonus.push_back(w);
  return level;
}

// Start screen; the language popup opened by the globe and closed by the back key; Play; the
// first word; a bonus word (when the level has one) and the bonus panel opened by its button
// and closed again; the other words; the level-complete popup.
std::string scriptFor(const FirstLevel& level, const fs::path& dir) {
  std::ostringstream s;
  auto shot = [&](double at, const char* screen) { s << "at " << at << " shot " << (dir / screen).string() << ".png\n"; };
  shot(5, "start");
  s << "at 5.5 tap Start2/Canvas/langBtn\n";
  shot(7, "language");
  s << "at 7.5 key Escape\n"
    << "at 9 tap Start2/Canvas/playBtn\n"
    << "at 13 swipe " << level.words[0] << "\n";
  shot(15, "board");
  if (!level.bonus.empty()) s << "at 16 swipe " << level.bonus[0] << "\n";
  s << "at 18 tap Game2/Canvas/ebtn\n";
  shot(19.5, "bonus");
  s << "at 20 key Escape\n";
  double at = 21;
  for (std::size_t i = 1; i < level.words.size(); ++i, at += 2) s << "at " << at << " swipe " << level.words[i] << "\n";
  shot(at + 4, "complete");
  s << "at " << at + 5 << " quit\n";
  return s.str();
}

fs::path reference(const Language& lang, const char* screen) {
  return fs::path(WG_TEST_FIXTURES) / "pictures" / "screens" / (std::string(lang.name) + "_" + screen + ".png");
}

TEST(ScreenPictures, FirstLevelScreensMatchTheirReferences) {
  const ScratchFolder scratch;
  ASSERT_FALSE(scratch.path().empty());
  eng::ImageCompare cmp(kTolerance);
  for (const Language& lang : kLanguages) {
    SCOPED_TRACE(lang.name);
    const FirstLevel level = firstLevel(lang.index);
    ASSERT_FALSE(level.words.empty()) << "no first level";
    const fs::path dir = scratch.path() / lang.name;
    fs::create_directories(dir);
    const fs::path scriptFile = dir / "script.txt";
    std::ofstream(scriptFile) << scriptFor(level, dir);
    ASSERT_TRUE(giftNotDue(dir / "data"));
    // A weekday: the weekend quest would open its introduction on the start screen.
    const ProgramRun run = runGame({"--headless", "--verbose", "--date", "2026-12-23", "--lang", std::to_string(lang.index), "--data-dir",
                                    (dir / "data").string(), "--script", scriptFile.string(), "--shot-size", "270x480"},
                                   dir / "program.log");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The script reached what its pictures show.
    EXPECT_TRUE(run.said("popup 'changelangue' opened")) << run.output;
    EXPECT_TRUE(run.said("popup 'Epanl' opened")) << run.output;
    EXPECT_TRUE(run.said("popup 'finishpanl' opened")) << run.output;
    for (const char* screen : kScreens) {
      SCOPED_TRACE(screen);
      const fs::path shot = dir / (std::string(screen) + ".png");
      ASSERT_TRUE(fs::exists(shot)) << run.output;
      const fs::path ref = reference(lang, screen);
checkAgainstReference(cmp, shot, ref, "wg_screen_" + std::string(lang.name) + "_" + screen);
    }
  }
}

}  // namespace
}  // namespace game::test
