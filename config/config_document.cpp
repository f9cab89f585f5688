#include "config/config_document.h"

#include "core/shared_state.h"

namespace game {

std::string LocalizedText::getValue(int language) const {
  // Mapped by name, not by declaration order: Dutch is 5 and Danish 6.
  const std::optional<std::string>* byLanguage[] = {&US, &DE, &FR, &IT, &ES, &NL, &DK, &PT, &PL,
                                                    &SE, &HU, &CZ, &NO, &FI, &JP, &RU, &TH};
  const std::optional<std::string>* field = &US;
  if (language >= 0 && language < static_cast<int>(std::size(byLanguage))) field = byLanguage[language];
  return field->value_or(std::string{});
}

std::string LocalizedText::getValue() const { return getValue(SharedState::languenow); }

namespace {
const PriceList& orEmpty(const std::optional<PriceList>& l) {
  static const PriceList kEmpty;
  return l ? *l : kEmpty;
}
}  // namespace

const PriceList& SpecialOfferPrices::getValue(int n) const {
  switch (n) {
    case 2: return orEmpty(price1_99);
    case 3: return orEmpty(price2_99);
    case 4: return orEmpty(price4_99);
    case 5: return orEmpty(price9_99);
    case 6: return orEmpty(price19_99);
    default: return orEmpty(price0_99);
  }
}

const PriceList& LargeSpecialOfferPrices::getValue(int n) const {
  switch (n) {
    case 2: return orEmpty(price1_99);
    case 3: return orEmpty(price2_99);
    case 4: return orEmpty(price4_99);
    case 5: return orEmpty(price9_99);
    case 6: return orEmpty(price19_99);
    case 7: return orEmpty(price49_99);
    default: return orEmpty(price0_99);
  }
}

}  // namespace game
