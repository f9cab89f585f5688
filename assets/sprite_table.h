// A named sprite table: a list of sprites (tree stages, frame animations) looked up by name,
// plus the two letter maps of the key images: Russian letters drawn with their Latin
// look-alikes, and Thai characters to the names of the Thai key images.
//
// A table is the text resource at its path (for example "Sprite/shu"): one sprite resource
// path per line, in list order; a sprite's name is the last segment of its path.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct NamedSprite {
  std::string name;    // e.g. "shu3"
  std::string sprite;  // resource path for ImagePart::sprite, e.g. "Sprite/shu/shu3"
};

class SpriteTable {
 public:
  std::vector<NamedSprite> sprites;
  std::map<std::string, std::string> spritesByName;  // name -> sprite path

  // Rebuilds spritesByName from sprites: by upper-cased name when the first sprite's name is
  // one character long, else by the name as it stands. A repeated name keeps its first sprite.
  void buildIndex();
  std::optional<std::string> find(const std::string& name) const;

  // Reads the table resource and runs buildIndex(); nullopt (with a log line) when it is missing.
  static std::optional<SpriteTable> load(const std::string& resourcePath);
  // Builds a table from lines of sprite paths (blank lines skipped) and runs buildIndex().
  static SpriteTable fromLines(const std::string& text);

  // Cyrillic letter -> Latin look-alike image name (10 letters).
  static const std::map<std::string, std::string> kRussianLookAlikes;
  // Thai character (UTF-8) -> key image name "Key_th00" ... "Key_th72" (73 characters).
  static const std::map<std::string, std::string> kThaiKeyImages;
};

}  // namespace game
