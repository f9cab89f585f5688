/*
 * Fills the hint slots with defaults that work alone, and holds the default offer rule and price
 * table.
 */
#include "economy/hint_hooks.h"

#include <algorithm>

#include "core/shared_state.h"
#include "platform/prefs.h"

namespace game {

namespace {

constexpr int kMultiLetterFromLevel = 30;
constexpr int kPriceUpTo3 = 150;
constexpr int kPrice4to7[4] = {200, 250, 300, 350};

}  // namespace

HintHooks::HintHooks() {
  HintHooks& h = *this;
  h.multiLetterOffered = defaultMultiLetterOffered;
  h.multiLetterPrice = defaultMultiLetterPrice;
  h.openMultiLetterTutorial = [] {};
  h.frogHintUsed = [] {};
}

int defaultMultiLetterPrice(int letters) {
  if (letters <= 3) return kPriceUpTo3;
  // 5 letters read index 1 and cost 250; 9 letters are held at 7, read index 3 and cost 350.
  return kPrice4to7[std::min(letters, 7) - 4];
}

bool defaultMultiLetterOffered() {
  const int level = SharedState::state().level;
  if (level < kMultiLetterFromLevel) return false;
  auto& p = plat::Prefs::shared();
  // On level 31 a stored 31 refuses the offer, while a missing key, 30 or -1 allows it.
  return !(p.HasKey(keys::kMultiLetterHintLevel) && p.GetInt(keys::kMultiLetterHintLevel) == level);
}

}  // namespace game
