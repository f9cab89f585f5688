#include "core/game_helpers.h"

#include "core/shared_state.h"
#include "core/level_archive_reader.h"
#include "platform/prefs.h"

namespace game {

GameHelpers& GameHelpers::instance() {
  static GameHelpers g;
  return g;
}

std::string GameHelpers::readZipTxt(std::string_view str) const {
  std::string text;
  if (!LevelArchiveReader::UnzipFile(str, text)) return {};
  // A byte-order mark would become part of the first line's letters.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return text;
}

bool GameHelpers::isfinishPlay() const {
  auto& p = plat::Prefs::shared();
  int total = SharedState::Guannum();
  return p.GetInt(SharedState::FINISHNUM()) >= total && p.GetInt(SharedState::NOWL()) >= total;
}

}  // namespace game
