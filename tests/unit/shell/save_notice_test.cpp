// The save notice: shown while the store is read-only, failing (or, where asked, not open at
// all), hidden while it saves, in the player's language, over every scene, one log line per
// change, and never in the way of a touch. Its look is held against reference pictures in
// tests/fixtures/pictures/ (run once with WG_UPDATE_PICTURES=1 after an intended change of
// the look, and look at the pictures before committing).
#include "ui/save_notice.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/headless_runner.h"
#include "engine/log.h"
#include "engine/sdl/image_compare.h"
#include "engine/sdl/renderer.h"
#include "platform/prefs.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using State = plat::Prefs::SaveState;

// Runs the notice in a headless engine against a store state that the test sets by hand. The
// notice reads the fixture's state through a callback, so a test assigns it, steps one frame and
// looks at the text, the log or the drawn picture. The notice hangs on the persistent root while
// the two scenes supply a background and a button beneath it. Log lines marked [save] are
// collected with their levels at matching indexes.
class SaveNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::log::setQuiet(true);
    eng::log::setSink([this](eng::log::Level level, std::string_view line) {
      // Lines from the rest of the engine are dropped, as they would upset the exact counts the
      // tests make.
      if (line.find("[save]") == std::string_view::npos) return;
      saveLines.emplace_back(line);
      saveLevels.push_back(level);
    });
    runner = std::make_unique<eng::HeadlessRunner>(WG_SOURCE_RESOURCES);
    // The language is chosen explicitly because the expected texts are literal English.
    engine().strings().select("English", engine().resources());
    engine().scenes().registerScene("First", [this](eng::Node& root) { buildScene(root, "first"); });
    engine().scenes().registerScene("Second", [this](eng::Node& root) { buildScene(root, "second"); });
    engine().scenes().load("First");
  }
  void TearDown() override {
    // The runner goes first, taking with it the notice, whose callback reads this fixture, and
    // anything it logs on the way still finds the sink in place.
    runner.reset();
    eng::log::setSink(nullptr);
    eng::log::setQuiet(false);
  }

  eng::Engine& engine() { return runner->engine(); }

  // A board-like background and a button right under the notice's band.
  void buildScene(eng::Node& root, const std::string& name) {
    auto background = root.addChild("background");
    background->size = {eng::Engine::kCanvasWidth, eng::Engine::kCanvasHeight};
    // The background takes no touches, so what a hit test finds is the button or something wrongly
    // lying over it.
    background->setImage("Sprites/bg_board").raycastTarget = false;
    auto button = root.addChild(name + "Button");
    button->anchor = {0.5f, 0.f};
    // Half the band's height puts the button's centre inside the band; the touch test asserts this
    // before relying on it.
    button->position = {0, SaveNotice::kHeight / 2};
    button->size = {600, 60};
    button->setImage("");
    // Both scenes' buttons raise the same counter, so tests compare it with its value before the
    // tap.
    button->setButton([this] { ++taps; });
  }

  // Hanging the notice on the persistent root rather than a scene's root is what lets it outlive a
  // scene change. The callback captures the fixture, not the present value, so later assignments
  // to state are seen.
  SaveNotice* build(bool showWhenMemoryOnly = false) {
    return SaveNotice::build(*engine().persistentRoot(), {[this] { return state; }, showWhenMemoryOnly});
  }

  std::unique_ptr<eng::HeadlessRunner> runner;
  State state = State::Saving;
  int taps = 0;
  std::vector<std::string> saveLines;
  std::vector<eng::log::Level> saveLevels;
};

TEST_F(SaveNoticeTest, ShownWhileSavesCannotGoThroughAndOneLinePerChange) {
  struct Step {
    State state;
    bool memoryOnlyShown;  // the notice's setting
    bool shown;
    const char* text;      // "" = not checked (hidden)
    std::size_t lines;     // [save] lines logged so far
  };
  const Step steps[] = {
      {State::Saving, false, false, "", 0},
      {State::ReadOnly, false, true, "Progress can't be saved: the data folder is read-only.", 1},
      {State::ReadOnly, false, true, "Progress can't be saved: the data folder is read-only.", 1},
      {State::Failing, false, true, "Progress can't be saved right now; retrying.", 2},
      {State::Saving, false, false, "", 3},
      {State::Saving, false, false, "", 3},
      {State::MemoryOnly, false, false, "", 3},
      {State::Failing, false, true, "Progress can't be saved right now; retrying.", 4},
  };
  SaveNotice* notice = build();
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE(i);
    state = step.state;
    engine().step(0.01f);
    EXPECT_EQ(notice->shown(), step.shown);
    if (step.shown) {
      EXPECT_EQ(notice->text(), step.text);
    }
    EXPECT_EQ(saveLines.size(), step.lines) << testing::PrintToString(saveLines);
  }
  // Stops the test on a wrong count, so that the indexing below stays inside both vectors.
  ASSERT_EQ(saveLines.size(), 4u);
  const struct {
    const char* part;
    eng::log::Level level;
  } said[] = {
      {"progress is not being saved (read-only)", eng::log::Level::Warn},
      {"progress is not being saved (failing)", eng::log::Level::Warn},
      {"progress is being saved again", eng::log::Level::Info},
      {"progress is not being saved (failing)", eng::log::Level::Warn},
  };
  for (std::size_t i = 0; i < std::size(said); ++i) {
    EXPECT_NE(saveLines[i].find(said[i].part), std::string::npos) << saveLines[i];
    EXPECT_EQ(saveLevels[i], said[i].level) << saveLines[i];
  }
}

TEST_F(SaveNoticeTest, AStoreThatNeverOpenedIsShownWhereAsked) {
  const struct {
    bool asked;
    bool shown;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    SaveNotice* notice = build(c.asked);
    state = State::MemoryOnly;
    engine().step(0.01f);
    EXPECT_EQ(notice->shown(), c.shown);
    if (c.shown) {
      EXPECT_EQ(notice->text(), "Progress can't be saved: the data folder can't be used.");
    }
    // Removes this round's notice at once, so the next round has only its own under the persistent
    // root.
    notice->node()->destroyNow();
  }
}

TEST_F(SaveNoticeTest, SpeaksThePlayersLanguageAndFollowsAChange) {
  SaveNotice* notice = build();
  state = State::Failing;
  engine().step(0.01f);
  struct Case {
    const char* table;
    const char* text;
  };
  const Case cases[] = {
      {"German", "Fortschritt kann gerade nicht gespeichert werden; neuer Versuch läuft."},
      {"Thailand", "ยังบันทึกความคืบหน้าไม่ได้ในขณะนี้ กำลังลองใหม่"},
      {"English", "Progress can't be saved right now; retrying."},
  };
  for (const auto& c : cases) {
    // The state stays at Failing throughout, so only the change of table can alter the text, and
    // it must do so by the next frame.
    engine().strings().select(c.table, engine().resources());
    engine().step(0.01f);
    EXPECT_EQ(notice->text(), c.text) << c.table;
  }
  EXPECT_EQ(saveLines.size(), 1u) << "a change of language is no change of the store";
}

TEST_F(SaveNoticeTest, StaysOverEverySceneAndTakesNoTouch) {
  SaveNotice* notice = build();
  state = State::ReadOnly;
  engine().step(0.01f);
  ASSERT_TRUE(notice->shown());
  // First is already the current scene; loading it again makes the notice survive a reload as well
  // as a change to another scene.
  for (const char* scene : {"First", "Second"}) {
    SCOPED_TRACE(scene);
    engine().scenes().load(scene);
    engine().step(0.01f);
    engine().step(0.01f);
    ASSERT_EQ(engine().scenes().currentName(), scene);
    ASSERT_TRUE(notice->shown()) << "the notice went with the scene";
    // The scene name is wrapped in a std::string because comparing two char pointers would compare
    // addresses, not letters.
    eng::Node* button = engine().findNode(std::string(scene == std::string("First") ? "first" : "second") + "Button");
    ASSERT_NE(button, nullptr);
    // The button lies under the band: a tap there reaches the button.
    const eng::Vec2 under = eng::HeadlessRunner::centreOf(*button);
    const eng::Rect band = notice->node()->find("strip")->worldRect();
    // Guards the check itself: a button outside the band would receive the tap whether or not the
    // notice let touches through.
    ASSERT_TRUE(under.y >= band.y && under.y <= band.y + band.h);
    EXPECT_EQ(engine().hitTest(under), button);
    const int before = taps;
    runner->tap(under);
    EXPECT_EQ(taps, before + 1);
  }
}

// --- the look ---

struct Picture {
  const char* name;   // tests/fixtures/pictures/<name>.png
  const char* table;  // string table
  State state;
};

const Picture kPictures[] = {
    {"save_notice_read_only", "English", State::ReadOnly},
    {"save_notice_read_only_german", "German", State::ReadOnly},  // two lines
    {"save_notice_failing_thai", "Thailand", State::Failing},
};

// Draws the engine's frame at 270 x 480 with the software renderer.
struct Frame {
  // The renderer draws into this surface, so the surface is created first and freed last. If
  // either creation fails the renderer is null, which a test must check before calling draw.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 270, 480, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ~Frame() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  void draw(eng::Engine& engine) {
    eng::SdlRenderer drawer(renderer, engine.resources(), eng::FontLocator(WG_SOURCE_RESOURCES));
    drawer.render(engine);
    // SDL may queue drawing commands; flushing makes sure the pixels are in the surface before it
    // is saved or compared.
    SDL_RenderFlush(renderer);
  }
};

fs::path reference(const Picture& p) { return fs::path(WG_TEST_FIXTURES) / "pictures" / (std::string(p.name) + ".png"); }

TEST_F(SaveNoticeTest, LooksLikeItsReferencePictures) {
  // Only the presence of the variable counts, so a value of 0 turns updating on too.
  const bool update = std::getenv("WG_UPDATE_PICTURES") != nullptr;
  const eng::ImageTolerance tolerance{1.0, 0.5, 32};
  eng::ImageCompare compare(tolerance);
  // A single notice serves all the pictures; language and state are changed under it between
  // frames.
  build();
  for (const Picture& p : kPictures) {
    SCOPED_TRACE(p.name);
    engine().strings().select(p.table, engine().resources());
    state = p.state;
    engine().step(0.01f);
    Frame frame;
    ASSERT_NE(frame.renderer, nullptr) << SDL_GetError();
    frame.draw(engine());
    // The process id in the name keeps test runs at the same time from overwriting each other's
    // pictures.
    const fs::path drawn = fs::temp_directory_path() / (std::string(p.name) + "_" + std::to_string(::getpid()) + ".png");
    ASSERT_EQ(IMG_SavePNG(frame.surface, drawn.c_str()), 0) << SDL_GetError();
    // In this mode the new picture replaces the reference and nothing is compared, so the run says
    // nothing about whether the look was right.
    if (update) {
      fs::copy_file(drawn, reference(p), fs::copy_options::overwrite_existing);
      fs::remove(drawn);
      continue;
    }
    ASSERT_TRUE(fs::exists(reference(p))) << "no reference picture " << reference(p);
    const eng::ImageDiff diff = compare.compareFiles(reference(p).string(), drawn.string());
    EXPECT_TRUE(diff.within(tolerance)) << diff.describe() << "; drawn " << drawn;
    // A picture that does not match is left in the temporary folder, at the path given in the
    // failure message, so it can be looked at.
    if (diff.within(tolerance)) fs::remove(drawn);

    // The same frame without the notice does not pass: the check sees the band and its text.
    state = State::Saving;
    // With the state at Saving the notice hides in this frame, so the bare frame differs from the
    // one above only by the band and its text.
    engine().step(0.01f);
    Frame bare;
    bare.draw(engine());
    SDL_Surface* expected = IMG_Load(reference(p).c_str());
    ASSERT_NE(expected, nullptr);
    const eng::ImageDiff without = compare.compareSurfaces(expected, bare.surface);
    SDL_FreeSurface(expected);
    // Checked separately, so that a comparison that could not be made is not mistaken for the
    // difference expected on the next line.
    EXPECT_TRUE(without.comparable) << without.error;
    EXPECT_FALSE(without.within(tolerance)) << without.describe();
  }
}

}  // namespace
}  // namespace game::test
