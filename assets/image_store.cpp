#include "assets/image_store.h"

#include <vector>

#include "assets/sprite_bytes.h"
#include "assets/sprite_table.h"
#include "core/core_hooks.h"
#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/text.h"
#include "platform/zip_pack.h"

namespace game {

std::map<std::string, std::string> ImageStore::ScenSpritedir;
std::optional<ImageStore::LanguagePack> ImageStore::LangueSpritedir;

namespace {

std::string& folder() {
  static std::string f = "Packs";
  return f;
}

// "dir/Name.png" -> "Name"; empty for entries that are not PNG images.
std::string imageName(const std::string& entry) {
  auto cut = entry.find_last_of('/');
  std::string base = cut == std::string::npos ? entry : entry.substr(cut + 1);
  if (base.size() <= 4) return {};
  std::string ext = plat::text::toLower(base.substr(base.size() - 4));
  if (ext != ".png") return {};
  return base.substr(0, base.size() - 4);
}

// Reads all PNG entries of the pack file at `relPath` into SpriteBytes under `pack`.
// Returns image name -> sprite path (name transformed by `keyOf`); a repeated key keeps its
// first image.
template <class KeyOf>
std::optional<std::map<std::string, std::string>> loadPack(const std::string& relPath,
                                                           const std::string& pack, KeyOf keyOf) {
  eng::Engine* e = eng::Engine::get();
  std::optional<std::string> bytes = e ? e->resources().readBytes(relPath) : std::nullopt;
  if (!bytes) {
    eng::log::warn("sprite pack '" + relPath + "' is missing");
    return std::nullopt;
  }
  std::vector<plat::ZipPackEntry> entries;
  std::string error;
  if (!plat::ZipPack::readAll(*bytes, entries, &error)) {
    eng::log::warn("sprite pack '" + relPath + "' is unreadable: " + error);
    return std::nullopt;
  }
  std::map<std::string, std::string> images;
  for (auto& entry : entries) {
    std::string name = imageName(entry.name);
    if (name.empty()) continue;
    std::string key = keyOf(name);
    if (images.count(key)) continue;
    std::string path = SpriteBytes::path(pack, name);
    SpriteBytes::put(path, std::move(entry.bytes));
    images.emplace(std::move(key), std::move(path));
  }
  return images;
}

}  // namespace

void ImageStore::setPackFolder(std::string f) { folder() = std::move(f); }
const std::string& ImageStore::packFolder() { return folder(); }

void ImageStore::initLangue() {
  if (LangueSpritedir) {
    SpriteBytes::removePack(LangueSpritedir->pack);
    LangueSpritedir.reset();
  }
  const int lang = SharedState::languenow;
  const std::string relPath = plat::text::format("{0}/L10N/{1}.ln", folder(), lang);
  const std::string pack = "L10N/" + std::to_string(lang);
  auto images = loadPack(relPath, pack, [](const std::string& n) { return n; });
  if (!images) return;
  LangueSpritedir = LanguagePack{lang, pack, std::move(*images)};
}

std::optional<std::string> ImageStore::GetLanguesprite(const std::string& name) {
  if (!LangueSpritedir) return std::nullopt;
  auto it = LangueSpritedir->images.find(name);
  if (it == LangueSpritedir->images.end()) return std::nullopt;
  return it->second;
}

std::map<std::string, std::string> ImageStore::readKeySprite(const std::string& name) {
  const std::string file = plat::text::toLower(name);
  const bool keepCase = file == "key_th";
  auto images = loadPack(folder() + "/" + file, file, [keepCase](const std::string& n) {
    return keepCase ? n : plat::text::toUpper(n);
  });
  return images ? std::move(*images) : std::map<std::string, std::string>{};
}

void ImageStore::initKeySprites() {
  const int lang = SharedState::languenow;
  const char* pack = lang == kThai ? "key_th" : lang == kJapanese ? "key_jp" : "key";
  for (auto& [key, path] : readKeySprite(pack)) ScenSpritedir.emplace(key, path);
}

std::string ImageStore::RussianMapping(const std::string& key) {
  auto it = SpriteTable::RussianKeyMap.find(key);
  return it == SpriteTable::RussianKeyMap.end() ? key : it->second;
}

std::optional<std::string> ImageStore::GetScenSprite(const std::string& name) {
  std::string key = name;
  const int lang = SharedState::languenow;
  if (lang == kThai && plat::text::length(key) == 1) {
    auto it = SpriteTable::ThaikeyNumberMap.find(key);
    if (it != SpriteTable::ThaikeyNumberMap.end()) key = it->second;
  }
  if (lang == kRussian) key = RussianMapping(key);
  auto it = ScenSpritedir.find(key);
  if (it == ScenSpritedir.end()) return std::nullopt;
  return it->second;
}

void ImageStore::installLanguageHook() { coreHooks().reloadLanguageSprites = [] { initLangue(); }; }

void ImageStore::reset() {
  ScenSpritedir.clear();
  if (LangueSpritedir) SpriteBytes::removePack(LangueSpritedir->pack);
  LangueSpritedir.reset();
}

}  // namespace game
