// Packaged resources addressed by a path without extension ("English/en_levelword",
// "German\\de_chapters"). Backslashes become slashes; absolute paths, "..", and anything else
// that would leave the resource root are refused (nothing outside the root is ever opened).
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ResourceStore {
 public:
  explicit ResourceStore(std::string root = {});
  void setRoot(std::string root);
  const std::string& root() const { return root_; }

  // Normalised relative path, or nullopt when it is unsafe or empty.
  static std::optional<std::string> normalise(std::string_view path);
  // Full file path of the resource: tries the path itself, then with each known extension
  // (.txt .bytes .json .png .svg .wav .ogg .ttf .otf). nullopt when missing or unsafe.
  std::optional<std::string> locate(std::string_view path) const;
  bool exists(std::string_view path) const { return locate(path).has_value(); }
  // Whole file as bytes; nullopt when missing, unsafe or unreadable.
  std::optional<std::string> readBytes(std::string_view path) const;
  // Text without a UTF-8 byte-order mark.
  std::optional<std::string> readText(std::string_view path) const;

  // Resources that do not live in files, addressed by a prefix ("pack:" for images inside
  // sprite packs). A path with a registered prefix is answered by its source alone: locate()
  // gives the path itself when the source has bytes for it.
  using Source = std::function<std::optional<std::string>(std::string_view path)>;
  void addSource(std::string prefix, Source source);

 private:
  const Source* sourceFor(std::string_view path) const;
  std::string root_;
  std::vector<std::pair<std::string, Source>> sources_;
};

}  // namespace eng
