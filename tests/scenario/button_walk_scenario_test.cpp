// Every visible button of the start screen and of the board does something: each is tapped in
// a fresh game, and the game after the tap must differ from the same game left alone for the
// same time (another scene, a popup, a changed node tree or store, a sound besides the click),
// and no tap may ask for a popup template that does not exist. Hidden buttons are skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/date.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/random.h"
#include "platform/prefs.h"
#include "scenario_game.h"
#include "ui/popup.h"

namespace scenario {
namespace {


std::string pathOf(const eng::Node* n, const eng::Node* root) {
  std::string p;
  for (; n && n != root; n = n->parent()) p = p.empty() ? n->name() : n->name() + "/" + p;
  return p;
}

void visit(const eng::Node* n, const std::function<void(const eng::Node*)>& fn) {
  if (!n->activeInHierarchy()) return;
  fn(n);
  for (auto& c : n->children()) visit(c.get(), fn);
}

struct ScreenSetup {
  std::string name;
  int level;  // -1: the start screen of a fresh install
};

class ButtonWalk : public ::testing::TestWithParam<ScreenSetup> {
 protected:
  void SetUp() override { eng::date::setStartDay({2027, 1, 5, 0, 0, 0}); }
  void TearDown() override {
    eng::date::clearStartDay();
    eng::log::setSink(nullptr);
  }

  void boot(ScenarioGame& g) {
    eng::Random::shared().seed(7);
    const ScreenSetup s = GetParam();
    g.withStore({});  // the shop, as the game has it
    if (s.level < 0) {
      g.beforeStart([](plat::Prefs& p) { p.SetString("giftday", "01/01/2030"); });  // the welcome gift is not in the way
      g.start("Start2", 0, 3.f);
      return;
    }
    g.beforeStart([s](plat::Prefs& p) {
      for (const char* k : {"huaciyd", "hintyd", "havedicyd"}) p.SetInt(k, 1);
      p.SetInt("mulhintLV", -1);
      p.SetInt("buykeyyd4_6", -1);
      p.SetInt("finishnum", s.level);
      p.SetInt("nowL", s.level);
      p.SetInt("Totalcoin", 500);
      p.SetString("giftday", "01/01/2030");  // no free gift is due
    });
    g.start("Game2", 0, 3.f);
  }

  // What the player could notice: the scene, the popups, the active nodes with their texts,
  // sprites and places, the sounds besides the click.
  static std::string picture(ScenarioGame& g) {
    std::ostringstream out;
    out << g.engine().scenes().currentName() << "|" << game::Popup::anyOpen() << "|";
    for (const auto& n : game::Popup::stacks().names) out << n << ",";
    eng::Node* root = g.engine().sceneRoot();
    if (root)
      visit(root, [&](const eng::Node* n) {
        const eng::Vec2 p = n->worldPosition();
        out << pathOf(n, root) << "@" << std::lround(p.x / 8) << "," << std::lround(p.y / 8);
        if (n->text) out << "'" << n->text->text;
        if (n->image) out << "#" << n->image->sprite;
        out << ";";
      });
    for (int s : g.sounds())
      if (s != 0) out << "s" << s;
    return out.str();
  }

  std::vector<std::string> buttons(ScenarioGame& g) {
    std::vector<std::string> out;
    eng::Node* root = g.engine().sceneRoot();
    if (!root) return out;
    visit(root, [&](const eng::Node* n) {
      if (n->button && n->button->onClick && n->button->interactable && n->interactableInHierarchy())
        out.push_back(pathOf(n, root));
    });
    return out;
  }
};

TEST_P(ButtonWalk, EveryVisibleButtonDoesSomething) {
  std::vector<std::string> paths;
  std::string still;
  {
    ScenarioGame g;
    boot(g);
    ASSERT_FALSE(game::Popup::anyOpen()) << game::Popup::topName().value_or("");
    paths = buttons(g);
    g.clearSounds();
    g.advance(1.5f);
    still = picture(g);
  }
  ASSERT_FALSE(paths.empty());
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    std::vector<std::string> missing;
    ScenarioGame g;
    boot(g);
    eng::log::setSink([&](eng::log::Level, std::string_view line) {
      if (line.find("no template") != std::string_view::npos || line.find("unknown popup") != std::string_view::npos)
        missing.emplace_back(line);
    });
    g.clearSounds();
    eng::Node* n = g.node(path);
    ASSERT_NE(n, nullptr);
    const std::string name = n->name();  // the tap may end the scene and the node with it
    ASSERT_TRUE(g.tap(n));
    g.advance(1.5f);
    const bool changed = picture(g) != still;
    eng::log::setSink(nullptr);
    EXPECT_TRUE(missing.empty()) << missing.front();
    EXPECT_TRUE(changed) << "tapping " << path << " changed nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ButtonWalk,
                         ::testing::Values(ScreenSetup{"StartScreen", -1}, ScreenSetup{"BoardLevelOne", 0}, ScreenSetup{"BoardLevel41", 40}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace scenario
