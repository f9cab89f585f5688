/*
 * Turns packed PNG entries into sprite paths: loadPack() reads a ZIP from the engine's resources,
 * moves the image bytes into SpriteBytes and returns a map from name to path. Letter maps are
 * merged into one growing map, while the language map is replaced at each opening. The lookups
 * search these maps and load nothing themselves, so a pack must be loaded before they can find its
 * images. The language in SharedState picks the pack and the mapping of letter names.
 */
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

namespace {

// "dir/Name.png" -> "Name"; empty for entries that are not PNG images.
std::string imageName(const std::string& entry) {
  auto cut = entry.find_last_of('/');
  std::string base = cut == std::string::npos ? entry : entry.substr(cut + 1);
  // Four characters or fewer leave no room for a name before the extension, so ".png" alone gives
  // an empty result. The check also keeps size() - 4 from wrapping around.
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
    eng::log::warn("assets", "sprite pack '" + relPath + "' is missing");
    return std::nullopt;
  }
  std::vector<plat::ZipPackEntry> entries;
  std::string error;
  if (!plat::ZipPack::readAll(*bytes, entries, &error)) {
    eng::log::warn("assets", "sprite pack '" + relPath + "' is unreadable: " + error);
    return std::nullopt;
  }
  // The images this pack adds, so that a pack that does not fit is refused as a whole
  // (shown as a missing pack) rather than half loaded.
  std::vector<std::pair<std::string, plat::ZipPackEntry*>> chosen;   // key, entry
  std::map<std::string, std::string> images;
  std::size_t adding = 0;
  for (auto& entry : entries) {
    std::string name = imageName(entry.name);
    if (name.empty()) continue;
    std::string key = keyOf(name);
    // Keys are compared after keyOf: with upper-casing, "a.png" and "A.png" both become A, and
    // only the earlier entry is counted and stored.
    if (images.count(key)) continue;
    // The path keeps the spelling of the entry, not of the key: "a.png" in the pack "key" has the
    // key A and the path "pack:key/a".
    images.emplace(key, SpriteBytes::path(pack, name));
    adding += entry.bytes.size();
    // The pointer stays valid because entries is not resized after readAll(); it lets the bytes be
    // moved out below instead of copied.
    chosen.emplace_back(std::move(key), &entry);
  }
  if (adding > SpriteBytes::roomLeft()) {
    eng::log::warn("assets", "sprite pack '" + relPath + "' refused: its " + std::to_string(adding) +
                                 " bytes of images do not fit below the cap of " +
                                 std::to_string(SpriteBytes::kMaxTotalBytes) + " bytes of sprite images");
    return std::nullopt;
  }
  for (auto& [key, entry] : chosen) {
    // roomLeft() and put() take the lock separately, so the room seen above may have shrunk. put()
    // checks the cap itself, and one refusal gives up the whole pack.
    if (!SpriteBytes::put(images.at(key), std::move(entry->bytes))) {
      SpriteBytes::removePack(pack);
      eng::log::warn("assets", "sprite pack '" + relPath + "' refused: its images do not fit");
      return std::nullopt;
    }
  }
  return images;
}

}  // namespace

ImageStoreState& ImageStore::state() { return gameState<ImageStoreState>(); }

void ImageStore::setPackFolder(std::string folder) { state().packFolder = std::move(folder); }
const std::string& ImageStore::packFolder() { return state().packFolder; }

void ImageStore::openLanguagePack() {
  auto& open = state().languagePack;
  // The old pack goes first, which frees its bytes before the new one is measured against the cap.
  // If the new pack then fails to load, no language pack is open and languageImage() returns
  // nothing.
  if (open) {
    SpriteBytes::removePack(open->pack);
    open.reset();
  }
  const int language = SharedState::state().language;
  const std::string relPath = plat::text::format("{0}/L10N/{1}.ln", packFolder(), language);
  const std::string pack = "L10N/" + std::to_string(language);
  auto images = loadPack(relPath, pack, [](const std::string& name) { return name; });
  if (!images) return;
  open = LanguagePack{language, pack, std::move(*images)};
}

std::optional<std::string> ImageStore::languageImage(const std::string& name) {
  const auto& open = state().languagePack;
  if (!open) return std::nullopt;
  auto it = open->images.find(name);
  if (it == open->images.end()) return std::nullopt;
  return it->second;
}

std::map<std::string, std::string> ImageStore::readKeyPack(const std::string& name) {
  const std::string file = plat::text::toLower(name);
  // Upper-casing would turn a name such as Key_th60 into KEY_TH60, and the map lookup in
  // letterImage() is case-sensitive.
  const bool keepCase = file == "key_th";
  auto images = loadPack(packFolder() + "/" + file, file, [keepCase](const std::string& image) {
    return keepCase ? image : plat::text::toUpper(image);
  });
  return images ? std::move(*images) : std::map<std::string, std::string>{};
}

void ImageStore::loadKeyImages() {
  const int language = SharedState::state().language;
  const char* pack = language == kThai ? "key_th" : language == kJapanese ? "key_jp" : "key";
  auto& letterImages = state().letterImages;
  // An unreadable pack comes back as an empty map, so the loop adds nothing and the letters loaded
  // earlier stay usable.
  for (auto& [key, path] : readKeyPack(pack)) letterImages.emplace(key, path);
}

std::string ImageStore::latinLookAlike(const std::string& key) {
  auto it = SpriteTable::kRussianLookAlikes.find(key);
  return it == SpriteTable::kRussianLookAlikes.end() ? key : it->second;
}

std::optional<std::string> ImageStore::letterImage(const std::string& name) {
  std::string key = name;
  const int language = SharedState::state().language;
  // Only a single character is mapped. A longer argument is looked up as an image name as it
  // stands, and so is a character that the table lacks.
  if (language == kThai && plat::text::length(key) == 1) {
    auto it = SpriteTable::kThaiKeyImages.find(key);
    if (it != SpriteTable::kThaiKeyImages.end()) key = it->second;
  }
  if (language == kRussian) key = latinLookAlike(key);
  const auto& letterImages = state().letterImages;
  auto it = letterImages.find(key);
  if (it == letterImages.end()) return std::nullopt;
  return it->second;
}

// openLanguagePack() reads the language when the slot is called, so the new language must be in
// SharedState before that call.
void ImageStore::installLanguageHook() { coreHooks().reloadLanguageSprites = [] { openLanguagePack(); }; }

}  // namespace game
