// Picture checks of the daily challenge: the game program (software renderer, virtual time,
// the platform clock started on a fixed day) plays a player's first daily puzzle by script in
// a fresh data folder where the bot finished 32 English levels, and its pictures of the daily
// board, the completion popup and the month calendar are held against the committed
// references in tests/fixtures/pictures/. WG_UPDATE_PICTURES=1 rewrites them (look at them
// before committing).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sdl/image_compare.h"
#include "reference_picture.h"
#include "../startup/gift_not_due.h"

extern char** environ;

namespace game::test {
namespace {

namespace fs = std::filesystem;

const eng::ImageTolerance kTolerance{1.0, 0.25, 32};
const char* const kPictures[] = {"daily_board", "daily_finish", "daily_calendar"};

class DailyPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("wg_daily_pictures_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    if (!HasFailure()) fs::remove_all(dir, ec);
  }

  int run(const std::vector<std::string>& args) {
    std::vector<std::string> all{WG_GAME_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string logFile = (dir / "program.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> env{"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).rfind("SDL_", 0) != 0 && std::string_view(*e).rfind("WG_DATE=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int err = posix_spawn(&pid, WG_GAME_PROGRAM, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    std::ifstream in(logFile);
    std::stringstream ss;
    ss << in.rdbuf();
    output = ss.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir;
  std::string output;
};

TEST_F(DailyPictureTest, DailyScreensMatchReferencePictures) {
  const fs::path data = dir / "data";
  ASSERT_EQ(run({"--bot", "32", "--bot-seed", "1", "--lang", "0", "--date", "2026-12-23", "--data-dir", data.string()}), 0)
      << output;
  const fs::path script = dir / "daily.txt";
  std::ofstream(script) << "at 7 tap gobtn\n"
                           "at 9 tap playbtn\n"
                           "at 11 tap okbtn\n"
                           "at 13 shot " << (dir / "daily_board.png").string() << "\n"
                           "at 14 swipe HITS\n"
                           "at 16 swipe HIT\n"
                           "at 18 swipe THIS\n"
                           "at 25 shot " << (dir / "daily_finish.png").string() << "\n"
                           "at 26 tap NextBtn\n"
                           "at 31 tap pausebtn\n"
                           "at 32 tap quitbtn\n"
                           "at 34 shot " << (dir / "daily_calendar.png").string() << "\n"
                           "at 35 quit\n";
  ASSERT_EQ(run({"--headless", "--lang", "0", "--data-dir", data.string(), "--date", "2026-12-24", "--shot-size", "270x480",
                 "--script", script.string()}),
            0)
      << output;
  eng::ImageCompare cmp(kTolerance);
  for (const char* name : kPictures) {
    SCOPED_TRACE(name);
    const fs::path shot = dir / (std::string(name) + ".png");
    const fs::path reference = fs::path(WG_TEST_FIXTURES) / "pictures" / (std::string(name) + ".png");
    ASSERT_TRUE(fs::exists(shot));
checkAgainstReference(cmp, shot, reference, "wg_daily_" + std::string(name));
  }
  // The three pictures differ from one another (each screen was really shown).
  EXPECT_FALSE(cmp.compareFiles((dir / "daily_board.png").string(), (dir / "daily_calendar.png").string()).within(cmp.tolerance()));
  EXPECT_FALSE(cmp.compareFiles((dir / "daily_board.png").string(), (dir / "daily_finish.png").string()).within(cmp.tolerance()));
}

// The daily bot plays through the input layer, moves the clock on after each day's three
// puzzles, and reports the stars the calendar holds and the coins the puzzles paid: 130, and
// the 30 of the six-star chest, which the reward guide has it collect on the third day.
TEST_F(DailyPictureTest, TheDailyBotPlaysDaysAndReportsStarsAndCoins) {
  ASSERT_TRUE(giftNotDue(dir / "bot"));
  ASSERT_EQ(run({"--bot-daily", "7", "--date", "2026-12-30", "--data-dir", (dir / "bot").string()}), 0) << output;
  EXPECT_NE(output.find("bot: played 7 daily puzzles over 3 days; the calendar holds 7 stars; coins 0 -> 160 (+160)"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("daily puzzle 7 solved (day 01/01/2027, 1 stars today)"), std::string::npos) << output;
}

}  // namespace
}  // namespace game::test
