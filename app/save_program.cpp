/*
 * Performs one export or import of progress and returns the process's exit status. The data folder
 * is opened first, then the game state and the engine are created and booted, and only then does
 * one of the two helpers run, since both work on the stored state that this start-up prepares. The
 * helpers report failures on stderr with status 1 and success on stdout with status 0.
 */
#include "app/save_program.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/boot.h"
#include "app/data_folder_start.h"
#include "app/game_app.h"
#include "core/game_state.h"
#include "engine/engine.h"
#include "platform/data_dir.h"
#include "platform/prefs.h"
#include "progress/saved_progress.h"

namespace app {

namespace {

int exportSave(const std::string& file) {
  const game::SavedProgress progress = game::SavedProgress::fromStore();
  if (auto why = progress.problem()) {
    std::fprintf(stderr, "wordgame: this data folder's progress cannot be saved: %s\n", why->c_str());
    return 1;
  }
  if (!plat::DataDir::writeAtomic(file, progress.document())) {
    std::fprintf(stderr, "wordgame: cannot write %s\n", file.c_str());
    return 1;
  }
  std::printf("progress saved to %s\n", file.c_str());
  return 0;
}

int importSave(const std::string& file) {
  const auto text = plat::DataDir::read(file);
  if (!text) {
    std::fprintf(stderr, "wordgame: cannot read %s\n", file.c_str());
    return 1;
  }
  // A document can be refused twice: here while it is parsed, with the reason in read.error, and
  // below by restore(), which fills `error`.
  const auto read = game::SavedProgress::fromDocument(*text);
  if (!read.progress) {
    std::fprintf(stderr, "wordgame: %s refused, nothing changed: %s\n", file.c_str(), read.error.c_str());
    return 1;
  }
  std::string error;
  if (!read.progress->restore(&error)) {
    std::fprintf(stderr, "wordgame: %s refused, nothing changed: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  plat::Prefs& prefs = plat::Prefs::shared();
  prefs.flush();
  // Checked after the flush, so that success is printed only while the store still reports that it
  // is saving.
  if (prefs.saveState() != plat::Prefs::SaveState::Saving) {
    std::fprintf(stderr, "wordgame: the progress could not be written to the store: %s\n", prefs.saveProblem().c_str());
    return 1;
  }
  std::printf("progress restored from %s\n", file.c_str());
  return 0;
}

}  // namespace

int runSaveProgram(const Options& options) {
  DataFolderStart start;
  switch (start.open(options.dataDir, "save")) {
    case DataFolderStart::Result::Opened:
      break;
    // Has an exit status of its own, so a calling script can tell a busy folder from a failure.
    case DataFolderStart::Result::HeldByAnother:
      std::fprintf(stderr, "wordgame: %s\n", DataFolderStart::heldByAnotherMessage(plat::DataDir::path()).c_str());
      return DataFolderStart::kExitHeldByAnother;
    case DataFolderStart::Result::FolderUnusable:
    case DataFolderStart::Result::StoreNotOpened:
      std::fprintf(stderr, "wordgame: the data folder's store cannot be opened\n");
      return 1;
  }
  // Declared before the engine and therefore destroyed after it, so the state outlives the
  // engine's nodes.
  game::GameState state;
  auto engine = std::make_unique<eng::Engine>();
  // The stored-state start-up and the level data (the level counts a save is checked against),
  // without a scene, a server or ads.
  BootOptions boot;
  boot.resourceRoot = GameApp::resourceRoot(options);
  boot.firstScene.clear();
  if (!bootGame(*engine, boot)) return 1;
  // An export wins when both files are given; the import path is then ignored.
  const int result = options.exportSave.empty() ? importSave(options.importSave) : exportSave(options.exportSave);
  plat::Prefs::shared().close();
  return result;
}

}  // namespace app
