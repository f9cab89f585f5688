// The bot's account of what the store kept, so its summary and exit status say what is on
// disk rather than what the game held in memory: the stored FINISHNUM of the language played
// before the run, the same figure read back from the store file after the last flush, and the
// levels played. The store keeps the run when it holds at least before + played.
#pragma once
#include <optional>
#include <string>

namespace app {

struct BotTally {
  // Exit status of a bot run whose levels the store does not hold.
  static constexpr int kExitProgressNotSaved = 4;

  int before = 0;
  std::optional<int> after;  // read back from the store file; empty when it could not be read
  int played = 0;

  bool kept() const;
  // "bot: FINISHNUM 3 -> 8 (+5)", or "bot: FINISHNUM 3 -> (no store file)".
  std::string summaryLine() const;
  // What is missing, with `why` (the store's own reason, may be empty); "" when kept().
  std::string shortfallLine(const std::string& why) const;

  // The FINISHNUM of `language` as the store file at `storePath` holds it, read by a store of
  // its own (the game's store must be closed); empty when there is no file or it cannot be read.
  static std::optional<int> readBack(const std::string& storePath, int language);
};

}  // namespace app
