/*
 * Runs the start sequence on the data folder as a chain where a failed step decides the result:
 * choose the folder, take the lock, open the store. Only the missing lock is tolerated, with a
 * warning.
 */
#include "app/data_folder_start.h"

#include "engine/log.h"
#include "platform/prefs.h"

namespace app {

DataFolderStart::DataFolderStart(LockFunction lock) : lock_(std::move(lock)) {}

std::string DataFolderStart::heldByAnotherMessage(const std::string& folder) {
  return "another copy of the game is using the data folder " + folder +
         "; close it first (this copy has changed nothing)";
}

DataFolderStart::Result DataFolderStart::open(const std::string& folder, const std::string& tag) {
  // Cleared first, so a second call that fails does not report the lock of an earlier one.
  lockTaken_ = false;
  if (!plat::DataDir::init(folder)) {
    eng::log::error(tag, "cannot use the data folder '" + plat::DataDir::path() + "'");
    return Result::FolderUnusable;
  }
  const std::string& path = plat::DataDir::path();
  // An empty lock function counts as Unavailable; calling an empty std::function would throw.
  switch (lock_ ? lock_() : plat::DataDir::LockResult::Unavailable) {
    case plat::DataDir::LockResult::Taken:
      lockTaken_ = true;
      break;
    case plat::DataDir::LockResult::HeldByAnother:
      eng::log::error(tag, heldByAnotherMessage(path));
      return Result::HeldByAnother;
    case plat::DataDir::LockResult::Unavailable:
      // A folder we cannot write to: the store opens for reading and nothing is saved.
      eng::log::warn(tag, "the data folder " + path + " cannot be locked (read-only?); going on without the lock");
      break;
  }
  auto store = plat::DataDir::file("prefs.db");
  if (!store || !plat::Prefs::shared().open(*store)) {
    eng::log::warn(tag, "the preference store in " + path + " could not be opened; progress of this run is not kept");
    return Result::StoreNotOpened;
  }
  return Result::Opened;
}

}  // namespace app
