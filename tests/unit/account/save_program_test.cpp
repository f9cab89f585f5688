// --export-save and --import-save of the game program: progress played in one data folder
// moves to another through the document, and a damaged document is refused with status 1
// and leaves the target's progress as it was.
#include <gtest/gtest.h>

#include <fstream>

#include "../startup/program_run.h"
#include "core/stored_keys.h"
#include "platform/prefs.h"
#include "progress/saved_progress.h"

namespace game::test {
namespace {

std::string fileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The four values of a document, without its time of saving.
SavedProgress valuesOf(const fs::path& p) {
  const auto read = SavedProgress::fromDocument(fileText(p));
  EXPECT_TRUE(read.progress) << read.error;
  return read.progress.value_or(SavedProgress{});
}

TEST(SaveProgram, ProgressMovesBetweenDataFoldersAndADamagedSaveChangesNothing) {
  ScratchFolder folder;
  plat::Prefs::shared().SetInt(keys::kMaxEnglishLevels, 1915);  // what the documents are checked against here
  const fs::path played = folder.path() / "played", fresh = folder.path() / "fresh";
  const fs::path log = folder.path() / "program.log";
  ASSERT_EQ(runGame({"--bot", "3", "--lang", "0", "--data-dir", played.string()}, log).exitCode, 0);

  const fs::path save = folder.path() / "save.json";
  ProgramRun out = runGame({"--export-save", save.string(), "--data-dir", played.string()}, log);
  ASSERT_EQ(out.exitCode, 0) << out.output;
  const SavedProgress saved = valuesOf(save);
  EXPECT_EQ(saved.levels[0], 4) << "three English levels finished";

  ProgramRun in = runGame({"--import-save", save.string(), "--data-dir", fresh.string()}, log);
  ASSERT_EQ(in.exitCode, 0) << in.output;
  const fs::path again = folder.path() / "again.json";
  ASSERT_EQ(runGame({"--export-save", again.string(), "--data-dir", fresh.string()}, log).exitCode, 0);
  EXPECT_EQ(valuesOf(again), saved);

  // One digit of the coins changed by hand: refused, and the fresh folder keeps what it had.
  std::string text = fileText(save);
  const auto at = text.find("\"coins\":");
  ASSERT_NE(at, std::string::npos);
  text.insert(at + 8, "9");
  const fs::path damaged = folder.path() / "damaged.json";
  std::ofstream(damaged, std::ios::binary) << text;
  ProgramRun refused = runGame({"--import-save", damaged.string(), "--data-dir", fresh.string()}, log);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(refused.said("checksum")) << refused.output;
  ASSERT_EQ(runGame({"--export-save", again.string(), "--data-dir", fresh.string()}, log).exitCode, 0);
  EXPECT_EQ(valuesOf(again), saved);

  EXPECT_EQ(runGame({"--import-save", (folder.path() / "missing.json").string(), "--data-dir", fresh.string()}, log).exitCode, 1);
}

}  // namespace
}  // namespace game::test
