// The bot's summary says what the store file holds for the language it played, and its exit
// status says whether the store holds every level it played. The program runs seed a store,
// fill its disk or make it read-only (as root) and read the file back themselves.
#include "app/bot_tally.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <optional>
#include <string>

#include "core/stored_keys.h"
#include "platform/prefs.h"
#include "program_run.h"

namespace game::test {
namespace {

TEST(BotTally, KeptOnlyWhenTheStoreHoldsEveryLevelPlayed) {
  struct Case {
    int before;
    std::optional<int> after;
    int played;
    bool kept;
    const char* summary;
    const char* shortfall;  // part of it; "" when kept
  };
  const Case cases[] = {
      {3, 8, 5, true, "bot: FINISHNUM 3 -> 8 (+5)", ""},
      {3, 9, 5, true, "bot: FINISHNUM 3 -> 9 (+6)", ""},  // the start-up lifted FINISHNUM to the level in play
      {0, 0, 0, true, "bot: FINISHNUM 0 -> 0 (+0)", ""},
      {3, 7, 5, false, "bot: FINISHNUM 3 -> 7 (+4)", "5 levels were played from FINISHNUM 3, but the store file holds FINISHNUM 7"},
      {120, 22, 4, false, "bot: FINISHNUM 120 -> 22 (-98)", "holds FINISHNUM 22"},
      {0, std::nullopt, 2, false, "bot: FINISHNUM 0 -> (no store file)", "the store file could not be read"},
      {2147483647, 2147483647, 1, false, "bot: FINISHNUM 2147483647 -> 2147483647 (+0)", "1 levels were played"},
  };
  for (const auto& c : cases) {
    app::BotTally tally;
    tally.before = c.before;
    tally.after = c.after;
    tally.played = c.played;
    SCOPED_TRACE(c.summary);
    EXPECT_EQ(tally.kept(), c.kept);
    EXPECT_EQ(tally.summaryLine(), c.summary);
    const std::string shortfall = tally.shortfallLine("disk full");
    if (c.kept) {
      EXPECT_EQ(shortfall, "");
    } else {
      EXPECT_NE(shortfall.find(c.shortfall), std::string::npos) << shortfall;
      EXPECT_NE(shortfall.find("(disk full)"), std::string::npos) << shortfall;
    }
  }
}

TEST(BotTally, ReadsTheLanguagesKeyFromTheFileWithoutMakingOne) {
  ScratchFolder folder;
  const fs::path store = folder.path() / "prefs.db";
  EXPECT_EQ(app::BotTally::readBack(store.string(), 0), std::nullopt);
  EXPECT_FALSE(fs::exists(store)) << "reading back made a store";
  {
    plat::Prefs writer;
    ASSERT_TRUE(writer.open(store.string()));
    writer.SetInt(keys::kFinishedLevels[0], 7);
    writer.SetInt(keys::kFinishedLevels[1], 3);
    writer.SetInt(keys::kFinishedLevels[16], 600);
    writer.flush();
  }
  EXPECT_EQ(app::BotTally::readBack(store.string(), 0), 7);
  EXPECT_EQ(app::BotTally::readBack(store.string(), 1), 3);
  EXPECT_EQ(app::BotTally::readBack(store.string(), 16), 600);
  EXPECT_EQ(app::BotTally::readBack(store.string(), 5), 0);
  EXPECT_EQ(app::BotTally::readBack(store.string(), 17), std::nullopt);
}

// --- the program ---

int storedFinish(const fs::path& store, int language) {
  plat::Prefs reader;
  if (!reader.open(store.string())) return -1;
  return reader.GetInt(keys::kFinishedLevels[static_cast<std::size_t>(language)]);
}

std::string summaryOf(int before, int after) {
  app::BotTally tally;
  tally.before = before;
  tally.after = after;
  return tally.summaryLine();
}

TEST(BotProgram, TheSummaryUsesTheKeysOfTheLanguagePlayed) {
  ScratchFolder folder;
  const fs::path data = folder.path() / "data";
  {
    plat::Prefs seed;
    ASSERT_TRUE(seed.open((data / "prefs.db").string()));
    seed.SetInt(keys::kFinishedLevels[0], 7);  // English
    seed.SetInt(keys::kFinishedLevels[1], 3);  // German
    seed.SetInt(keys::kCurrentLevel[1], 3);
    seed.flush();
  }
  const ProgramRun run = runGame({"--bot", "2", "--lang", "1", "--data-dir", data.string()}, folder.path() / "bot.log");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(storedFinish(data / "prefs.db", 1), 5);
  EXPECT_EQ(storedFinish(data / "prefs.db", 0), 7);
  EXPECT_TRUE(run.said(summaryOf(3, 5) + "\n")) << run.output;
  EXPECT_FALSE(run.said("progress was not saved")) << run.output;
}

class BotOnHostileDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "a full or read-only disk needs a small tmpfs, which needs root";
    disk = std::make_unique<SmallDisk>(folder.path() / "disk", 1024);
    if (!disk->mounted()) GTEST_SKIP() << "a tmpfs could not be mounted here";
    data = disk->path() / "data";
    // A first run leaves a store holding one level.
    const ProgramRun first = runGame({"--bot", "1", "--data-dir", data.string()}, folder.path() / "first.log");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(storedFinish(data / "prefs.db", 0), 1);
  }
  void TearDown() override { disk.reset(); }

  ScratchFolder folder;
  std::unique_ptr<SmallDisk> disk;
  fs::path data;
};

// Whatever the store manages to keep on a full disk, the summary and the exit status say
// exactly that: the figure is the file's, and a shortfall is a failed run.
TEST_F(BotOnHostileDisk, AFullDiskIsReportedAsItIs) {
  // Room to open the store (its shared-memory index and the start of its log), not to keep saving.
  disk->fillLeaving(48 * 1024);
  const ProgramRun run = runGame({"--bot", "20", "--data-dir", data.string()}, folder.path() / "bot.log");
  fs::remove(disk->path() / "filler");
  const int held = storedFinish(data / "prefs.db", 0);
  ASSERT_GE(held, 1) << "the level saved before was lost";
  EXPECT_TRUE(run.said(summaryOf(1, held) + "\n")) << run.output;
  if (held < 21) {
    EXPECT_EQ(run.exitCode, app::BotTally::kExitProgressNotSaved) << run.output;
    EXPECT_TRUE(run.said("progress was not saved: 20 levels were played from FINISHNUM 1")) << run.output;
  } else {
    EXPECT_EQ(run.exitCode, 0) << run.output;
  }
}

TEST_F(BotOnHostileDisk, AReadOnlyFolderNeverEndsWithSuccess) {
  ASSERT_EQ(::mount(nullptr, disk->path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
  const ProgramRun run = runGame({"--bot", "3", "--data-dir", data.string()}, folder.path() / "bot.log");
  ::mount(nullptr, disk->path().c_str(), nullptr, MS_REMOUNT, nullptr);
  EXPECT_EQ(storedFinish(data / "prefs.db", 0), 1);
  // Either the store could not be opened at all, or it was read and the run says nothing was saved.
  EXPECT_NE(run.exitCode, 0) << run.output;
  EXPECT_FALSE(run.said("(+3)")) << run.output;  // never claims the levels played as saved
  if (run.exitCode == app::BotTally::kExitProgressNotSaved) {
    EXPECT_TRUE(run.said(summaryOf(1, 1) + "\n")) << run.output;
    EXPECT_TRUE(run.said("progress was not saved")) << run.output;
  }
}

}  // namespace
}  // namespace game::test
