/*
 * Judges whether a run's levels reached the store file by comparing the figure read back from disk
 * with the one before the run plus the levels played, and words that verdict for the summary and
 * the error output.
 */
#include "app/bot_tally.h"

#include <filesystem>

#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "platform/prefs.h"

namespace app {

bool BotTally::kept() const {
  // Summed in long long because before + played could overflow an int. With before 3 and played 5,
  // an after of 8 passes and 7 fails; an empty after fails too.
  return after && static_cast<long long>(*after) >= static_cast<long long>(before) + played;
}

std::string BotTally::summaryLine() const {
  std::string line = "bot: FINISHNUM " + std::to_string(before) + " -> ";
  if (!after) return line + "(no store file)";
  const long long gained = static_cast<long long>(*after) - before;
  return line + std::to_string(*after) + " (" + (gained >= 0 ? "+" : "") + std::to_string(gained) + ")";
}

std::string BotTally::shortfallLine(const std::string& why) const {
  if (kept()) return {};
  std::string line = "bot: progress was not saved: " + std::to_string(played) + " levels were played from FINISHNUM " +
                     std::to_string(before) + ", but the store file ";
  line += after ? "holds FINISHNUM " + std::to_string(*after) : std::string("could not be read");
  if (!why.empty()) line += " (" + why + ")";
  return line;
}

std::optional<int> BotTally::readBack(const std::string& storePath, int language) {
  // Must come first: language becomes an index into kFinishedLevels below.
  if (!game::SharedState::validLanguage(language)) return std::nullopt;
  std::error_code ec;
  if (storePath.empty() || !std::filesystem::is_regular_file(storePath, ec)) return std::nullopt;
  plat::Prefs reader;
  if (!reader.open(storePath)) return std::nullopt;
  const int value = reader.GetInt(game::keys::kFinishedLevels[static_cast<std::size_t>(language)]);
  reader.close();
  return value;
}

}  // namespace app
