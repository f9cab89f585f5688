/*
 * Answers lookups in the configuration records: a text by language index and a price list by offer
 * tier. Absent members give an empty result, so callers need not test the optionals themselves.
 */
#include "config/config_document.h"

#include "core/shared_state.h"

namespace game {

std::string LocalizedText::getValue(int language) const {
  // Mapped by name, not by declaration order: Dutch is 5 and Danish 6.
  const std::optional<std::string>* byLanguage[] = {&US, &DE, &FR, &IT, &ES, &NL, &DK, &PT, &PL,
                                                    &SE, &HU, &CZ, &NO, &FI, &JP, &RU, &TH};
  const std::optional<std::string>* field = &US;
  // Index 5 picks NL; -1 or 17 falls outside the table and keeps US. A language inside the table
  // whose text is absent gives "", not the US text.
  if (language >= 0 && language < static_cast<int>(std::size(byLanguage))) field = byLanguage[language];
  return field->value_or(std::string{});
}

std::string LocalizedText::getValue() const { return getValue(SharedState::state().language); }

namespace {

const PriceList& orEmpty(const std::optional<PriceList>& list) {
  // Static because a reference to it is returned and has to outlive the call.
  static const PriceList kEmpty;
  return list ? *list : kEmpty;
}

// Tier n of an offer: 2 -> 1.99, 3 -> 2.99, 4 -> 4.99, 5 -> 9.99, 6 -> 19.99, 7 -> 49.99 where the
// offer has that tier; any other -> 0.99.
template <class OfferPrices>
const PriceList& tier(const OfferPrices& prices, int n) {
  switch (n) {
    case 2: return orEmpty(prices.price1_99);
    case 3: return orEmpty(prices.price2_99);
    case 4: return orEmpty(prices.price4_99);
    case 5: return orEmpty(prices.price9_99);
    case 6: return orEmpty(prices.price19_99);
    case 7:
      // Checked at compile time, since only the large offer has this member. For the other one, 7
      // falls through to the 0.99 list.
      if constexpr (requires { prices.price49_99; }) return orEmpty(prices.price49_99);
      break;
    default: break;
  }
  return orEmpty(prices.price0_99);
}

}  // namespace

const PriceList& SpecialOfferPrices::getValue(int n) const { return tier(*this, n); }

const PriceList& LargeSpecialOfferPrices::getValue(int n) const { return tier(*this, n); }

}  // namespace game
