#include "engine/sdl/text_renderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "soft_target.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

TEST(FontLocator, ResourcesComeBeforeSystemFoldersAndUnsafeNamesAreRefused) {
  fs::path dir = fs::temp_directory_path() / ("wg_fonts_" + std::to_string(::getpid()));
  fs::create_directories(dir / "res" / "Fonts");
  fs::create_directories(dir / "sys");
  for (const char* f : {"res/Fonts/NotoSans-Regular.ttf", "sys/NotoSans-Regular.ttf", "sys/Loma.otf"})
    std::ofstream(dir / f) << "x";
  FontLocator loc((dir / "res").string(), {(dir / "sys").string()});
  EXPECT_EQ(loc.locate("NotoSans-Regular.ttf"), (dir / "res" / "Fonts" / "NotoSans-Regular.ttf").string());
  EXPECT_EQ(loc.locate("Loma.otf"), (dir / "sys" / "Loma.otf").string());
  EXPECT_EQ(loc.locate("../sys/Loma.otf"), std::nullopt);
  EXPECT_EQ(loc.locate(""), std::nullopt);
  // Family lookup: bold missing falls back to regular; Thai falls through to a later candidate.
  auto sansBold = loc.find(FontFamily::Sans, true);
  ASSERT_TRUE(sansBold);
  EXPECT_EQ(sansBold->path, (dir / "res" / "Fonts" / "NotoSans-Regular.ttf").string());
  auto thai = loc.find(FontFamily::Thai, false);
  ASSERT_TRUE(thai);
  EXPECT_EQ(thai->path, (dir / "sys" / "Loma.otf").string());
  EXPECT_FALSE(loc.find(FontFamily::Cjk, false));
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// With Debian's font packages installed (scripts/deps.sh), every family has a real font.
class TextRendererTest : public ::testing::Test {
 protected:
  TextRendererTest() : fonts(FontLocator()), text(target.renderer, fonts) {}
  test::SoftTarget target{16, 16};
  FontCache fonts;
  TextRenderer text;
};

TEST_F(TextRendererTest, EveryScriptHasGlyphsInItsFamily) {
  struct Case { FontFamily f; char32_t cp; };
  const Case cases[] = {{FontFamily::Sans, U'A'}, {FontFamily::Sans, U'Ж'}, {FontFamily::Cjk, U'あ'},
                        {FontFamily::Cjk, U'カ'}, {FontFamily::Thai, U'ก'}, {FontFamily::Thai, U'\u0E49'}};
  for (const auto& c : cases) EXPECT_TRUE(fonts.provides(c.f, c.cp)) << static_cast<unsigned>(c.cp);
  EXPECT_FALSE(fonts.provides(FontFamily::Sans, U'あ'));
}

TEST_F(TextRendererTest, WrapsOutlinesAndStacksLines) {
  TextStyle st;
  st.pixelSize = 40;
  SDL_Surface* one = text.renderSurface("alpha beta gamma", st);
  ASSERT_NE(one, nullptr);
  st.wrapWidth = one->w / 2;
  SDL_Surface* wrapped = text.renderSurface("alpha beta gamma", st);
  ASSERT_NE(wrapped, nullptr);
  EXPECT_LE(wrapped->w, one->w / 2);
  EXPECT_GE(wrapped->h, one->h * 2);
  st.wrapWidth = 0;
  SDL_Surface* lines = text.renderSurface("a\nb\nc", st);
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->h, one->h * 3);
  st.outline = SDL_Color{0, 0, 0, 255};
  SDL_Surface* outlined = text.renderSurface("alpha beta gamma", st);
  ASSERT_NE(outlined, nullptr);
  EXPECT_GT(outlined->w, one->w);
  EXPECT_GT(outlined->h, one->h);
  for (SDL_Surface* s : {one, wrapped, lines, outlined}) SDL_FreeSurface(s);
  EXPECT_EQ(text.renderSurface("", st), nullptr);
}

// Thai marks are shaped onto their letters: a word with stacked marks is no wider than its
// base letters alone would be with the marks set side by side.
TEST_F(TextRendererTest, ThaiMarksStackInsteadOfAdvancing) {
  TextStyle st;
  st.pixelSize = 48;
  SDL_Surface* bases = text.renderSurface("นท", st);
  SDL_Surface* marked = text.renderSurface("น้ที่", st);
  ASSERT_NE(bases, nullptr);
  ASSERT_NE(marked, nullptr);
  EXPECT_LE(marked->w, bases->w + 2);
  SDL_FreeSurface(bases);
  SDL_FreeSurface(marked);
}

TEST_F(TextRendererTest, CachesTexturesByTextAndStyleAndForgetsUnusedOnes) {
  TextStyle st;
  st.pixelSize = 30;
  const TextTexture* a = text.get("Привет ひらがな ไทย 12", st);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->tintable);
  EXPECT_EQ(text.get("Привет ひらがな ไทย 12", st), a);
  st.bold = true;
  EXPECT_NE(text.get("Привет ひらがな ไทย 12", st), a);
  EXPECT_EQ(text.cachedCount(), 2);
  for (int i = 0; i < 120; ++i) text.endFrame(30);
  EXPECT_EQ(text.cachedCount(), 0);
}

}  // namespace
}  // namespace eng
