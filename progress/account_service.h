// The player's account on the desktop: a sync folder of the player's choosing (a setting:
// --sync-folder or WORDGAME_SYNC_FOLDER; a folder a cloud drive syncs carries the progress to
// other computers). Signing in means using that folder; the progress is kept there as one
// saved-progress document (progress/saved_progress.h), written atomically, so another
// computer reading it sees the old save or the new one, never a part.
#pragma once
#include <optional>
#include <string>

#include "core/game_state.h"
#include "progress/saved_progress.h"

namespace game {

struct AccountSettings {
  std::string syncFolder;  // empty: no account on this computer (the account button hides)
};

class AccountService {
 public:
  static constexpr const char* kFileName = "wordgame-progress.json";

  static AccountSettings& settings() { return gameState<AccountSettings>(); }
  static bool available() { return !settings().syncFolder.empty(); }
  static bool signedIn();
  static void signOut();
  // The document's path in the sync folder (empty when there is no folder).
  static std::string documentPath();

  // Writes the store's progress to the sync folder (making the folder when it is missing);
  // false with a log line when it cannot.
  static bool save();
  // What the sync folder holds: nullopt progress with an empty error when there is no save
  // yet, with the reason when the save there cannot be used.
  static SavedProgress::Read load();

  enum class SignIn { Saved, RestoreOffered, Failed };
  // Signs in: with a usable save in the folder that differs from this computer's progress,
  // `offered` receives it and the player is asked (nothing is written yet); otherwise this
  // computer's progress is saved there. Signed in unless Failed.
  static SignIn signIn(std::optional<SavedProgress>& offered);
  // The player accepted the offered save: it is written into the store (one commit) and the
  // player is signed in. False, changing nothing, when it is refused.
  static bool acceptRestore(const SavedProgress& progress, std::string* error = nullptr);
};

}  // namespace game
