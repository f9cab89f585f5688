// Every sprite the screens and popups that exist ask for is in the packaged resources: the
// splash, the start screen, the board, the language list (with its selected entry) and the
// level-complete popups are built, their node trees walked (hidden nodes too), and each sprite
// path they name must be found by the resource store over the real resources folder. The logo's
// light sweep frames keep to the logo.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../board/board_env.h"
#include "engine/resources.h"
#include "platform/data_dir.h"
#include "progress/daily_templates.h"
#include "progress/level_complete_templates.h"
#include "shell/daily_calendar_screen.h"
#include "shell/language_picker.h"
#include "shell/shell_scenes.h"
#include "ui/template_store.h"

namespace game::test {
namespace {

// Sprite paths named by the images and particle systems under n, with the node that names them.
void collectSprites(const eng::Node& n, const std::string& where, std::map<std::string, std::string>& out) {
  const std::string path = where.empty() ? n.name() : where + "/" + n.name();
  if (n.image && !n.image->sprite.empty()) out.emplace(n.image->sprite, path);
  if (n.particles && !n.particles->sprite.empty()) out.emplace(n.particles->sprite, path);
  for (const auto& child : n.children()) collectSprites(*child, path, out);
}

class ScreenSpritesContent : public BoardEnv {
 protected:
  void SetUp() override {
    BoardEnv::SetUp();
    // The calendar screen keeps its document in the data folder: a folder of the test's own.
    char pattern[] = "/tmp/wg-sprites-XXXXXX";
    dataDir = mkdtemp(pattern);
    plat::DataDir::init(dataDir);
    packaged.setRoot(WG_SOURCE_RESOURCES);
    SharedState::state().level = 0;
    LanguagePicker::registerTemplate();
  }
  void TearDown() override {
    for (auto& [name, node] : screens) node->destroyNow();
    screens.clear();
    BoardEnv::TearDown();
    std::filesystem::remove_all(dataDir);
  }
  eng::Node& screen(const std::string& name) {
    auto& slot = screens[name];
    if (!slot) slot = engine->persistentRoot()->addChild(name);
    return *slot;
  }

  eng::ResourceStore packaged;
  std::map<std::string, eng::NodePtr> screens;
  std::string dataDir;
};

TEST_F(ScreenSpritesContent, EverySpriteTheScreensNameIsPackaged) {
  buildSplashScene(screen("Splash"));
  buildStartScene(screen("Start2"));
  buildGameScene(screen("Game2"));
  screens["finishpanl"] = buildLevelCompletePopup();
  screens["allLevels"] = buildAllLevelsNotice();
  DailyCalendarScreen::build(screen("DailySence"));
  screens["dailyOpen"] = buildDailyIntroPopup();
  screens["DailyHp"] = buildDailyHelpPopup();
  screens["dailyfinish"] = buildDailyFinishPopup();
  screens["DailyPause"] = buildDailyPausePopup();
  eng::NodePtr picker =
      engine->templates().instantiate(TemplateStore::templateKey(LanguagePicker::kTemplate), &screen("popups"));
  ASSERT_NE(picker, nullptr) << "the language list template is registered";
  engine->step();

  std::map<std::string, std::string> sprites;
  for (const auto& [name, node] : screens) collectSprites(*node, "", sprites);
  // The language list swaps the entry image when an entry is chosen.
  if (auto* list = picker->getBehaviour<LanguagePicker>())
    for (const std::string& sprite : list->buttonSprites) sprites.emplace(sprite, "changelangue (entry states)");

  EXPECT_GT(sprites.size(), 30u) << "the walk found the screens' images";
  std::set<std::string> missing;
  for (const auto& [sprite, node] : sprites)
    if (!packaged.exists(sprite)) {
      missing.insert(sprite);
      ADD_FAILURE() << "\"" << sprite << "\" (used by " << node << ") is in no resource folder or pack";
    }
  EXPECT_TRUE(missing.empty()) << missing.size() << " sprites missing";
}

// The light sweep over the logo is drawn frame by frame: every corner and arc end of its shapes
// lies on or inside the logo's disc (centre 256 256, radius 180 with its navy rim), so no light
// shows beside the logo, and the light moves from left to right.
TEST(LogoShineContent, SweepFramesStayWithinTheDiscAndMoveRight) {
  const std::filesystem::path res = WG_SOURCE_RESOURCES;
  std::ifstream table(res / "Sprite" / "logoShine.txt");
  std::vector<std::string> frames;
  for (std::string line; std::getline(table, line);)
    if (!line.empty()) frames.push_back(line);
  ASSERT_GE(frames.size(), 20u) << "Sprite/logoShine.txt lists the sweep";
  const std::regex point(R"(([ML]|A[0-9.]+ [0-9.]+ 0 0 [01] )(-?[0-9.]+) (-?[0-9.]+))");
  double lastMeanX = -1;
  int painted = 0;
  for (const std::string& frame : frames) {
    std::ifstream in(res / (frame + ".svg"));
    ASSERT_TRUE(in) << frame;
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Every shape keeps to the disc; the outer band (the first shape) shows where the light is.
    const std::size_t secondShape = svg.find("<path", svg.find("<path") + 1);
    double sumX = 0;
    int points = 0;
    for (std::sregex_iterator it(svg.begin(), svg.end(), point), end; it != end; ++it) {
      const double x = std::stod((*it)[2]), y = std::stod((*it)[3]);
      EXPECT_LE(std::hypot(x - 256, y - 256), 180.5) << frame << " has a point outside the logo at " << x << "," << y;
      if (static_cast<std::size_t>(it->position(0)) >= secondShape) continue;
      sumX += x;
      ++points;
    }
    if (points == 0) continue;
    ++painted;
    const double meanX = sumX / points;
    EXPECT_GE(meanX, lastMeanX - 0.5) << frame << " moves the light back to the left";
    lastMeanX = meanX;
  }
  EXPECT_GE(painted, static_cast<int>(frames.size()) - 2) << "only the first and last frames may be empty";
}

}  // namespace
}  // namespace game::test
