/*
 * Maps a font family and weight to a file on disk. Each family has an ordered list of candidate
 * names, and find passes them one by one to locate, which checks the resource folder and then the
 * system folders. The first existing file wins; no result means that none was found.
 */
#include "engine/sdl/font_locator.h"

#include <filesystem>
#include <system_error>

namespace eng {

namespace {

struct Candidate {
  const char* regular;
  const char* bold;
  long index;
};

// Preferred file first; the later ones are fallbacks from other Debian font packages.
const std::vector<Candidate>& candidates(FontFamily f) {
  // Static, so the returned reference stays valid after the call.
  static const std::vector<Candidate> sans = {
      {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", 0},
      {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", 0},
  };
  static const std::vector<Candidate> cjk = {
      {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 0},  // face 0 is the Japanese one
      {"NotoSansCJKjp-Regular.otf", "NotoSansCJKjp-Bold.otf", 0},
  };
  static const std::vector<Candidate> thai = {
      {"NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", 0},
      {"Loma.otf", "Loma-Bold.otf", 0},
      {"Garuda.ttf", "Garuda-Bold.ttf", 0},
  };
  switch (f) {
    case FontFamily::Cjk: return cjk;
    case FontFamily::Thai: return thai;
    default: return sans;
  }
}

bool isFile(const std::filesystem::path& p) {
  // The error_code overload reports a missing or unreadable folder as false instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

FontLocator::FontLocator(std::string resourceRoot, std::vector<std::string> systemDirs)
    : root_(std::move(resourceRoot)), dirs_(std::move(systemDirs)) {}

std::vector<std::string> FontLocator::defaultSystemDirs() {
  return {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto",
          "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/opentype/tlwg",
          "/usr/share/fonts/truetype/tlwg"};
}

std::optional<std::string> FontLocator::locate(std::string_view fileName) const {
  // Only bare file names are accepted, so a name cannot lead out of the searched folders.
  if (fileName.empty() || fileName.find('/') != std::string_view::npos ||
      fileName.find("..") != std::string_view::npos)
    return std::nullopt;
  // An empty root means there is no resource folder to search.
  if (!root_.empty()) {
    std::filesystem::path p = std::filesystem::path(root_) / "Fonts" / std::string(fileName);
    if (isFile(p)) return p.string();
  }
  for (const auto& d : dirs_) {
    std::filesystem::path p = std::filesystem::path(d) / std::string(fileName);
    if (isFile(p)) return p.string();
  }
  return std::nullopt;
}

std::optional<FontFace> FontLocator::find(FontFamily family, bool bold) const {
  // The candidate's rank counts before its weight: if NotoSans has only its regular file, bold
  // text uses that rather than DejaVuSans-Bold.
  for (const auto& c : candidates(family)) {
    if (bold)
      if (auto p = locate(c.bold)) return FontFace{*p, c.index};
    if (auto p = locate(c.regular)) return FontFace{*p, c.index};
  }
  return std::nullopt;
}

}  // namespace eng
