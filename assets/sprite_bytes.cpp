/*
 * Keeps image bytes in one ordered map behind a mutex, with a byte total and a change number
 * updated under the same lock. Readers get a shared pointer to constant bytes, so an image that is
 * replaced or removed lives on until its last holder lets go. Ordering by path keeps the images of
 * a pack side by side, which removePack() relies on.
 */
#include "assets/sprite_bytes.h"

#include <map>
#include <mutex>

#include "core/game_state.h"
#include "engine/log.h"

namespace game {
namespace {

struct Registry {
  std::mutex mutex;
  // The transparent comparator lets find() and lower_bound() take a string_view without building a
  // string.
  std::map<std::string, std::shared_ptr<const std::string>, std::less<>> images;
  std::uint64_t version = 0;
  std::size_t bytes = 0;   // sum of the sizes of `images`
};

// The registry is a part of the game state.
Registry& registry() { return gameState<Registry>(); }

}  // namespace

std::string SpriteBytes::path(std::string_view pack, std::string_view image) {
  std::string p(kPrefix);
  p.append(pack);
  p.push_back('/');
  p.append(image);
  return p;
}

bool SpriteBytes::isPackPath(std::string_view spritePath) {
  // substr() shortens the length to what is there, so a path shorter than the prefix simply
  // compares unequal.
  return spritePath.substr(0, kPrefix.size()) == kPrefix;
}

bool SpriteBytes::put(const std::string& spritePath, std::string pngBytes) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.images.find(spritePath);
  const std::size_t replaced = it == r.images.end() ? 0 : it->second->size();
  // The image being replaced does not count: with 100 bytes stored, 30 of them at this path,
  // others is 70.
  const std::size_t others = r.bytes - replaced;
  // Subtracting from the cap avoids an overflowing sum, and it cannot wrap because earlier calls
  // kept the total within the cap.
  if (pngBytes.size() > kMaxTotalBytes - others) {
    eng::log::warn("assets", "image '" + spritePath + "' of " + std::to_string(pngBytes.size()) +
                                 " bytes refused: the sprite images would pass " + std::to_string(kMaxTotalBytes) +
                                 " bytes in all");
    return false;
  }
  r.bytes = others + pngBytes.size();
  auto image = std::make_shared<const std::string>(std::move(pngBytes));
  if (it == r.images.end()) r.images.emplace(spritePath, std::move(image));
  else it->second = std::move(image);
  ++r.version;
  return true;
}

std::size_t SpriteBytes::totalBytes() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  return r.bytes;
}

std::size_t SpriteBytes::roomLeft() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  return kMaxTotalBytes - r.bytes;
}

std::shared_ptr<const std::string> SpriteBytes::find(std::string_view spritePath) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.images.find(spritePath);
  return it == r.images.end() ? nullptr : it->second;
}

void SpriteBytes::removePack(std::string_view pack) {
  // The closing slash is part of the prefix: "L10N/1" gives "pack:L10N/1/", which does not match
  // the images of "L10N/14".
  const std::string prefix = path(pack, "");
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.images.lower_bound(prefix);
  bool changed = false;
  while (it != r.images.end() && it->first.compare(0, prefix.size(), prefix) == 0) {
    // The size must be taken off before erase() destroys the entry.
    r.bytes -= it->second->size();
    it = r.images.erase(it);
    changed = true;
  }
  if (changed) ++r.version;
}

void SpriteBytes::clear() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  // Clearing an empty registry leaves the number alone, so no texture cache is dropped for
  // nothing.
  if (!r.images.empty()) ++r.version;
  r.images.clear();
  r.bytes = 0;
}

std::size_t SpriteBytes::size() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  return r.images.size();
}

std::uint64_t SpriteBytes::version() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  return r.version;
}

}  // namespace game
