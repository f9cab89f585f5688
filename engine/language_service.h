// Localized strings: one table per language, selected by language name ("English",
// "German", ..., "Thailand"). Tables are the resources "Strings/<name>" (JSON object of
// key -> text). A missing key answers the fallback.
#pragma once
#include <map>
#include <string>

namespace eng {

class ResourceStore;

class LanguageService {
 public:
  // Selects and loads the table; a missing or broken table logs once and leaves an empty table.
  void select(const std::string& languageName, const ResourceStore& res);
  const std::string& current() const { return current_; }
  std::string GetStringByKey(const std::string& key, const std::string& fallback = {}) const;
  // Direct table access (tests, tools).
  void setTable(std::string languageName, std::map<std::string, std::string> table);

 private:
  std::string current_;
  std::map<std::string, std::string> table_;
};

}  // namespace eng
