// Prices as the player's locale writes them (ICU currency format): "$1.99" in en_US,
// "1,99 $" in de_DE, "US$1.99" in th_TH.
#pragma once
#include <string>

namespace plat {

// `amount` of `currency` (ISO 4217, "USD") in the format of `locale` ("de_DE"); a plain
// "<currency> <amount>" with two decimals when ICU cannot format it.
std::string priceText(double amount, const std::string& currency, const std::string& locale);

}  // namespace plat
