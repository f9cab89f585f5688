// The in-memory images of the sprite packs. A pack image is addressed by the sprite path
// "pack:<pack>/<image>" (for example "pack:key/A", "pack:key_th/Key_th60", "pack:L10N/3/
// game-pagefinish-3") and its value is the PNG file's bytes. The window back end's renderer
// asks this registry (through a resolver the app wires in) for every sprite path that starts
// with "pack:"; the registry itself knows nothing of the engine.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace game {

class SpriteBytes {
 public:
  static constexpr std::string_view kPrefix = "pack:";

  // "pack:" + pack + "/" + image.
  static std::string path(std::string_view pack, std::string_view image);
  static bool isPackPath(std::string_view spritePath);

  // Most bytes the registry holds in all (four full packs: the key packs and one language
  // pack, each at the ZIP reader's pack cap; the packs we ship hold under 1 MiB).
  static constexpr std::size_t kMaxTotalBytes = 256u * 1024u * 1024u;

  // Stores (or replaces) the bytes of one image. Refused (false, with a log line, the registry
  // unchanged) when the registry would hold more than kMaxTotalBytes.
  static bool put(const std::string& spritePath, std::string pngBytes);
  // Bytes of every stored image, and how many more fit below kMaxTotalBytes.
  static std::size_t totalBytes();
  static std::size_t roomLeft();
  // The bytes of a stored image; null when there is none.
  static std::shared_ptr<const std::string> find(std::string_view spritePath);
  static bool has(std::string_view spritePath) { return find(spritePath) != nullptr; }
  // Drops every image of a pack ("L10N/3" drops "pack:L10N/3/...").
  static void removePack(std::string_view pack);
  static void clear();
  static std::size_t size();
  // Grows on every change; a renderer that caches textures of pack images drops its cache
  // when the number it saw last has changed.
  static std::uint64_t version();
};

}  // namespace game
