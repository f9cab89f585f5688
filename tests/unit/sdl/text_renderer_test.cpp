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

// Scripts without spaces break where a line may break: Thai between its words, Japanese never
// before small kana, a long-vowel mark or a closing sign; other scripts only at their spaces.
// Each line box is one pixel wider than `widthOf`, so the first line would end inside a word
// if letters were counted.
TEST_F(TextRendererTest, BreaksScriptsWithoutSpacesBetweenWords) {
  struct Case { const char* text; const char* widthOf; bool betweenWords; std::vector<std::string> lines; };
  const Case cases[] = {
      {"ข้อเสนอเวลาจำกัด! รับเหรียญเพิ่มในราคาพิเศษ", "ข้อเสนอเวลาจำกัด! รับเหรียญเพิ่มในราคาพิ", true,
       {"ข้อเสนอเวลาจำกัด! รับเหรียญเพิ่มในราคา", "พิเศษ"}},
      {"ให้คะแนนเรา 5 ดาว รับ 200 เหรียญเป็นการขอบคุณ!", "ให้คะแนนเรา 5 ดาว รับ 200 เหรียญเป็", true,
       {"ให้คะแนนเรา 5 ดาว รับ 200 เหรียญ", "เป็นการขอบคุณ!"}},
      {"ยินดีด้วยที่ผ่านบทนี้ได้สำเร็จแล้ว", "ยินดีด้วยที่ผ่านบทนี้ได้สำเร็", true,
       {"ยินดีด้วยที่ผ่านบทนี้ได้", "สำเร็จแล้ว"}},
      {"ยินดีด้วยที่ผ่านบทนี้ได้สำเร็จแล้ว", "ยินดีด้วย", true, {"ยินดีด้วย", "ที่ผ่านบท", "นี้ได้", "สำเร็จ", "แล้ว"}},
      {"ちょっと待ってください。", "ちょっと待ってください", true, {"ちょっと待ってくださ", "い。"}},
      {"「ショップ」でコインを買えます", "「ショップ", true, {"「ショッ", "プ」でコイ", "ンを買えま", "す"}},
      {"おめでとう、チャプタークリア！", "おめでとう、チャプタ", true, {"おめでとう、チャプ", "タークリア！"}},
      {"Kapitel-Ende geschafft", "Kapitel-Ende gesch", true, {"Kapitel-Ende", "geschafft"}},
      {"ราคาพิเศษ", "ราคาพิเศษ", true, {"ราคาพิเศษ"}},
      {"ขอบคุณสำหรับการสนับสนุน!", "ขอบคุณสำหรับการสนับ", true, {"ขอบคุณสำหรับการ", "สนับสนุน!"}},
      {"ข้อเสนอเวลาจำกัด! รับเหรียญเพิ่มในราคาพิเศษ", "ข้อเสนอเวลาจำกัด! รับเหรียญเพิ่มในราคาพิ", false,
       {"ข้อเสนอเวลาจำกัด!", "รับเหรียญเพิ่มในราคาพิเศษ"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.text << " in the width of " << c.widthOf);
    TextStyle st;
    st.pixelSize = 32;
    st.wrapWidth = text.layoutSize(c.widthOf, st).x + 1;
    ASSERT_GT(st.wrapWidth, 1);
    st.breakBetweenLetters = c.betweenWords;
    EXPECT_EQ(text.lines(c.text, st), c.lines);
  }
}

// A word longer than a line is still broken, between its letters: never before a mark or a
// following vowel, never after a leading vowel. fit() shrinks such a word onto one line while it
// can and breaks it only at the floor.
TEST_F(TextRendererTest, BreaksAWordLongerThanALineBetweenItsLetters) {
  auto startsBadly = [](char32_t c) {
    return c == 0x0E30 || c == 0x0E31 || (c >= 0x0E32 && c <= 0x0E3A) || c == 0x0E45 || (c >= 0x0E47 && c <= 0x0E4E);
  };
  struct Case { const char* word; int parts; };  // parts: the line box is the word's width / parts
  const Case cases[] = {{"ประชาสัมพันธ์", 2}, {"เปลี่ยนแปลง", 2}, {"มหาวิทยาลัย", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const std::string word = c.word;
    const TextStyle plain{.pixelSize = 40};
    const int wordWidth = text.layoutSize(word, plain).x;
    ASSERT_GT(wordWidth, 0);
    TextStyle st{.pixelSize = 40, .wrapWidth = wordWidth / c.parts, .breakBetweenLetters = true};
    const std::vector<std::string> lines = text.lines(word, st);
    EXPECT_GE(lines.size(), static_cast<size_t>(c.parts));
    std::string joined;
    for (const std::string& line : lines) {
      const std::u32string cps = decodeUtf8(line);
      ASSERT_FALSE(cps.empty());
      EXPECT_FALSE(startsBadly(cps.front())) << line;
      EXPECT_FALSE(cps.back() >= 0x0E40 && cps.back() <= 0x0E44) << line;
      EXPECT_LE(text.layoutSize(line, plain).x, st.wrapWidth) << line;
      joined += line;
    }
    EXPECT_EQ(joined, word);
    st.breakBetweenLetters = false;
    EXPECT_EQ(text.lines(word, st), std::vector<std::string>{word});

    // Two lines of room: at 40 px the word would have to break, so fit() shrinks it instead.
    st.breakBetweenLetters = true;
    const int boxW = wordWidth * 3 / 4, boxH = text.layoutSize(word, plain).y * 2;
    const TextRenderer::Fit shrunk = text.fit(word, st, boxW, boxH, 10);
    EXPECT_TRUE(shrunk.fits);
    EXPECT_LT(shrunk.pixelSize, 40);
    EXPECT_EQ(text.lines(word, TextStyle{.pixelSize = shrunk.pixelSize, .wrapWidth = boxW, .breakBetweenLetters = true}),
              std::vector<std::string>{word});
    // With the floor at the full size there is nothing to shrink: the word breaks and fits.
    const TextRenderer::Fit broken = text.fit(word, st, boxW, boxH, 40);
    EXPECT_TRUE(broken.fits);
    EXPECT_EQ(broken.pixelSize, 40);
  }
}

// fit() picks the largest size at which the text stays in the box: wrapping where the box is
// tall enough, shrinking where it is not, and saying so when even the floor is too large.
TEST_F(TextRendererTest, FitShrinksAndWrapsIntoTheBoxDownToTheFloor) {
  TextStyle st;
  st.pixelSize = 84;
  st.bold = true;
  st.outline = SDL_Color{0, 0, 0, 255};
  st.wrapWidth = 1;  // any width: fit wraps to the box width
  st.breakBetweenLetters = true;
  const std::string text = "Kapitel geschafft!";
  const SDL_Point natural = this->text.layoutSize(text, st);
  ASSERT_GT(natural.x, 0);
  st.wrapWidth = 0;
  const SDL_Point oneLine = this->text.layoutSize(text, st);
  st.wrapWidth = 1;
  struct Case { int boxW, boxH, floor; bool fits; bool shrinks; };
  const Case cases[] = {
      {oneLine.x + 4, oneLine.y + 4, 40, true, false},     // room enough: the full size
      {oneLine.x * 2 / 3, oneLine.y + 4, 30, true, true},  // one line only: smaller
      {oneLine.x * 2 / 3, oneLine.y * 2 + 8, 30, true, false},  // two lines fit at full size
      {oneLine.x / 4, oneLine.y / 3, 60, false, true},     // not even the floor fits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.boxW << "x" << c.boxH << " floor " << c.floor);
    TextRenderer::Fit f = this->text.fit(text, st, c.boxW, c.boxH, c.floor);
    EXPECT_EQ(f.fits, c.fits);
    EXPECT_GE(f.pixelSize, c.floor);
    EXPECT_LE(f.pixelSize, 84);
    EXPECT_EQ(f.pixelSize < 84, c.shrinks);
    if (!c.fits) {
      EXPECT_EQ(f.pixelSize, c.floor);
      continue;
    }
    EXPECT_LE(f.size.x, c.boxW);
    EXPECT_LE(f.size.y, c.boxH);
    // One pixel larger does not fit any more (or it is the full size already).
    if (f.pixelSize < 84) {
      TextStyle bigger = st;
      bigger.pixelSize = f.pixelSize + 1;
      bigger.wrapWidth = c.boxW;
      const SDL_Point s = this->text.layoutSize(text, bigger);
      EXPECT_TRUE(s.x > c.boxW || s.y > c.boxH);
    }
    // The measured size is what is drawn.
    TextStyle drawn = st;
    drawn.pixelSize = f.pixelSize;
    drawn.wrapWidth = c.boxW;
    SDL_Surface* surface = this->text.renderSurface(text, drawn);
    ASSERT_NE(surface, nullptr);
    EXPECT_NEAR(surface->w, f.size.x, 2);
    EXPECT_NEAR(surface->h, f.size.y, 2);
    SDL_FreeSurface(surface);
  }
}

}  // namespace
}  // namespace eng
