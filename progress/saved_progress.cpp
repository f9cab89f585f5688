/*
 * Moves the player's progress between the local store, a plain value and a JSON document.
 * fromStore() and document() lead outwards; fromDocument() and restore() lead back. The checksum
 * is computed from the values and not from the JSON text, so writer and reader share canonical().
 * problem() holds the value ranges, and both fromDocument() and restore() ask it, so a value built
 * by other means is checked before it reaches the store too.
 */
#include "progress/saved_progress.h"

#include <cinttypes>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "core/coin_ledger.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/date.h"
#include "engine/log.h"
#include "platform/prefs.h"

namespace game {

namespace {

plat::Prefs& prefs() { return plat::Prefs::shared(); }

// The canonical text the checksum covers: the four values, nothing else, in one spelling.
std::string canonical(const SavedProgress& p) {
  // Levels 12,1,1,1,1,1,1 with 340 coins and marker 0 give
  // "v1;levels:12:1:1:1:1:1:1;coins:340;marker:0". Any change to this spelling makes the checksums
  // of documents already saved fail.
  std::string s = "v" + std::to_string(SavedProgress::kVersion) + ";levels";
  for (int level : p.levels) s += ":" + std::to_string(level);
  s += ";coins:" + std::to_string(p.coins) + ";marker:" + std::to_string(p.marker);
  return s;
}

// Only what canonical() writes is covered, so the "saved" time can differ without changing the
// checksum.
std::string checksumOf(const SavedProgress& p) {
  std::uint64_t h = 14695981039346656037ULL;
  // The exclusive or comes before the multiplication; the other order is FNV-1, which gives
  // different sums. The arithmetic wraps modulo 2^64 as the hash intends.
  for (unsigned char c : canonical(p)) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  // Sixteen hex digits, padded with zeros, and the terminating zero.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016" PRIx64, h);
  return hex;
}

// An int field of the document, refused when it is missing, not a whole number or outside
// the int range (the ranges of the values are problem()'s).
std::optional<int> wholeNumber(const nlohmann::json& v) {
  // 12.0 and "12" are refused here, since the parser holds them as a float and a string.
  if (!v.is_number_integer()) return std::nullopt;
  // The parser keeps non-negative numbers as unsigned. Testing them in that type first stops a
  // value above the signed 64-bit range from turning negative; 3000000000 is refused by the
  // comparison below.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > 2147483647ULL) return std::nullopt;
    return static_cast<int>(u);
  }
  const auto i = v.get<std::int64_t>();
  if (i < -2147483648LL || i > 2147483647LL) return std::nullopt;
  return static_cast<int>(i);
}

}  // namespace

// The store counts finished levels while this type holds the level number, hence the + 1: 11
// finished levels become level 12. The values are not range-checked here.
SavedProgress SavedProgress::fromStore() {
  SavedProgress p;
  for (int i = 0; i < kLanguages; ++i)
    p.levels[static_cast<std::size_t>(i)] = prefs().GetInt(keys::kFinishedLevels[static_cast<std::size_t>(i)]) + 1;
  p.coins = prefs().GetInt(keys::kTotalCoins);
  p.marker = prefs().GetInt(keys::kHighSales);
  return p;
}

std::optional<std::string> SavedProgress::problem() const {
  for (int i = 0; i < kLanguages; ++i) {
    const int level = levels[static_cast<std::size_t>(i)];
    // One above the level count is valid: a player who finished all 50 levels of a language stands
    // at level 51.
    const int most = SharedState::levelCountOf(i) + 1;
    if (level < 1 || level > most)
      return "the level of " + SharedState::kLanguageNames[static_cast<std::size_t>(i)] + " is " + std::to_string(level) +
             ", outside 1.." + std::to_string(most);
  }
  if (coins < 0 || coins > kMaxCoins)
    return "the coins are " + std::to_string(coins) + ", outside 0.." + std::to_string(kMaxCoins);
  if (marker < 0 || marker > kMaxMarker)
    return "the pack marker is " + std::to_string(marker) + ", outside 0.." + std::to_string(kMaxMarker);
  return std::nullopt;
}

// The ordered JSON type keeps the fields in the order they are set here; the reader looks them up
// by name and does not depend on it.
std::string SavedProgress::document() const {
  nlohmann::ordered_json doc;
  doc["format"] = kFormat;
  doc["version"] = kVersion;
  doc["levels"] = levels;
  doc["coins"] = coins;
  doc["marker"] = marker;
  doc["saved"] = eng::date::toDateTime(eng::date::now());
  doc["checksum"] = checksumOf(*this);
  return doc.dump() + "\n";
}

SavedProgress::Read SavedProgress::fromDocument(std::string_view text) {
  Read out;
  // With exceptions turned off, malformed text yields a discarded value instead of a throw.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    out.error = "it is not a saved-progress document (not a JSON object)";
    return out;
  }
  if (!doc.contains("format") || doc["format"] != kFormat) {
    out.error = "it is not a saved-progress document (format)";
    return out;
  }
  // wholeNumber() gives an empty optional for a version that is no integer, and that compares
  // unequal to kVersion, so one test covers both cases.
  if (!doc.contains("version") || wholeNumber(doc["version"]) != kVersion) {
    out.error = "its version is not " + std::to_string(kVersion);
    return out;
  }
  SavedProgress p;
  // A missing list becomes a null value, which is no array and fails the next test with the same
  // message as a list of the wrong length.
  const auto& levels = doc.contains("levels") ? doc["levels"] : nlohmann::json();
  if (!levels.is_array() || levels.size() != static_cast<std::size_t>(kLanguages)) {
    out.error = "it does not hold the levels of " + std::to_string(kLanguages) + " languages";
    return out;
  }
  for (int i = 0; i < kLanguages; ++i) {
    const auto level = wholeNumber(levels[static_cast<std::size_t>(i)]);
    if (!level) {
      out.error = "level " + std::to_string(i + 1) + " of its list is not a whole number";
      return out;
    }
    p.levels[static_cast<std::size_t>(i)] = *level;
  }
  const auto coins = doc.contains("coins") ? wholeNumber(doc["coins"]) : std::nullopt;
  const auto marker = doc.contains("marker") ? wholeNumber(doc["marker"]) : std::nullopt;
  if (!coins || !marker) {
    out.error = "its coins or pack marker are missing or not whole numbers";
    return out;
  }
  p.coins = *coins;
  p.marker = *marker;
  // The string test must precede get<std::string>(), which throws on any other type. The sum is
  // rebuilt from the parsed values, so spacing and field order in the document do not matter.
  if (!doc.contains("checksum") || !doc["checksum"].is_string() || doc["checksum"].get<std::string>() != checksumOf(p)) {
    out.error = "its checksum does not match its values (damaged or edited)";
    return out;
  }
  // A matching checksum only shows that the values belong together; their ranges still have to be
  // tested. `progress` is set only after this, so a caller can take its presence as success.
  if (auto why = p.problem()) {
    out.error = *why;
    return out;
  }
  out.progress = p;
  return out;
}

// The check stands before the first write, which is what makes a refusal leave the store
// untouched.
bool SavedProgress::restore(std::string* error) const {
  if (auto why = problem()) {
    eng::log::warn("account", "saved progress refused, nothing changed: " + *why);
    if (error) *error = *why;
    return false;
  }
  plat::Prefs& p = prefs();
  // The guides count as seen: a player bringing progress back knows the game.
  p.SetInt(keys::kSwipeGuide, 1);
  p.SetInt(keys::kDictionaryTutorial, 0);
  p.SetInt(keys::kHintGuide, 1);
  p.SetInt(keys::kMultiLetterHintLevel, 1);
  p.SetInt(keys::kLetterFrequencyGuide, -1);
  for (int i = 0; i < kLanguages; ++i) {
    const auto li = static_cast<std::size_t>(i);
    const int level = levels[li];
    // A language already at this level keeps its current level and its found words. With 11 levels
    // finished, level 12 is skipped here.
    if (level == p.GetInt(keys::kFinishedLevels[li]) + 1) continue;
    // Back to the store's count: level 12 is written as 11 in both keys.
    p.SetInt(keys::kFinishedLevels[li], level - 1);
    p.SetInt(keys::kCurrentLevel[li], level - 1);
    // The words found on the level the language was on belong to that level, not this one.
    p.DeleteKey(keys::kBonusWords[li]);
    p.DeleteKey(keys::kFoundWords[li]);
  }
  // Read before the balance is overwritten, because the ledger's commit needs the old and the new
  // amount.
  const int coinsBefore = p.GetInt(keys::kTotalCoins);
  p.SetInt(keys::kTotalCoins, coins);
  const int stored = p.GetInt(keys::kHighSales);
  // With 5 stored, marker 3 leaves 5 and marker 8 gives 8. With 0 stored the marker is taken as it
  // is.
  p.SetInt(keys::kHighSales, stored > 0 && marker < stored ? stored : marker);
  // One commit for all of it (the ledger's commit when the balance changed).
  CoinLedger::commit(coinsBefore, coins);
  p.flush();
  eng::log::info("account", "saved progress restored");
  return true;
}

}  // namespace game
