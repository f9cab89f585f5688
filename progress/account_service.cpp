/*
 * Keeps the player's progress as one document in the sync folder, and a signed-in flag in the
 * preferences. signIn() loads the document first, then either offers it for restoring or saves the
 * local progress over it. When progress is offered, the sign-in stays unfinished until
 * acceptRestore() applies it. The flag is set only after a save or a restore has succeeded.
 */
#include "progress/account_service.h"

#include <filesystem>
#include <system_error>

#include "core/stored_keys.h"
#include "engine/log.h"
#include "platform/data_dir.h"
#include "platform/prefs.h"

namespace game {

namespace {
plat::Prefs& prefs() { return plat::Prefs::shared(); }
}  // namespace

// A stored flag of 1 does not count while the service is unavailable.
bool AccountService::signedIn() { return available() && prefs().GetInt(keys::kAccountSignedIn) == 1; }

// Removes just the flag; the document stays, so a later sign-in compares against it.
void AccountService::signOut() {
  prefs().DeleteKey(keys::kAccountSignedIn);
  prefs().flush();
  eng::log::info("account", "signed out");
}

std::string AccountService::documentPath() {
  if (!available()) return {};
  return (std::filesystem::path(settings().syncFolder) / kFileName).string();
}

bool AccountService::save() {
  if (!available()) return false;
  std::error_code ec;
  // A folder that already exists is no error here, so this can run before every save.
  std::filesystem::create_directories(settings().syncFolder, ec);
  if (ec) {
    eng::log::warn("account", "cannot make the sync folder '" + settings().syncFolder + "': " + ec.message());
    return false;
  }
  const SavedProgress progress = SavedProgress::fromStore();
  if (auto why = progress.problem()) {
    // Never put a save on the account that a restore would refuse.
    eng::log::warn("account", "progress not saved: " + *why);
    return false;
  }
  if (!plat::DataDir::writeAtomic(documentPath(), progress.document())) {
    eng::log::warn("account", "cannot write the saved progress to '" + documentPath() + "'");
    return false;
  }
  eng::log::info("account", "progress saved to '" + documentPath() + "'");
  return true;
}

// A missing document comes back with neither progress nor error, which signIn() takes as leave to
// save; an error text makes it stop.
SavedProgress::Read AccountService::load() {
  SavedProgress::Read none;
  if (!available()) {
    none.error = "no sync folder is set";
    return none;
  }
  std::error_code ec;
  if (!std::filesystem::exists(documentPath(), ec)) return none;
  const auto text = plat::DataDir::read(documentPath());
  if (!text) {
    none.error = "the saved progress in '" + documentPath() + "' cannot be read";
    return none;
  }
  return SavedProgress::fromDocument(*text);
}

AccountService::SignIn AccountService::signIn(std::optional<SavedProgress>& offered) {
  offered.reset();
  if (!available()) return SignIn::Failed;
  SavedProgress::Read there = load();
  if (!there.progress && !there.error.empty()) {
    // A damaged save is left where it is for the player to look at; it is not overwritten.
    eng::log::warn("account", "sign-in stopped: " + there.error);
    return SignIn::Failed;
  }
  // Equal progress needs no question and goes on to save(). If it differs, the document and the
  // flag stay untouched while the player decides.
  if (there.progress && *there.progress != SavedProgress::fromStore()) {
    offered = there.progress;
    return SignIn::RestoreOffered;
  }
  if (!save()) return SignIn::Failed;
  prefs().SetInt(keys::kAccountSignedIn, 1);
  prefs().flush();
  return SignIn::Saved;
}

// A failed restore leaves the flag as it was. Without a sync folder the restore still succeeds,
// but nobody becomes signed in.
bool AccountService::acceptRestore(const SavedProgress& progress, std::string* error) {
  if (!progress.restore(error)) return false;
  if (available()) {
    prefs().SetInt(keys::kAccountSignedIn, 1);
    prefs().flush();
  }
  return true;
}

}  // namespace game
