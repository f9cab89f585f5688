// For program runs on a new data folder whose checks are about other screens: writes a store in
// which the free gift is not due before 2030, so the first start shows the start screen without
// the welcome gift (and pays no gift coins). Everything else stays a first start.
#pragma once
#include <filesystem>

#include "platform/prefs.h"

namespace game::test {

inline bool giftNotDue(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  plat::Prefs store;
  if (!store.open((dataDir / "prefs.db").string())) return false;
  store.SetString("giftday", "01/01/2030");
  store.flush();
  store.close();
  return true;
}

}  // namespace game::test
