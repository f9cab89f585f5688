// Every sprite the screens and popups that exist ask for is in the packaged resources: the
// splash, the start screen, the board, the language list (with its selected entry) and the
// level-complete popups are built, their node trees walked (hidden nodes too), and each sprite
// path they name must be found by the resource store over the real resources folder.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "../board/board_env.h"
#include "engine/resources.h"
#include "progress/level_complete_templates.h"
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
    packaged.setRoot(WG_SOURCE_RESOURCES);
    SharedState::state().level = 0;
    LanguagePicker::registerTemplate();
  }
  void TearDown() override {
    for (auto& [name, node] : screens) node->destroyNow();
    screens.clear();
    BoardEnv::TearDown();
  }
  eng::Node& screen(const std::string& name) {
    auto& slot = screens[name];
    if (!slot) slot = engine->persistentRoot()->addChild(name);
    return *slot;
  }

  eng::ResourceStore packaged;
  std::map<std::string, eng::NodePtr> screens;
};

TEST_F(ScreenSpritesContent, EverySpriteTheScreensNameIsPackaged) {
  buildSplashScene(screen("Splash"));
  buildStartScene(screen("Start2"));
  buildGameScene(screen("Game2"));
  screens["finishpanl"] = buildLevelCompletePopup();
  screens["allLevels"] = buildAllLevelsNotice();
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

}  // namespace
}  // namespace game::test
