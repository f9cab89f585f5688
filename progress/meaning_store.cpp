/*
 * Turns the packaged JSON into a map from word to parts of speech, and holds the text rules for
 * showing them. find() is the usual way in: it calls load(), which reads the resource on the first
 * call and hands the text to parse(). parse() checks every entry completely before it touches the
 * map, so a bad entry leaves no half-read word behind. The map and the loaded flag live in the
 * shared game state.
 */
#include "progress/meaning_store.h"

#include <nlohmann/json.hpp>

#include "core/level_archive_reader.h"
#include "engine/log.h"
#include "platform/text.h"

namespace game {

namespace {

using nlohmann::json;

// A part of speech from its JSON, or false when it is not well formed.
bool readPart(const json& j, MeaningPart& part) {
  // Fills `part` as it goes, so after false it may hold some definitions and the caller must drop
  // it. After true there is at least one definition, and each has at least its own text at index
  // 0.
  if (!j.is_object()) return false;
  const auto type = j.find("type");
  const auto mean = j.find("mean");
  if (type == j.end() || !type->is_string() || mean == j.end() || !mean->is_array()) return false;
  part.type = type->get<std::string>();
  for (const json& m : *mean) {
    if (!m.is_object()) return false;
    const auto lines = m.find("meanAndex");
    if (lines == m.end() || !lines->is_array() || lines->empty()) return false;
    std::vector<std::string> definition;
    for (const json& line : *lines) {
      if (!line.is_string()) return false;
      definition.push_back(line.get<std::string>());
    }
    part.definitions.push_back(std::move(definition));
  }
  return !part.definitions.empty();
}

}  // namespace

void MeaningStore::load() {
  auto& s = state();
  if (s.loaded) return;
  // Set before reading, so a document that cannot be read is tried and logged once, not at every
  // find().
  s.loaded = true;
  std::string text;
  if (!LevelArchiveReader::readText(kResource, text)) {
    eng::log::warn("meaning", std::string("no meanings: ") + kResource + " cannot be read");
    return;
  }
  parse(text, kResource);
}

std::size_t MeaningStore::parse(const std::string& text, const std::string& label) {
  // The last argument turns exceptions off: broken JSON gives a discarded value, tested next.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) {
    eng::log::warn("meaning", label + ": not a JSON array of meanings; none read");
    return 0;
  }
  auto& byWord = state().byWord;
  std::size_t taken = 0, skipped = 0;
  for (std::size_t i = 0; i < doc.size(); ++i) {
    // Counts entries taken, not distinct words: a word that comes twice counts twice but fills one
    // place in the map.
    if (taken >= kMaxEntries) {
      eng::log::warn("meaning", label + ": more than " + std::to_string(kMaxEntries) + " entries; the rest is left out");
      break;
    }
    const json& e = doc[i];
    bool good = e.is_object();
    std::string word;
    std::vector<MeaningPart> parts;
    if (good) {
      const auto w = e.find("word");
      const auto p = e.find("meanPart");
      good = w != e.end() && w->is_string() && !w->get<std::string>().empty() && p != e.end() && p->is_array() &&
             !p->empty() && w->get<std::string>().find(',') == std::string::npos;
      if (good) {
        word = w->get<std::string>();
        for (const json& pj : *p) {
          MeaningPart part;
          if (!readPart(pj, part)) {
            good = false;
            break;
          }
          parts.push_back(std::move(part));
        }
      }
    }
    if (!good) {
      // Only the first five bad entries get their own line; eight bad ones give five lines and the
      // total below.
      if (++skipped <= 5) eng::log::warn("meaning", label + ": entry " + std::to_string(i) + " is not a word with meanings; skipped");
      continue;
    }
    byWord[word] = std::move(parts);
    ++taken;
  }
  if (skipped > 5) eng::log::warn("meaning", label + ": " + std::to_string(skipped) + " entries skipped in all");
  return taken;
}

const std::vector<MeaningPart>* MeaningStore::find(const std::string& word) {
  load();
  const auto& byWord = state().byWord;
  const auto it = byWord.find(word);
  // A std::map keeps its elements in place while others are added, so the pointer stays good then;
  // a later parse() with the same word changes what it points to.
  return it == byWord.end() ? nullptr : &it->second;
}

std::string MeaningStore::cleanDefinition(const std::string& text) {
  std::string s = text;
  // The steps below need a first letter, so an empty text goes back as it is.
  if (s.empty()) return s;
  std::u32string letters = plat::text::toU32(s);
  letters[0] = plat::text::toUpper(letters[0]);
  s = plat::text::toUtf8(letters);
  auto replaceAll = [&s](const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement is not searched again. "a - b
    // / c" becomes "A-b/c." in the end.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
  };
  replaceAll(" - ", "-");
  replaceAll(" / ", "/");
  const char last = s.back();
  if ((last >= 'A' && last <= 'Z') || (last >= 'a' && last <= 'z')) s += '.';
  return s;
}

// Takes a copy, so the stored order is untouched. The exchange is not stable: parts A, B, C with
// 1, 1 and 2 definitions come out as C, B, A, which a stable sort would not give.
std::vector<MeaningPart> MeaningStore::ordered(std::vector<MeaningPart> parts) {
  for (std::size_t i = 0; i + 1 < parts.size(); ++i)
    for (std::size_t j = i + 1; j < parts.size(); ++j)
      if (parts[j].definitions.size() > parts[i].definitions.size()) std::swap(parts[i], parts[j]);
  return parts;
}

}  // namespace game
