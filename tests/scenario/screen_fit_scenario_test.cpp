// The screens on windows of other shapes than the 1080 x 1920 reference, with and without the
// banner ad: for each window size (its canvas from eng::Engine::fittedCanvas) and banner state
// (no ads, a banner, a player who bought coins and sees none) the start screen, the board and
// the pack list are opened in the whole game and their named parts are held to the canvas: the
// top bar at the top edge, nothing outside the canvas, the bottom buttons and the wheel clear
// of a banner and down at the edge without one, the list reaching to the banner or the edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/banner_space.h"
#include "engine/date.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "platform/prefs.h"
#include "scenario_game.h"
#include "ui/list_room.h"

namespace scenario {
namespace {

enum class Banner { None, Shown, Bought };

struct Window {
  int width, height;
};

const Window kWindows[] = {{1080, 1920}, {1080, 2400}, {1440, 2560}, {1200, 1920}, {1920, 1080}};
const Banner kBanners[] = {Banner::None, Banner::Shown, Banner::Bought};

const char* bannerName(Banner b) { return b == Banner::None ? "no ads" : b == Banner::Shown ? "banner" : "bought"; }

class ScreenFit : public ::testing::Test {
 protected:
  void SetUp() override { eng::date::setStartDay({2027, 1, 5, 0, 0, 0}); }
  void TearDown() override { eng::date::clearStartDay(); }

  // Boots on `scene` for a window of that size; `levels` English levels finished.
  void boot(ScenarioGame& g, Window w, Banner b, const std::string& scene, int levels) {
    canvas = eng::Engine::fittedCanvas(w.width, w.height);
    g.withCanvas(canvas);
    if (b != Banner::None) g.withAds(plat::AdServiceSettings{});
    g.beforeStart([b, levels](plat::Prefs& p) {
      for (const char* k : {"huaciyd", "hintyd", "havedicyd"}) p.SetInt(k, 1);
      p.SetInt("mulhintLV", -1);
      p.SetInt("buykeyyd4_6", -1);
      p.SetInt("finishnum", levels);
      p.SetInt("nowL", levels);
      p.SetString("giftday", "01/01/2030");  // no free gift is due
      if (b == Banner::Bought) p.SetInt("hsales", 3);
    });
    g.start(scene, 0, 4.f);  // the ad library is ready and the entrances are over
  }

  eng::Rect rect(ScenarioGame& g, const std::string& path) {
    eng::Node* n = g.node(path);
    EXPECT_NE(n, nullptr) << path;
    return n ? n->worldRect() : eng::Rect{};
  }

  // The rectangle lies on the canvas (a unit of slack for rounding).
  void onCanvas(const eng::Rect& r, const std::string& what) const {
    EXPECT_GE(r.x, -1.f) << what;
    EXPECT_GE(r.y, -1.f) << what;
    EXPECT_LE(r.x + r.w, canvas.x + 1.f) << what;
    EXPECT_LE(r.y + r.h, canvas.y + 1.f) << what;
  }

  static float expectedBanner(Banner b) { return b == Banner::Shown ? game::BannerSpace::kWideHeight : 0.f; }

  eng::Vec2 canvas;
};

TEST_F(ScreenFit, FittedCanvasesOfWindowShapes) {
  struct Case {
    Window window;
    eng::Vec2 canvas;
  };
  const Case cases[] = {
      {{1080, 1920}, {1080, 1920}},  // the reference
      {{540, 960}, {1080, 1920}},    // the same shape, smaller
      {{1440, 2560}, {1080, 1920}},
      {{1080, 2400}, {1021, 2270}},  // very tall: scaled mostly by width, the height grows
      {{360, 800}, {1021, 2270}},
      {{1080, 2160}, {1049, 2097}},  // just at the 0.5 aspect
      {{1200, 1920}, {1200, 1920}},  // wider than the reference: scaled by height
      {{1920, 1080}, {3413, 1920}},  // a landscape window
      {{0, 1920}, {1080, 1920}},     // no window yet: the reference
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.window.width) + "x" + std::to_string(c.window.height));
    const eng::Vec2 fitted = eng::Engine::fittedCanvas(c.window.width, c.window.height);
    EXPECT_FLOAT_EQ(fitted.x, c.canvas.x);
    EXPECT_FLOAT_EQ(fitted.y, c.canvas.y);
  }
}

TEST_F(ScreenFit, BoardFitsEveryWindowAndBanner) {
  for (const Window w : kWindows) {
    for (const Banner b : kBanners) {
      SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height) + ", " + bannerName(b));
      ScenarioGame g;
      boot(g, w, b, "Game2", 5);
      const float banner = expectedBanner(b);
      ASSERT_FLOAT_EQ(game::BannerSpace::height(), banner);
      EXPECT_EQ(g.engine().sceneRoot()->size, canvas);
      // The top bar at the top edge.
      const eng::Rect pause = rect(g, "Canvas/pausebtn");
      EXPECT_NEAR(pause.y + pause.h, canvas.y - 35, 1.f);
      const eng::Rect grid = rect(g, "Canvas/valueP");
      EXPECT_NEAR(grid.y + grid.h, canvas.y - 170, 1.f);
      // Every part on the canvas; the wheel and the bottom buttons over the banner.
      for (const char* part : {"pausebtn", "title", "shufflebtn", "hintbtn", "Taskbtn", "valueP/valuePanl"})
        onCanvas(rect(g, std::string("Canvas/") + part), part);
      const eng::Rect wheel = rect(g, "Canvas/keyP/keypanl");
      onCanvas(wheel, "keypanl");
      EXPECT_GE(wheel.y, banner - 1.f);
      for (const char* part : {"shufflebtn", "hintbtn"}) EXPECT_GT(rect(g, std::string("Canvas/") + part).y, wheel.y);
      // The spelled word over the wheel, the middle of the grid's cells over the word.
      const eng::Rect word = rect(g, "Canvas/xsTextP");
      EXPECT_GT(word.y + word.h / 2, wheel.y + wheel.h);
      const eng::Rect cells = rect(g, "Canvas/valueP/valuePanl");
      EXPECT_GT(cells.y + cells.h / 2, word.y + word.h);
    }
  }
}

// A window resized while the board is open: the board is laid out as one opened at the new
// size (the grid and wheel split, the side buttons, every cell), and back again.
TEST_F(ScreenFit, ABoardResizedWhileOpenIsLaidOutAsOneOpenedAtThatSize) {
  const std::vector<std::string> parts{"Canvas/valueP", "Canvas/keyP", "Canvas/keyP/keypanl", "Canvas/shufflebtn",
                                       "Canvas/hintbtn", "Canvas/xsTextP"};
  // Every named part's rectangle and every cell's, on a board opened at `w`, or resized to it.
  const auto layout = [&](ScenarioGame& g) {
    std::vector<eng::Rect> out;
    for (const std::string& part : parts) out.push_back(rect(g, part));
    eng::Node* cells = g.node("Canvas/valueP/valuePanl");
    EXPECT_NE(cells, nullptr);
    if (cells)
      for (const auto& c : cells->children())
        if (c && c->activeInHierarchy()) out.push_back(c->worldRect());
    return out;
  };
  const auto expectSame = [&](const std::vector<eng::Rect>& got, const std::vector<eng::Rect>& want) {
    ASSERT_EQ(got.size(), want.size());
    ASSERT_GT(got.size(), parts.size() + 4);  // the cells are there
    for (std::size_t i = 0; i < got.size(); ++i) {
      const std::string what = i < parts.size() ? parts[i] : "cell " + std::to_string(i - parts.size());
      EXPECT_NEAR(got[i].x, want[i].x, 1.f) << what;
      EXPECT_NEAR(got[i].y, want[i].y, 1.f) << what;
      EXPECT_NEAR(got[i].w, want[i].w, 1.f) << what;
      EXPECT_NEAR(got[i].h, want[i].h, 1.f) << what;
    }
  };
  const Window reference{1080, 1920};
  for (const Window w : {Window{1080, 2400}, Window{1440, 2560}, Window{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
    std::vector<eng::Rect> want;
    {
      ScenarioGame opened;  // one game at a time: the game state is the process's
      boot(opened, w, Banner::None, "Game2", 5);
      want = layout(opened);
    }
    ScenarioGame resized;
    boot(resized, reference, Banner::None, "Game2", 5);
    const auto before = layout(resized);
    resized.engine().setCanvasSize(eng::Engine::fittedCanvas(w.width, w.height));
    resized.advance(0.5f);
    expectSame(layout(resized), want);
    resized.engine().setCanvasSize(eng::Engine::fittedCanvas(reference.width, reference.height));
    resized.advance(0.5f);
    expectSame(layout(resized), before);
  }
}

TEST_F(ScreenFit, StartScreenFitsEveryWindowAndBanner) {
  for (const Window w : kWindows) {
    for (const Banner b : kBanners) {
      SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height) + ", " + bannerName(b));
      ScenarioGame g;
      boot(g, w, b, "Start2", 40);  // the daily button is offered
      const float banner = expectedBanner(b);
      ASSERT_FLOAT_EQ(game::BannerSpace::height(), banner);
      for (const char* part : {"levelInfo", "coins", "setBtn", "langBtn", "Taskbtn", "title", "tree", "playBtn", "dailyBtn"})
        onCanvas(rect(g, std::string("Canvas/") + part), part);
      // The level and the coins along the top edge.
      for (const char* part : {"levelInfo", "coins"}) {
        const eng::Rect r = rect(g, std::string("Canvas/") + part);
        EXPECT_NEAR(r.y + r.h, canvas.y - 35, 1.f) << part;
      }
      // Play and the daily button stand in the middle, over the banner by as much as without it.
      ASSERT_TRUE(g.node("Canvas/dailyBtn")->activeInHierarchy());
      const eng::Rect play = rect(g, "Canvas/playBtn"), daily = rect(g, "Canvas/dailyBtn");
      EXPECT_NEAR(play.x + play.w / 2, canvas.x / 2, 1.f);
      EXPECT_NEAR(daily.y, canvas.y / 2 - 805 + banner, 1.f);
      EXPECT_GT(play.y, daily.y + daily.h);
    }
  }
}

TEST_F(ScreenFit, PackListReachesTheBannerOrTheBottomEdge) {
  for (const Window w : kWindows) {
    for (const Banner b : kBanners) {
      SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height) + ", " + bannerName(b));
      ScenarioGame g;
      boot(g, w, b, "Page2", 7);
      const float banner = expectedBanner(b);
      ASSERT_FLOAT_EQ(game::BannerSpace::height(), banner);
      const eng::Rect list = rect(g, "Canvas/rectS");
      EXPECT_NEAR(list.y + list.h, canvas.y - 215, 1.f);
      EXPECT_NEAR(list.y, b == Banner::Shown ? banner + game::ListRoom::kAboveBanner : 0.f, 1.f);
      EXPECT_NEAR(list.w, canvas.x, 1.f);
      const eng::Rect shadow = rect(g, "Canvas/shadowBottom");
      EXPECT_NEAR(shadow.y + shadow.h / 2, list.y + 20, 1.f);
      for (const char* part : {"titlebar/title", "backbtn"}) onCanvas(rect(g, std::string("Canvas/") + part), part);
      // The list scrolls to its end and no further, whatever its height.
      eng::Node* area = g.node("Canvas/rectS");
      ASSERT_TRUE(area->scroll.has_value());
      EXPECT_NEAR(area->scroll->maxOffset, std::max(0.f, area->child(0)->size.y - list.h), 1.f);
    }
  }
}

TEST_F(ScreenFit, DailyCalendarFitsEveryWindowAndBanner) {
  for (const Window w : kWindows) {
    for (const Banner b : kBanners) {
      SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height) + ", " + bannerName(b));
      ScenarioGame g;
      boot(g, w, b, "DailySence", 40);
      const float banner = expectedBanner(b);
      ASSERT_FLOAT_EQ(game::BannerSpace::height(), banner);
      for (const char* part : {"backbtn", "helpbtn", "jbsc", "yeart", "monthText", "lastbtn", "nextbtn", "CalendarPanl", "playArea/playbtn"})
        onCanvas(rect(g, std::string("Canvas/") + part), part);
      // The top bar at the top edge.
      for (const char* part : {"backbtn", "helpbtn", "jbsc"}) {
        const eng::Rect r = rect(g, std::string("Canvas/") + part);
        EXPECT_NEAR(r.y + r.h / 2, canvas.y - 110, 1.f) << part;
      }
      // Play stands 65 over the bottom edge, or over the banner by as much.
      const eng::Rect play = rect(g, "Canvas/playArea/playbtn");
      EXPECT_NEAR(play.y, canvas.y / 2 - 895 + banner, 1.f);
      EXPECT_GT(play.y, banner);
    }
  }
}

// A banner that goes while the list is open (a purchase) gives its room back to the list, and
// the board's wheel and buttons go back down.
TEST_F(ScreenFit, ScreensFollowTheBannerGoing) {
  const Window w{1080, 2400};
  {
    ScenarioGame g;
    boot(g, w, Banner::Shown, "Page2", 7);
    ASSERT_FLOAT_EQ(game::BannerSpace::height(), game::BannerSpace::kWideHeight);
    game::BannerSpace::set(0);
    EXPECT_NEAR(rect(g, "Canvas/rectS").y, 0.f, 1.f);
  }
  {
    ScenarioGame g;
    boot(g, w, Banner::Shown, "Game2", 5);
    const eng::Rect hintWith = rect(g, "Canvas/hintbtn"), wheelWith = rect(g, "Canvas/keyP/keypanl");
    game::BannerSpace::set(0);
    EXPECT_NEAR(rect(g, "Canvas/hintbtn").y, hintWith.y - game::BannerSpace::kWideHeight, 1.f);
    const eng::Rect wheel = rect(g, "Canvas/keyP/keypanl");
    EXPECT_NEAR(wheel.y, wheelWith.y - game::BannerSpace::kWideHeight, 1.f);
    EXPECT_NEAR(wheel.y + wheel.h, wheelWith.y + wheelWith.h, 1.f);  // the top edge stays
  }
}

// A window turned from portrait to landscape while the start screen is up: the corners' parts
// go to the new corners and the dimming mask still covers the whole canvas.
TEST_F(ScreenFit, ATurnedWindowTakesTheStartScreenAlong) {
  ScenarioGame g;
  boot(g, {1080, 1920}, Banner::None, "Start2", 5);
  canvas = eng::Engine::fittedCanvas(1920, 1080);
  g.engine().setCanvasSize(canvas);
  g.advance(0.1f);
  const eng::Rect coins = rect(g, "Canvas/coins"), level = rect(g, "Canvas/levelInfo");
  onCanvas(coins, "coins");
  onCanvas(level, "levelInfo");
  EXPECT_GT(coins.x, canvas.x - 500);
  EXPECT_LT(level.x + level.w, 500);
  const eng::Rect mask = rect(g, "Canvas/zhepanl");
  EXPECT_LE(mask.x, 0.f);
  EXPECT_LE(mask.y, 0.f);
  EXPECT_GE(mask.x + mask.w, canvas.x);
  EXPECT_GE(mask.y + mask.h, canvas.y);
}

}  // namespace
}  // namespace scenario
