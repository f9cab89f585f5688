// Checks the authored vector sprites and the sprite tables: every SVG under the resources is
// a complete <svg> document with a viewBox and uses no element the game's SVG loader cannot
// draw; every table line names an existing sprite; the word tree has its 19 stages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path kRes = WG_SOURCE_RESOURCES;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(SvgContent, EverySvgIsCompleteAndDrawable) {
  int count = 0;
  for (const auto& e : fs::recursive_directory_iterator(kRes)) {
    if (!e.is_regular_file() || e.path().extension() != ".svg") continue;
    ++count;
    const std::string s = readFile(e.path());
    const std::string rel = fs::relative(e.path(), kRes).string();
    const size_t open = s.find("<svg");
    ASSERT_NE(open, std::string::npos) << rel;
    const size_t tagEnd = s.find('>', open);
    ASSERT_NE(tagEnd, std::string::npos) << rel;
    EXPECT_NE(s.substr(open, tagEnd - open).find("viewBox=\""), std::string::npos) << rel << " has no viewBox";
    EXPECT_NE(s.rfind("</svg>"), std::string::npos) << rel << " is not closed";
    // Text, clipping and filters are not drawn by the loader; shapes and gradients only.
    for (const char* unsupported : {"<text", "<clipPath", "<filter", "<mask", "<image"})
      EXPECT_EQ(s.find(unsupported), std::string::npos) << rel << " uses " << unsupported;
    // Tags open and close in balance (self-closing tags count as both).
    size_t opens = 0, closes = 0;
    for (size_t i = s.find('<'); i != std::string::npos; i = s.find('<', i + 1)) {
      const size_t end = s.find('>', i);
      ASSERT_NE(end, std::string::npos) << rel;
      if (s[i + 1] == '/') ++closes;
      else if (s[end - 1] == '/') continue;
      else if (s[i + 1] != '?' && s[i + 1] != '!') ++opens;
    }
    EXPECT_EQ(opens, closes) << rel << " has unbalanced tags";
  }
  EXPECT_GT(count, 40);
}

TEST(SvgContent, SpriteTablesNameExistingSprites) {
  struct Table {
    const char* name;
    size_t minFrames;
  };
  for (const Table& t : {Table{"shu", 19}, Table{"logoAnim", 8}, Table{"AnimationSprites", 6}}) {
    std::istringstream lines(readFile(kRes / "Sprite" / (std::string(t.name) + ".txt")));
    std::vector<std::string> paths;
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) paths.push_back(line);
    EXPECT_GE(paths.size(), t.minFrames) << t.name;
    for (const std::string& p : paths) EXPECT_TRUE(fs::is_regular_file(kRes / (p + ".svg"))) << t.name << ": " << p;
  }
  // The tree stages are looked up as shu01 ... shu19.
  std::istringstream shu(readFile(kRes / "Sprite" / "shu.txt"));
  std::vector<std::string> names;
  for (std::string line; std::getline(shu, line);)
    if (!line.empty()) names.push_back(line.substr(line.rfind('/') + 1));
  ASSERT_EQ(names.size(), 19u);
  for (int st = 1; st <= 19; ++st) {
    char expect[8];
    std::snprintf(expect, sizeof expect, "shu%02d", st);
    EXPECT_EQ(names[static_cast<size_t>(st - 1)], expect);
  }
}

TEST(SvgContent, BoardSpritesExist) {
  for (const char* name : {"cell_empty", "cell_hinted", "cell_solved", "cell_flying", "key", "key_selected",
                           "wheel_bg", "badge", "mask", "panel", "btn_hint", "btn_shuffle", "btn_bonus",
                           "btn_settings", "btn_pause", "btn_back", "btn_close", "btn_wide_green", "btn_wide_blue",
                           "star", "coin", "leaf", "particle_dot", "sparkle", "gift_closed", "gift_open",
                           "progress_frame", "progress_fill", "bg_start", "bg_board"})
    EXPECT_TRUE(fs::is_regular_file(kRes / "Sprites" / (std::string(name) + ".svg"))) << name;
}

}  // namespace
