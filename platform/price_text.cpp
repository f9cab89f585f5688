/*
 * Formats an amount through ICU's currency formatter, and falls back to the currency text and a
 * two-decimal number when the input or ICU rules that out.
 */
#include "platform/price_text.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include "engine/log.h"

namespace plat {

std::string priceText(double amount, const std::string& currency, const std::string& locale) {
  auto plain = [&] {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", std::isfinite(amount) ? amount : 0.0);
    return currency + " " + buf;
  };
  // ICU takes three-letter currency codes, so a code of another length gets the plain form at
  // once. So do NaN and infinity, which plain() prints as 0.00.
  if (!std::isfinite(amount) || currency.size() != 3) return plain();
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(
      icu::NumberFormat::createCurrencyInstance(icu::Locale::createFromName(locale.c_str()), status));
  if (U_FAILURE(status) || !format) {
    eng::log::warn("store", "no currency format for locale '" + locale + "'; plain price shown");
    return plain();
  }
  icu::UnicodeString code = icu::UnicodeString::fromUTF8(currency);
  format->setCurrency(code.getTerminatedBuffer(), status);
  if (U_FAILURE(status)) return plain();
  icu::UnicodeString out;
  format->format(amount, out);
  std::string text;
  out.toUTF8String(text);
  return text;
}

}  // namespace plat
