/*
 * Builds lookup tables from sprite names to resource paths, and a fixed map from Thai characters
 * to key image names. Text flows from load() through fromLines(), which fills the sprite list, to
 * buildIndex(), which derives the map that find() reads. Code that changes the list afterwards
 * must run buildIndex() again, or find() keeps answering from the old list.
 */
#include "assets/sprite_table.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "platform/text.h"

namespace game {
namespace {

std::map<std::string, std::string> buildThaiMap() {
  std::map<std::string, std::string> images;
  auto add = [&images](int number, char32_t c) {
    images[plat::text::toUtf8(c)] = (number < 10 ? "Key_th0" : "Key_th") + std::to_string(number);
  };
  add(0, 0x0E4E);
  add(1, 0x0E46);
  add(2, 0x0E45);
  // Numbers rise while code points fall: k = 0 gives Key_th03 for U+0E3A, k = 57 gives Key_th60
  // for U+0E01.
  for (int k = 0; k <= 57; ++k) add(3 + k, static_cast<char32_t>(0x0E3A - k));  // 03..60
  for (int k = 0; k <= 4; ++k) add(61 + k, static_cast<char32_t>(0x0E44 - k));   // 61..65
  add(66, 0x0E4D);
  for (int k = 0; k <= 4; ++k) add(67 + k, static_cast<char32_t>(0x0E4B - k));   // 67..71
  add(72, 0x0E4C);
  return images;
}

std::string lastSegment(const std::string& path) {
  auto cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

const std::map<std::string, std::string> SpriteTable::kRussianLookAlikes = {
    {"А", "A"}, {"Т", "T"}, {"О", "O"}, {"Н", "H"}, {"Е", "E"},
    {"С", "C"}, {"В", "B"}, {"Р", "P"}, {"Х", "X"}, {"М", "M"},
};

const std::map<std::string, std::string> SpriteTable::kThaiKeyImages = buildThaiMap();

void SpriteTable::buildIndex() {
  spritesByName.clear();
  if (sprites.empty()) return;
  // The first name alone picks the key form for the whole table. With one-letter names the keys
  // are upper case, and find() does not convert, so callers must pass upper case.
  const bool byLetter = plat::text::length(sprites.front().name) == 1;
  for (const auto& named : sprites) {
    std::string key = byLetter ? plat::text::toUpper(named.name) : named.name;
    spritesByName.emplace(std::move(key), named.sprite);
  }
}

std::optional<std::string> SpriteTable::find(const std::string& name) const {
  auto it = spritesByName.find(name);
  if (it == spritesByName.end()) return std::nullopt;
  return it->second;
}

SpriteTable SpriteTable::fromLines(const std::string& text) {
  SpriteTable table;
  for (const auto& line : plat::text::lines(text)) {
    std::string path = line;
    while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.pop_back();
    while (!path.empty() && (path.front() == ' ' || path.front() == '\t')) path.erase(0, 1);
    if (path.empty()) continue;
    table.sprites.push_back({lastSegment(path), path});
  }
  table.buildIndex();
  return table;
}

std::optional<SpriteTable> SpriteTable::load(const std::string& resourcePath) {
  eng::Engine* e = eng::Engine::get();
  // Without a running engine the table counts as missing.
  std::optional<std::string> text = e ? e->resources().readText(resourcePath) : std::nullopt;
  if (!text) {
    eng::log::warn("assets", "sprite table '" + resourcePath + "' is missing");
    return std::nullopt;
  }
  return fromLines(*text);
}

}  // namespace game
