/*
 * Keeps a set of words in step with a comma-separated stored string. Lookups and purchases run
 * load() first, and a new word enters the set only after the store has taken it.
 */
#include "progress/bought_meanings.h"

#include "core/stored_keys.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

void BoughtMeanings::load() {
  auto& s = state();
  if (s.loaded) return;
  s.loaded = true;
  for (const std::string& w : plat::text::split(plat::Prefs::shared().GetString(keys::kBoughtMeanings), ','))
    if (!w.empty()) s.words.insert(w);
}

void BoughtMeanings::reload() {
  state() = {};
  load();
}

bool BoughtMeanings::has(const std::string& word) {
  load();
  return !word.empty() && state().words.count(word) > 0;
}

bool BoughtMeanings::add(const std::string& word) {
  load();
  // A comma inside a word would split it in two at the next load.
  if (word.empty() || word.find(',') != std::string::npos) return false;
  if (state().words.count(word)) return true;
  auto& prefs = plat::Prefs::shared();
  // A first purchase of CAT stores ",CAT"; load() skips the empty piece before the comma.
  const std::string stored = prefs.GetString(keys::kBoughtMeanings) + "," + word;
  prefs.SetString(keys::kBoughtMeanings, stored);
  if (prefs.GetString(keys::kBoughtMeanings) != stored) return false;  // refused (too long)
  state().words.insert(word);
  return true;
}

}  // namespace game
