#include "economy/hint_hooks.h"

#include <algorithm>

#include "core/shared_state.h"
#include "platform/prefs.h"

namespace game {

namespace {

constexpr int kMulFromLevel = 30;
constexpr int kPrice3 = 150;
constexpr int kPrice4to7[4] = {200, 250, 300, 350};

}  // namespace

HintHooks::HintHooks() {
  HintHooks& h = *this;
  h.mulActive = defaultMulActive;
  h.letterHintsCoins = defaultLetterHintsCoins;
  h.openMulTutorial = [] {};
  h.frogHintUsed = [] {};
}

int defaultLetterHintsCoins(int letters) {
  if (letters <= 3) return kPrice3;
  return kPrice4to7[std::min(letters, 7) - 4];
}

bool defaultMulActive() {
  const int guan = SharedState::guan;
  if (guan < kMulFromLevel) return false;
  auto& p = plat::Prefs::shared();
  return !(p.HasKey("mulhintLV") && p.GetInt("mulhintLV") == guan);
}

}  // namespace game
