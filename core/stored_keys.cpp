/*
 * Builds the per-language key tables by putting each language's prefix in front of a shared base
 * name.
 */
#include "core/stored_keys.h"

namespace game::keys {

namespace {

PerLanguage withPrefix(const std::string& base) {
  PerLanguage out;
  for (int i = 0; i < kLanguageCount; ++i) out[i] = kLanguagePrefix[i] + base;
  return out;
}

// The pattern alone would give "NowL" for English and "FrenchNowL" for French, so slots 0 and 2
// are overwritten with the lower-case spellings.
PerLanguage currentLevelKeys() {
  PerLanguage out = withPrefix("NowL");
  out[0] = "nowL";
  out[2] = "FrenchnowL";
  return out;
}

}  // namespace

// Must stay above the tables below: they are initialised in order of definition, and withPrefix
// reads this one.
const PerLanguage kLanguagePrefix{"",        "German", "French",  "Italy",  "Spain",    "Holland",
                                  "Denmark", "Portuguesa", "Polish", "Svenska", "Hungray", "Czech",
                                  "Norge",   "Finland", "Japanese", "Russian", "Thailand"};
const PerLanguage kFinishedLevels = withPrefix("finishnum");
const PerLanguage kCurrentLevel = currentLevelKeys();
const PerLanguage kRateLevelByLanguage = withPrefix(kRateLevel);
const PerLanguage kFoundWords = withPrefix("FinishWord");
const PerLanguage kBonusWords = withPrefix("Ewkey");
const PerLanguage kSpecialLevel = withPrefix("spelevel");

}  // namespace game::keys
