/*
 * Reads level archives as text and compares the stored progress with the level count. A failed
 * read comes back as an empty string, the same as a text without content, so callers cannot tell
 * the two apart.
 */
#include "core/game_helpers.h"

#include "core/game_state.h"
#include "core/level_archive_reader.h"
#include "core/shared_state.h"
#include "platform/prefs.h"

namespace game {

GameHelpers& GameHelpers::instance() { return gameState<GameHelpers>(); }

std::string GameHelpers::readArchiveText(std::string_view resourcePath) const {
  std::string text;
  if (!LevelArchiveReader::readText(resourcePath, text)) return {};
  // A byte-order mark would become part of the first line's letters.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return text;
}

bool GameHelpers::everyLevelPlayed() const {
  auto& p = plat::Prefs::shared();
  int total = SharedState::levelCount();
  return p.GetInt(SharedState::finishedLevelsKey()) >= total && p.GetInt(SharedState::currentLevelKey()) >= total;
}

}  // namespace game
