// A window of another shape than the reference canvas: with canvas fitting on, the engine's
// canvas takes the window's shape (no bars) and follows its resizing, the scene root, its
// full-screen layers and the persistent root take its size, and a touch at a window corner
// lands on that canvas corner; with fitting off the reference canvas stays, letter-boxed.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/sdl/canvas_view.h"
#include "engine/sdl/event_mapper.h"

namespace eng {
namespace {

SDL_Event fingerAt(float x, float y) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 3;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event resized(int w, int h) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

TEST(FittedCanvasView, WindowShapesGiveTheirCanvasAndCornersMapToCorners) {
  struct Case {
    bool fit;
    int w, h;
    Vec2 canvas;  // the engine's canvas afterwards
    float barX, barY;
  };
  const Case cases[] = {
      {true, 360, 800, {1021, 2270}, 0, 0},
      {true, 1920, 1080, {3413, 1920}, 0, 0},
      {true, 600, 960, {1200, 1920}, 0, 0},
      {true, 540, 960, {1080, 1920}, 0, 0},
      {false, 360, 800, {1080, 1920}, 0, 80},  // letter-boxed: bars above and below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.fit ? " fitted" : " boxed"));
    Engine engine;
    // A screen built on the reference canvas: a full-screen layer with a part at its top-right.
    engine.scenes().registerScene("S", [](Node& root) {
      auto layer = root.addChild("Canvas");
      layer->size = root.size;
      layer->addChild("corner")->anchor = {1, 1};
    });
    engine.scenes().load("S");
    engine.step();
    EventMapper mapper(engine);
    mapper.setFitCanvas(c.fit);
    mapper.handle(resized(c.w, c.h));
    EXPECT_EQ(engine.canvasSize(), c.canvas);
    EXPECT_EQ(engine.sceneRoot()->size, c.canvas);
    EXPECT_EQ(engine.persistentRoot()->size, c.canvas);
    EXPECT_NEAR(mapper.view().offsetX(), c.barX, 0.5f);
    EXPECT_NEAR(mapper.view().offsetY(), c.barY, 0.5f);
    // The window's top-left corner: the canvas's top-left (y up), less any bar.
    mapper.handle(fingerAt(0, 0));
    auto events = engine.input().takePending();
    ASSERT_EQ(events.size(), 1u);
    if (c.barY == 0) {
      EXPECT_NEAR(events[0].pos.x, 0, 0.5f);
      EXPECT_NEAR(events[0].pos.y, c.canvas.y, 1.f);
    } else {
      EXPECT_GT(events[0].pos.y, c.canvas.y);  // in the bar above the canvas
    }
    // The layer follows the resize, and the part at its corner sits at the canvas's corner.
    EXPECT_EQ(engine.sceneRoot()->find("Canvas")->size, c.canvas);
    EXPECT_EQ(engine.sceneRoot()->find("corner")->worldPosition(), (Vec2{c.canvas.x, c.canvas.y}));
  }
}

TEST(FittedCanvasView, UnusableCanvasSizesFallBackToTheReference) {
  Engine engine;
  for (const Vec2 bad : {Vec2{0, 1920}, Vec2{1080, -5}, Vec2{0.5f, 0.5f}}) {
    engine.setCanvasSize({700, 1400});
    engine.setCanvasSize(bad);
    EXPECT_EQ(engine.canvasSize(), (Vec2{Engine::kCanvasWidth, Engine::kCanvasHeight}));
  }
  CanvasView view(360, 800);
  view.setCanvas({1021, 2270});
  view.setCanvas({0, 0});  // ignored
  EXPECT_EQ(view.canvas(), (Vec2{1021, 2270}));
  const Vec2 p = view.toPixel({500, 1000});
  const Vec2 back = view.toCanvas(p);
  EXPECT_NEAR(back.x, 500, 0.01f);
  EXPECT_NEAR(back.y, 1000, 0.01f);
}

}  // namespace
}  // namespace eng
