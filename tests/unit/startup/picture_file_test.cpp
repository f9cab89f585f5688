// Pictures are saved so that "written" is true: a temporary file beside the target, checked as
// one whole PNG and renamed over the target only then. The program runs fill a small disk (as
// root) so the picture is cut off half-way, as on a player's full disk.
#include "app/picture_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log.h"
#include "program_run.h"

namespace game::test {
namespace {

// Tests app::PictureFile first by itself and then through runs of the game. The first tests take a
// good PNG from the fixtures, damage copies of it in memory, and pass them to pngProblem() or
// through a temporary file and commit(), reading the target back afterwards. The PictureOnFullDisk
// tests mount a small tmpfs, run the program with its pictures aimed there, and check the exit
// status, the output and the files left behind. They need root and are skipped without it.
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Replaces what the file held. The stream is a temporary, closed at the end of the statement, so
// the bytes are handed over before the function returns.
void writeAll(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// A missing fixture gives an empty string, not an error. The picture must also be longer than 8192
// bytes, or the cut-off case further down would hold all of it.
std::string wholePng() { return readAll(fs::path(WG_TEST_FIXTURES) / "pictures" / "english_found.png"); }

TEST(PictureFile, TellsAWholePngFromACutOrDamagedOne) {
  const std::string png = wholePng();
  // Catches a missing fixture before the cuts below are made from it.
  ASSERT_GT(png.size(), 1000u);
  std::string flipped = png;
  // Flipping one bit guarantees a different byte and keeps the length, so the damage shows in the
  // checksum and not as a cut.
  flipped[png.size() / 2] = static_cast<char>(flipped[png.size() / 2] ^ 0x40);
  struct Case {
    const char* what;
    std::string bytes;
    const char* problem;  // part of the answer; "" = whole
  };
  // The header cut keeps 39 bytes: 8 of signature, 25 of the IHDR chunk (4 length, 4 type, 13
  // data, 4 checksum) and 6 of the next chunk's 8-byte header. "Signature only" ends exactly
  // between chunks, so just the missing end chunk gives it away.
  const Case cases[] = {
      {"whole", png, ""},
      {"empty", "", "the file is empty"},
      {"another format", "GIF89a" + std::string(40, '\0'), "not a PNG file"},
      {"signature only", png.substr(0, 8), "cut off before its end"},
      {"cut in a chunk header", png.substr(0, 8 + 25 + 6), "cut off in a chunk header"},
      {"cut in half", png.substr(0, png.size() / 2), "cut off in chunk"},
      {"last byte missing", png.substr(0, png.size() - 1), "cut off"},
      {"a byte changed", flipped, "wrong checksum"},
      {"bytes after the end", png + "junk", "4 bytes after the end of the picture"},
  };
  for (const auto& c : cases) {
    const std::string problem = app::PictureFile::pngProblem(c.bytes);
    // The whole picture needs its own exact check, since searching for "" succeeds in any answer.
    if (std::string(c.problem).empty()) EXPECT_EQ(problem, "") << c.what;
    else EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
  }
}

TEST(PictureFile, TakesTheTargetsNameOnlyWhenWhole) {
  ScratchFolder folder;
  const fs::path target = folder.path() / "shot.png";
  const std::string png = wholePng();
  struct Case {
    const char* what;
    std::string written;  // what the writer left in the temporary file
    bool saved;
  };
  const Case cases[] = {
      {"a whole picture", png, true},
      {"a picture cut off by a full disk", png.substr(0, 8192), false},
      {"nothing (the writer gave up)", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written anew for each case, because a successful one replaces it.
    writeAll(target, "the picture from before");
    std::vector<std::string> lines;
    eng::log::setQuiet(true);
    eng::log::setSink([&](eng::log::Level, std::string_view line) { lines.emplace_back(line); });
    bool saved = false;
    {
      // The inner block ends the picture's life before the folder is searched, so clean-up done by
      // its destructor counts.
      app::PictureFile picture(target.string());
      ASSERT_TRUE(picture.ready());
      // Being in the same folder keeps both names on one file system, which a rename needs.
      EXPECT_EQ(fs::path(picture.temporary()).parent_path(), folder.path()) << "beside the target";
      writeAll(picture.temporary(), c.written);
      saved = picture.commit("app");
      EXPECT_EQ(picture.committed(), saved);
    }
    // The sink refers to this round's lines, so it is removed before they go out of scope.
    eng::log::setSink(nullptr);
    eng::log::setQuiet(false);
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(readAll(target), c.saved ? png : std::string("the picture from before"));
    EXPECT_TRUE(filesWith(folder.path(), ".part-").empty()) << "no temporary file is left";
    EXPECT_EQ(lines.size(), c.saved ? 0u : 1u);
    if (!c.saved && !lines.empty()) {
      EXPECT_NE(lines[0].find("shot.png was not saved"), std::string::npos) << lines[0];
    }
  }
}

// ready() is already false after construction, so a caller can stop before drawing anything.
// Calling commit() anyway is allowed and returns false.
TEST(PictureFile, AMissingFolderIsSaidAtOnce) {
  ScratchFolder folder;
  eng::log::setQuiet(true);
  app::PictureFile picture((folder.path() / "no" / "shot.png").string());
  eng::log::setQuiet(false);
  EXPECT_FALSE(picture.ready());
  EXPECT_FALSE(picture.commit("app"));
}

// --- the program on a nearly full disk ---

class PictureOnFullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also skips the test body, but TearDown still runs; resetting the empty disk
    // pointer there does nothing.
    if (::geteuid() != 0) GTEST_SKIP() << "filling a disk needs a small tmpfs, which needs root";
    disk = std::make_unique<SmallDisk>(folder.path() / "disk", 64);
    if (!disk->mounted()) GTEST_SKIP() << "a tmpfs could not be mounted here";
  }
  void TearDown() override { disk.reset(); }

  // Declared before disk, which is mounted inside it. Members are destroyed in reverse order, so
  // the disk is unmounted before the folder is removed.
  ScratchFolder folder;
  std::unique_ptr<SmallDisk> disk;
};

TEST_F(PictureOnFullDisk, ScreenshotAndWindowShotFailAndKeepTheOldPicture) {
  struct Case {
    const char* what;
    std::vector<std::string> args;  // the picture option comes last
    const char* notWritten;         // the success line that must not appear
  };
  const Case cases[] = {
      {"--screenshot", {"--after", "2", "--shot-size", "270x480", "--screenshot"}, "screenshot written"},
      {"--window-shot", {"--quit-after", "0.5", "--window-shot"}, "window shot written"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path target = disk->path() / "picture.png";
    writeAll(target, "the picture from before");
    // Comes after the old picture is written, which needs room itself. The data folder and the log
    // lie outside the small disk, so the picture is what runs short.
    disk->fillLeaving(8 * 1024);
    std::vector<std::string> args{"--data-dir", (folder.path() / "data").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back(target.string());
    const ProgramRun run = runGame(args, folder.path() / "program.log");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_FALSE(run.said(c.notWritten)) << run.output;
    EXPECT_TRUE(run.said("picture.png was not saved")) << run.output;
    EXPECT_EQ(readAll(target), "the picture from before");
    EXPECT_TRUE(filesWith(disk->path(), ".part-").empty());
    // Makes room again, so that the next round can write its old picture and fill the disk afresh.
    fs::remove(disk->path() / "filler");
  }
}

// The counterpart of the --screenshot case above, with the same delay and size but 1024 kilobytes
// free. It shows that the failure there comes from the lack of room and not from the arguments.
TEST_F(PictureOnFullDisk, TheSameRunWithRoomWritesWholePictures) {
  disk.reset();
  disk = std::make_unique<SmallDisk>(folder.path() / "disk2", 1024);
  ASSERT_TRUE(disk->mounted());
  const fs::path target = disk->path() / "picture.png";
  const ProgramRun run = runGame({"--data-dir", (folder.path() / "data").string(), "--after", "2", "--shot-size",
                                  "270x480", "--screenshot", target.string()},
                                 folder.path() / "program.log");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.said("screenshot written: " + target.string())) << run.output;
  EXPECT_EQ(app::PictureFile::pngProblem(readAll(target)), "");
}

TEST_F(PictureOnFullDisk, TheBotsPicturesFailTheRunAndNoneIsLeftCutOff) {
  // Room for the first pictures (splash, start) but not for all five.
  disk.reset();
  disk = std::make_unique<SmallDisk>(folder.path() / "disk3", 160);
  ASSERT_TRUE(disk->mounted());
  const fs::path shots = disk->path() / "shots";
  const ProgramRun run = runGame({"--bot", "1", "--window", "--software", "--data-dir", (folder.path() / "data").string(),
                                  "--shots-dir", shots.string()},
                                 folder.path() / "program.log");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(run.said("pictures could not be written to " + shots.string())) << run.output;
  // Counts the files found, each of which must be a whole PNG, carry a final name and be announced
  // in the output.
  int whole = 0;
  for (const auto& entry : fs::directory_iterator(shots)) {
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos) << "a temporary file is left";
    EXPECT_EQ(app::PictureFile::pngProblem(readAll(entry.path())), "");
    EXPECT_TRUE(run.said("picture written: " + entry.path().string())) << run.output;
    ++whole;
  }
  // If all five fitted, the run would never have met a full disk and the checks above would prove
  // little. A change in picture size may call for another disk size.
  EXPECT_LT(whole, 5) << "the disk was meant to be too small for every picture";
}

}  // namespace
}  // namespace game::test
