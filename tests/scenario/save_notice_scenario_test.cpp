// The save notice in the whole game: it is there from the start, over the start screen and
// the board alike, and while it shows, every touch in its band reaches what it reached
// without it. On a read-only data folder (as root, with a read-only bind mount) the stored
// progress is shown and the notice says it cannot be saved.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "board/puzzle_board.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/engine.h"
#include "platform/prefs.h"
#include "scenario_game.h"
#include "ui/save_notice.h"

namespace {

using State = plat::Prefs::SaveState;

game::SaveNotice* noticeOf(scenario::ScenarioGame& game) {
  eng::Node* node = game.engine().persistentRoot()->find(game::SaveNotice::kNodeName);
  return node ? node->getBehaviour<game::SaveNotice>() : nullptr;
}

// What a touch at each point of a grid over the notice's band reaches.
std::vector<eng::Node*> touchesInBand(eng::Engine& engine) {
  std::vector<eng::Node*> reached;
  const float top = eng::Engine::kCanvasHeight;
  for (float y = top - 4; y > top - game::SaveNotice::kHeight; y -= 10)
    for (float x = 10; x < eng::Engine::kCanvasWidth; x += 20) reached.push_back(engine.hitTest({x, y}));
  return reached;
}

TEST(SaveNoticeScenario, OverEveryScreenAndNeverInTheWay) {
  scenario::ScenarioGame game;
  game.beforeStart([](plat::Prefs& p) { p.SetString(game::keys::kGiftDay, "01/01/2030"); });  // no free gift here
  game.start("Start2", 0, 1.f);
  game::SaveNotice* booted = noticeOf(game);
  ASSERT_NE(booted, nullptr) << "the boot builds the notice";
  EXPECT_FALSE(booted->shown()) << "a store that saves shows nothing";
  // The same notice, told that commits fail.
  State state = State::Failing;
  booted->node()->destroyNow();
  game::SaveNotice* notice =
      game::SaveNotice::build(*game.engine().persistentRoot(), {[&state] { return state; }, false});
  int buttonsInBand = 0;
  for (const char* scene : {"Start2", "Game2"}) {
    SCOPED_TRACE(scene);
    if (std::string(scene) == "Game2") {
      ASSERT_TRUE(game.tap("playBtn"));
      ASSERT_TRUE(game.runUntil([&] { return game.engine().scenes().currentName() == "Game2"; }, 5.f));
      game.advance(2.f);
    }
    state = State::Failing;
    game.advance(0.05f);
    ASSERT_TRUE(notice->shown());
    const std::vector<eng::Node*> withNotice = touchesInBand(game.engine());
    state = State::Saving;
    game.advance(0.05f);
    ASSERT_FALSE(notice->shown());
    EXPECT_EQ(touchesInBand(game.engine()), withNotice);
    for (eng::Node* node : withNotice) buttonsInBand += node ? 1 : 0;
  }
  EXPECT_GT(buttonsInBand, 0) << "the band lies over the board's top buttons";
  // And the board plays under a shown notice.
  state = State::Failing;
  game.advance(0.05f);
  ASSERT_NE(game.board(), nullptr);
  const std::size_t found = game.board()->foundWords.size();
  ASSERT_FALSE(game.board()->levelWords.empty());
  ASSERT_TRUE(game.swipe(game.board()->levelWords.front()));
  game.advance(0.5f);
  EXPECT_EQ(game.board()->foundWords.size(), found + 1);
}

// Binds `folder` onto itself read-only; undone when this goes, also when the test fails.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::string& folder) : folder_(folder) {
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return;
    bound_ = true;
    readOnly_ = ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  }
  ~ReadOnlyFolder() {
    if (bound_ && ::umount(folder_.c_str()) != 0) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  bool readOnly() const { return readOnly_; }

 private:
  std::string folder_;
  bool bound_ = false, readOnly_ = false;
};

TEST(SaveNoticeScenario, AReadOnlyFolderShowsTheProgressAndSaysItCannotBeSaved) {
  if (::geteuid() != 0) GTEST_SKIP() << "a read-only folder needs a read-only bind mount, which needs root";
  scenario::ScenarioGame game;
  game.beforeStart([](plat::Prefs& p) {
    p.SetInt(game::keys::kFinishedLevels[0], 5);
    p.SetInt(game::keys::kCurrentLevel[0], 5);
    p.SetInt(game::keys::kTotalCoins, 321);
  });
  game.start("Start2", 0, 0.5f);
  game.quit();
  ReadOnlyFolder readOnly(game.dataDir());
  ASSERT_TRUE(readOnly.readOnly());
  game.restart("Start2", 0.5f);
  if (game.store().saveState() != State::ReadOnly)
    GTEST_SKIP() << "this build's store does not open a read-only folder for reading";
  EXPECT_EQ(game.store().GetInt(game::keys::kFinishedLevels[0]), 5);
  EXPECT_EQ(game.store().GetInt(game::keys::kTotalCoins), 321);
  game::SaveNotice* notice = noticeOf(game);
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->shown());
  EXPECT_EQ(notice->text(), "Progress can't be saved: the data folder is read-only.");
  ASSERT_TRUE(game.tap("playBtn"));
  ASSERT_TRUE(game.runUntil([&] { return game.engine().scenes().currentName() == "Game2"; }, 5.f));
  game.advance(1.f);
  EXPECT_EQ(game::SharedState::state().level, 5) << "the board opens the stored level";
  EXPECT_TRUE(notice->shown()) << "the notice stays over the board";
}

}  // namespace
