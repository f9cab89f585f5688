/*
 * Feeds touches, keys and text into the input system and checks which nodes respond and for how
 * long the per-frame state lasts. The touch helpers queue one event and step the engine once, so a
 * tap takes two frames, one for down and one for up. Buttons append their name to a shared list of
 * clicks, which the tests compare or clear between cases. The last test drives a bare input object
 * and starts its frames by hand.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_fixture.h"

namespace {

using eng::TouchPhase;
using eng::Vec2;

class InputTest : public engtest::EngineTest {
 protected:
  // A button of 200 x 100 centred at (x, y) on the canvas.
  eng::NodePtr button(const std::string& name, float x, float y, eng::Node* parent = nullptr) {
    auto b = add(name, parent);
    b->anchor = {0, 0};
    b->position = {x, y};
    b->size = {200, 100};
    b->setButton([this, name] { clicks.push_back(name); });
    return b;
  }
  void touch(TouchPhase ph, Vec2 p, int finger = 0) {
    // A pushed touch has no effect until the step that follows.
    engine.input().pushTouch({finger, ph, p});
    engine.step();
  }
  void tap(Vec2 p) {
    touch(TouchPhase::Down, p);
    touch(TouchPhase::Up, p);
  }
  std::vector<std::string> clicks;
};

TEST_F(InputTest, ClickGoesToTopmostButtonUnderFinger) {
  button("below", 500, 500);
  auto above = button("above", 550, 500);
  // The buttons span x 400 to 600 and 450 to 650. 560 lies in both, so the later sibling wins; 420
  // hits only the lower one and 900 neither.
  tap({560, 500});
  tap({420, 500});
  tap({900, 900});
  EXPECT_EQ(clicks, (std::vector<std::string>{"above", "below"}));
  // The first sibling lies beneath the others, so the same point now belongs to the other button.
  above->setAsFirstSibling();
  tap({560, 500});
  EXPECT_EQ(clicks.back(), "below");
}

TEST_F(InputTest, ClickNeedsReleaseOverTheSameInteractableButton) {
  struct Case {
    const char* what;
    std::function<void(eng::Node&)> setup;
    bool clicked;
  };
  // Each setup changes one thing on the button or its parent's group. Only visibility is ignored:
  // a group with alpha 0 still lets its button be clicked.
  const Case cases[] = {
      {"plain", [](eng::Node&) {}, true},
      {"button not interactable", [](eng::Node& b) { b.button->interactable = false; }, false},
      {"inactive", [](eng::Node& b) { b.setActive(false); }, false},
      {"parent group not interactable", [](eng::Node& b) { b.parent()->group.emplace().interactable = false; }, false},
      {"parent group lets rays through", [](eng::Node& b) { b.parent()->group.emplace().blocksRaycasts = false; }, false},
      {"parent invisible but interactable", [](eng::Node& b) { b.parent()->group.emplace().alpha = 0; }, true},
  };
  for (const auto& c : cases) {
    auto holder = add("holder");
    // The holder fills the canvas, so positions measured from its corner equal canvas positions.
    holder->size = {eng::Engine::kCanvasWidth, eng::Engine::kCanvasHeight};
    auto b = button("b", 500, 500, holder.get());
    c.setup(*b);
    clicks.clear();
    tap({500, 500});
    EXPECT_EQ(clicks.size(), c.clicked ? 1u : 0u) << c.what;
    // The holder goes at once, so that it cannot take part in the next case's hit test.
    holder->destroyNow();
  }
  button("b", 500, 500);
  clicks.clear();
  touch(TouchPhase::Down, {500, 500});
  // The button ends at x = 600, so the finger is off it before the release.
  touch(TouchPhase::Move, {900, 500});
  touch(TouchPhase::Up, {900, 500});
  EXPECT_TRUE(clicks.empty()) << "released elsewhere";
}

TEST_F(InputTest, OpaquePanelAboveBlocksWhileChildImageRoutesToItsButton) {
  auto b = button("b", 500, 500);
  auto icon = add("icon", b.get());
  icon->setImage("Sprites/icon");  // raycast target without handlers of its own
  tap({500, 500});
  EXPECT_EQ(clicks, (std::vector<std::string>{"b"}));

  auto mask = add("mask");
  mask->size = {eng::Engine::kCanvasWidth, eng::Engine::kCanvasHeight};
  mask->setImage("");
  mask->color = {0, 0, 0, 0.6f};
  tap({500, 500});
  EXPECT_EQ(clicks.size(), 1u) << "the mask swallows the tap";
  // The panel stays in place but no longer takes part in hit testing, so the button is reachable
  // again.
  mask->image->raycastTarget = false;
  tap({500, 500});
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(InputTest, PointerHandlersSeeDownDragEnterExitAndUp) {
  std::vector<std::string> ev;
  auto key = [&](const std::string& name, float x) {
    auto k = add(name);
    k->anchor = {0, 0};
    k->position = {x, 500};
    k->size = {100, 100};
    // The handlers copy the key's name but refer to the shared list, which therefore has to
    // outlive the touches.
    auto& p = k->pointer.emplace();
    p.onDown = [&ev, name](int, Vec2) { ev.push_back(name + " down"); };
    p.onUp = [&ev, name](int, Vec2) { ev.push_back(name + " up"); };
    p.onEnter = [&ev, name](int, Vec2) { ev.push_back(name + " enter"); };
    p.onExit = [&ev, name](int, Vec2) { ev.push_back(name + " exit"); };
    p.onDrag = [&ev, name](int, Vec2 at) { ev.push_back(name + " drag " + std::to_string(static_cast<int>(at.x))); };
    return k;
  };
  key("A", 100);
  key("B", 300);
  touch(TouchPhase::Down, {100, 500});
  touch(TouchPhase::Move, {180, 500});   // between the keys
  touch(TouchPhase::Move, {300, 500});
  touch(TouchPhase::Up, {300, 500});
  // Enter and exit follow the finger, while drag and up stay with the pressed key: A still gets
  // the drag at 300 and the release over B. The release also ends the hover, hence the closing B
  // exit.
  EXPECT_EQ(ev, (std::vector<std::string>{"A enter", "A down", "A exit", "A drag 180", "B enter", "A drag 300",
                                           "A up", "B exit"}));
  EXPECT_EQ(engine.input().touchCount(), 0);
}

TEST_F(InputTest, FingersAreTrackedAndFlagsLastOneFrame) {
  auto& in = engine.input();
  touch(TouchPhase::Down, {10, 10}, 0);
  EXPECT_TRUE(in.fingerDownThisFrame());
  touch(TouchPhase::Down, {20, 20}, 1);
  EXPECT_EQ(in.touchCount(), 2);
  touch(TouchPhase::Move, {30, 30}, 1);
  EXPECT_FALSE(in.fingerDownThisFrame());
  EXPECT_EQ(in.fingers()[1].pos, (Vec2{30, 30}));
  touch(TouchPhase::Up, {10, 10}, 0);
  EXPECT_TRUE(in.fingerUpThisFrame());
  // Lifting finger 0 closes the gap in the list, so finger 1 moves to index 0; identify fingers by
  // id, not by index.
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.fingers()[0].id, 1);
}

TEST_F(InputTest, BackKeyIsSeenForExactlyOneFrame) {
  auto& in = engine.input();
  in.pushBack();
  // The press is only queued here and becomes visible with the next step.
  EXPECT_FALSE(in.backPressed());
  engine.step();
  EXPECT_TRUE(in.backPressed());
  engine.step();
  EXPECT_FALSE(in.backPressed());
}

TEST_F(InputTest, HandlerDestroyingItsNodeIsSafe) {
  auto b = button("b", 500, 500);
  // The handler captures a raw pointer because an owning one would keep the node alive from inside
  // itself.
  eng::Node* raw = b.get();
  b->pointer.emplace().onDown = [raw](int, Vec2) { raw->destroyNow(); };
  eng::NodeRef ref = b;
  // Dropping the test's own handle lets the expired reference prove that the node was really
  // freed. The release then finds no button, so no click follows.
  b.reset();
  tap({500, 500});
  EXPECT_TRUE(ref.expired());
  EXPECT_TRUE(clicks.empty());
}

}  // namespace

namespace {
// Content of a scroll area is hit where it is drawn: shifted by the scroll offset.
TEST_F(InputTest, ScrolledContentIsHitWhereItIsDrawn) {
  auto area = add("area");
  area->anchor = {0, 0};
  area->position = {540, 960};
  area->size = {1080, 1920};
  area->scroll = eng::ScrollPart{};
  area->scroll->offset = 300;  // content moved up by 300
  auto content = add("content", area.get());
  content->size = {1080, 1920};
  button("item", 500, 500, content.get());  // anchored to the content's lower-left corner
  // The item is laid out at y = 500 but drawn 300 higher, covering 750 to 850, so its unscrolled
  // place must miss.
  tap({500, 500});
  EXPECT_TRUE(clicks.empty());
  tap({500, 800});
  EXPECT_EQ(clicks, std::vector<std::string>{"item"});
}
}  // namespace

namespace {

TEST(InputKeys, TextAndKeysArriveForOneFrameInOrder) {
  eng::Input in;
  in.pushText("w");
  in.pushText("ä");
  in.pushKey(eng::Key::Backspace);
  in.pushKey(eng::Key::Enter);
  EXPECT_EQ(in.textThisFrame(), "") << "nothing before the frame starts";
  in.beginFrame();
  EXPECT_EQ(in.textThisFrame(), "wä");
  EXPECT_EQ(in.keysThisFrame(), (std::vector<eng::Key>{eng::Key::Backspace, eng::Key::Enter}));
  EXPECT_TRUE(in.keyPressed(eng::Key::Enter));
  EXPECT_FALSE(in.keyPressed(eng::Key::Tab));
  // Starting another frame with nothing queued empties both the text and the keys.
  in.beginFrame();
  EXPECT_EQ(in.textThisFrame(), "");
  EXPECT_TRUE(in.keysThisFrame().empty());
}

}  // namespace
