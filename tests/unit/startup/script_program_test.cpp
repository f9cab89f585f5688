// The game program with --script: the committed script plays English level 1
// headless to its level-complete popup and takes its picture; a wrong line
// stops the program before the game starts; steps that cannot be done are each
// named in the log and make the run end with 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/picture_file.h"
#include "program_run.h"

namespace {

using game::test::ProgramRun;
using game::test::runGame;
using game::test::ScratchFolder;
namespace fs = std::filesystem;

// Reads in binary so that picture bytes arrive unchanged. A file that cannot be opened gives an
// empty text rather than an error, so callers that need the file check for it first or search the
// text for something that must be there.
std::string readAll(const fs::path &file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream is a temporary that dies at the end of the statement, so the text is flushed and the
// file closed before a program is started on it.
void writeFile(const fs::path &file, const std::string &text) {
  std::ofstream(file, std::ios::binary) << text;
}

// The data folder is only named here, not created, which lets a test tell from its presence
// whether the game got as far as starting. The log lies beside it, at the same path for every run
// in one scratch folder.
ProgramRun runScript(const ScratchFolder &folder, const fs::path &script) {
  return runGame({"--headless", "--lang", "0", "--verbose", "--data-dir",
                  (folder.path() / "data").string(), "--script",
                  script.string()},
                 folder.path() / "program.log");
}

// Both committed scripts play the level: one swipes the words, one types them
// on the keyboard (with a wrong key taken back by Backspace) and submits them
// with Enter.
TEST(ScriptProgram, PlaysEnglishLevelOneToItsEndAndTakesItsPicture) {
  for (const std::string name :
       {"english_level_one", "english_level_one_keyboard"}) {
    SCOPED_TRACE(name);
    ScratchFolder folder;
    ASSERT_FALSE(folder.path().empty());
    // The committed script, with its picture going into the scratch folder.
    std::string text = readAll(fs::path(WG_TEST_FIXTURES) / ".." / "scripts" /
                               (name + ".txt"));
    const std::string picture = (folder.path() / "complete.png").string();
    // Without this text in the committed script there would be nothing to redirect, so the search
    // below ends the test before the replace uses its position.
    const std::string shot = "shot " + name + ".png";
    const std::size_t at = text.find(shot);
    ASSERT_NE(at, std::string::npos) << "the script takes a picture";
    text.replace(at, shot.size(), "shot " + picture);
    const auto shotLine = std::to_string(
        std::count(text.begin(), text.begin() + static_cast<long>(at), '\n') +
        1);
    writeFile(folder.path() / "level_one.txt", text);

    const ProgramRun run = runScript(folder, folder.path() / "level_one.txt");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.said("[scene] scene 'Start2' starts (after 'Splash')"))
        << run.output;
    EXPECT_TRUE(run.said("[scene] scene 'Game2' starts (after 'Start2')"))
        << run.output;
    EXPECT_TRUE(run.said("[popup] popup 'finishpanl' opened"))
        << "both words found, the level is complete\n"
        << run.output;
    EXPECT_TRUE(
        run.said("level_one.txt:" + shotLine + ": picture written: " + picture))
        << run.output;
    // One warning anywhere in the log fails the run, even when the level was completed.
    EXPECT_FALSE(run.said("[warn]")) << run.output;
    ASSERT_TRUE(fs::exists(picture));
    EXPECT_EQ(app::PictureFile::pngProblem(readAll(picture)), "");
    // A finished picture must leave no file with this mark in its name beside it.
    EXPECT_TRUE(game::test::filesWith(folder.path(), ".part-").empty());
  }
}

TEST(ScriptProgram, AWrongLineStopsTheProgramBeforeTheGameStarts) {
  ScratchFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const fs::path script = folder.path() / "wrong.txt";
  writeFile(script, "# taps Play\nat 6 tap playBtn\nat 7 swipe\nat 9 quit\n");
  const ProgramRun run = runScript(folder, script);
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_TRUE(
      run.said("wordgame: " + script.string() + ":3: swipe needs a word"))
      << run.output;
  EXPECT_FALSE(fs::exists(folder.path() / "data")) << "the game never started";
  EXPECT_FALSE(run.said("[scene]")) << run.output;

  // A script that is not there ends with the same code 2, but its message carries the path alone,
  // as there is no line to name.
  const ProgramRun missing = runScript(folder, folder.path() / "none.txt");
  EXPECT_EQ(missing.exitCode, 2) << missing.output;
  EXPECT_TRUE(missing.said((folder.path() / "none.txt").string() +
                           ": the script cannot be read"))
      << missing.output;
}

TEST(ScriptProgram, EachStepThatCannotBeDoneIsNamedAndTheRunEndsWithOne) {
  ScratchFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const fs::path script = folder.path() / "steps.txt";
  const std::string noFolder =
      (folder.path() / "no_such_folder" / "a.png").string();
  writeFile(script, "at 6 tap Start2/Canvas/noSuchButton\n"
                    "at 6.5 tap Start2/Canvas/playBtn\n"
                    "at 10 swipe WAX\n"
                    "at 11 shot " +
                        noFolder +
                        "\n"
                        "at 12 quit\n");
  const ProgramRun run = runScript(folder, script);
  // Code 1 means the script was accepted and some steps failed while it ran; code 2 is kept for
  // runs refused before the game starts.
  EXPECT_EQ(run.exitCode, 1) << run.output;
  const std::string where = script.string();
  EXPECT_TRUE(run.said(where + ":1: no node \"Start2/Canvas/noSuchButton\" on "
                               "screen to tap (scene Start2)"))
      << run.output;
  EXPECT_TRUE(run.said(where + ":2: tap Start2/Canvas/playBtn"))
      << "the script goes on\n"
      << run.output;
  EXPECT_TRUE(run.said(where + ":3: the wheel has no keys for \"WAX\""))
      << run.output;
  EXPECT_TRUE(run.said(where + ":4: no picture was written to " + noFolder))
      << run.output;
  EXPECT_TRUE(run.said(where + ":5: quit")) << run.output;
  EXPECT_TRUE(run.said(where + ": 3 step(s) could not be done")) << run.output;
}

TEST(ScriptProgram, PlaysInTheWindowAndTakesThePictureFromItsRenderer) {
  ScratchFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const fs::path script = folder.path() / "window.txt";
  const std::string picture = (folder.path() / "board.png").string();
  // The shot waits one second after the swipe, and quit comes half a second after the shot. The
  // log lines are matched by script line, 2 and 3, not by these times.
  writeFile(script, "at 2 swipe WAS\nat 3 shot " + picture + "\nat 3.5 quit\n");
  // The arguments are spelled out because runScript always passes --headless. Starting in Game2
  // puts the wheel on screen without a tap on Play, so the swipe can come as early as 2 s.
  const ProgramRun run =
      runGame({"--software", "--lang", "0", "--scene", "Game2", "--verbose",
               "--data-dir", (folder.path() / "data").string(), "--script",
               script.string()},
              folder.path() / "program.log");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.said("scripted swipe: \"WAS\" lifted")) << run.output;
  EXPECT_TRUE(run.said(script.string() + ":2: picture written: " + picture))
      << run.output;
  EXPECT_TRUE(run.said(script.string() + ":3: quit")) << run.output;
  ASSERT_TRUE(fs::exists(picture));
  EXPECT_EQ(app::PictureFile::pngProblem(readAll(picture)), "");
  EXPECT_TRUE(game::test::filesWith(folder.path(), ".part-").empty());
}

TEST(ScriptProgram, DoesNotGoWithOtherScriptedRuns) {
  // The first entry of each row is the option the message must name; what follows it is that
  // option's value, where it takes one.
  const std::vector<std::string> others[] = {{"--bot", "1"},
                                             {"--screenshot", "a.png"},
                                             {"--swipe", "WAS"},
                                             {"--exit-when-interactive"}};
  ScratchFolder folder;
  ASSERT_FALSE(folder.path().empty());
  for (const auto &other : others) {
    // No s.txt is written, so the expected message also shows that the clash of options is
    // reported rather than the unreadable script.
    std::vector<std::string> args{"--script", "s.txt"};
    args.insert(args.end(), other.begin(), other.end());
    const ProgramRun run = runGame(args, folder.path() / "program.log");
    EXPECT_EQ(run.exitCode, 2) << other[0] << "\n" << run.output;
    EXPECT_TRUE(run.said("wordgame: --script does not go with " + other[0]))
        << run.output;
  }
}

} // namespace
