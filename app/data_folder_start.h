// The first thing every run does with the player's data: chooses the data folder, takes it for
// this copy of the game (one game per data folder, so two copies never write back each other's
// older values) and only then opens the preference store in it. When another copy holds the
// folder the store is never opened and the caller exits with kExitHeldByAnother.
//
//   app::DataFolderStart start;
//   switch (start.open(options.dataDir, "app")) { ... }
#pragma once
#include <functional>
#include <string>

#include "platform/data_dir.h"

namespace app {

class DataFolderStart {
 public:
  // Exit status of a run refused because another copy of the game uses the data folder.
  static constexpr int kExitHeldByAnother = 3;

  enum class Result {
    Opened,         // the folder is ours and the store is open (possibly only for reading)
    StoreNotOpened, // the folder is ours, but the store could not be opened at all
    FolderUnusable, // the folder could not be made
    HeldByAnother,  // another running copy uses the folder: nothing was opened
  };

  using LockFunction = std::function<plat::DataDir::LockResult()>;
  // `lock` takes the folder's lock; the real one unless a test stands in for it.
  explicit DataFolderStart(LockFunction lock = &plat::DataDir::lock);

  // Chooses `folder` (empty = the default), locks it and opens "prefs.db" in it as the shared
  // store. Every result but Opened has logged a line under `tag` saying why.
  Result open(const std::string& folder, const std::string& tag);

  // The line said when another copy holds the folder.
  static std::string heldByAnotherMessage(const std::string& folder);

  bool lockTaken() const { return lockTaken_; }

 private:
  LockFunction lock_;
  bool lockTaken_ = false;
};

}  // namespace app
