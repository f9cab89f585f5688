/*
 * Loads one language's texts from a JSON resource and answers lookups from memory. Selecting a
 * language drops the old table before reading, so after a failed load lookups give their fallbacks
 * and not texts of the previous language.
 */
#include "engine/language_service.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/resources.h"

namespace eng {

void LanguageService::select(const std::string& languageName, const ResourceStore& res) {
  current_ = languageName;
  table_.clear();
  const std::string path = "Strings/" + languageName;
  auto text = res.readText(path);
  if (!text) {
    log::warn("string table '" + path + "' is missing; texts fall back to their defaults");
    return;
  }
  // The last argument turns exceptions off: malformed JSON comes back as a discarded value, which
  // the next check catches.
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    log::warn("string table '" + path + "' is not a JSON object; texts fall back to their defaults");
    return;
  }
  int skipped = 0;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    // One entry of another type, such as a number or nested object, costs only itself; the rest of
    // the table still loads.
    if (it->is_string()) table_[it.key()] = it->get<std::string>();
    else ++skipped;
  }
  if (skipped > 0)
    log::warn("string table '" + path + "': " + std::to_string(skipped) + " entries are not text and were ignored");
}

std::string LanguageService::GetStringByKey(const std::string& key, const std::string& fallback) const {
  auto it = table_.find(key);
  // A key whose text is empty counts as found and gives the empty text, not the fallback.
  return it == table_.end() ? fallback : it->second;
}

void LanguageService::setTable(std::string languageName, std::map<std::string, std::string> table) {
  current_ = std::move(languageName);
  table_ = std::move(table);
}

}  // namespace eng
