// Text contrast of the bonus panel, the multi-letter hint button, the splash, the word tree's
// bar, the start screen and the language popup: every text colour against the art it is drawn on reaches 4.5 : 1 (WCAG AA,
// relative luminance). Each background is a colour of the sprite under the text, times the
// tint the game puts on that sprite, and the colour is looked up in the sprite file, so a
// change of the art that drops a pair below the bar fails here too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "board/bonus_word_entry.h"
#include "board/bonus_word_panel.h"
#include "economy/hint_tools.h"
#include "progress/tree_progress_bar.h"
#include "shell/splash.h"
#include "ui/palette.h"

namespace game::test {
namespace {

constexpr double kAa = 4.5;

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double luminance(eng::Color c) {
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(eng::Color a, eng::Color b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

eng::Color hex(const char* rgb) {
  unsigned v = 0;
  std::sscanf(rgb + 1, "%6x", &v);
  return {((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f, (v & 0xFF) / 255.f, 1};
}

eng::Color times(eng::Color a, eng::Color tint) { return {a.r * tint.r, a.g * tint.g, a.b * tint.b, 1}; }

std::string spriteText(const std::string& sprite) {
  std::ifstream in(std::string(WG_SOURCE_RESOURCES) + "/Sprites/" + sprite + ".svg");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(TextContrast, RatioFollowsTheWcagFormula) {
  struct Case { const char* a; const char* b; double ratio; };
  const Case cases[] = {
      {"#000000", "#FFFFFF", 21.0}, {"#FFFFFF", "#FFFFFF", 1.0}, {"#777777", "#FFFFFF", 4.48}, {"#767676", "#FFFFFF", 4.54},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " on " + c.b);
    EXPECT_NEAR(contrast(hex(c.a), hex(c.b)), c.ratio, 0.01);
    EXPECT_NEAR(contrast(hex(c.b), hex(c.a)), c.ratio, 0.01);
  }
}

TEST(TextContrast, TextsOfTheseScreensReachAaOnTheirArt) {
  const TreeProgressBar bar;  // its fill tints
  const eng::Color untinted{1, 1, 1, 1};
  struct Pair {
    const char* what;
    eng::Color text;
    const char* sprite;  // the art under the text
    const char* colour;  // a colour of that art (a gradient's both ends are listed)
    eng::Color tint;     // the tint the game draws the art with
  };
  const Pair pairs[] = {
      {"bonus panel title", BonusWordPanel::kTitleColor, "popup_bg", "#FFF6E5", untinted},
      {"bonus panel words", BonusWordEntry::kTextColor, "popup_bg", "#FFF6E5", untinted},
      {"bonus count badge", BonusWordPanel::kCountColor, "badge", "#E84855", BonusWordPanel::kBadgeTint},
      {"multi-letter hint letter", HintTools::kLetterColor, "btn_multihint", "#FFFFFF", untinted},
      {"multi-letter hint letter (no keys)", HintTools::kLetterColor, "btn_hint", "#FFFFFF", untinted},
      {"splash loading, top of the gradient", Splash::kLoadingTextColor, "bg_start", "#1E2A47", untinted},
      {"splash loading, bottom of the gradient", Splash::kLoadingTextColor, "bg_start", "#4A6FA5", untinted},
      {"tree bar over the empty frame", TreeProgressBar::textColorFor(0), "progress_frame", "#2B3F6C", untinted},
      {"start screen tree bar over the fill", TreeProgressBar::textColorFor(1), "progress_fill", "#7EDB6E", untinted},
      {"start screen tree bar over the fill's foot", TreeProgressBar::textColorFor(1), "progress_fill", "#3FAF4E", untinted},
      {"tree bar over the tinted fill", TreeProgressBar::textColorFor(1), "progress_fill", "#7EDB6E", bar.normalColor},
      {"tree bar over the tinted fill's foot", TreeProgressBar::textColorFor(1), "progress_fill", "#3FAF4E", bar.normalColor},
      {"tree bar at the last stage", TreeProgressBar::textColorFor(1), "progress_fill", "#7EDB6E", bar.maxColor},
      {"tree bar at the last stage, foot", TreeProgressBar::textColorFor(1), "progress_fill", "#3FAF4E", bar.maxColor},
      {"start screen level badge", palette::kNavy, "word_tile", "#FF9F1C", untinted},
      {"language name", palette::kNavy, "lang_button", "#F1E2C6", untinted},
      {"chosen language name", palette::kNavy, "lang_button_selected", "#FF9F1C", untinted},
      {"chosen language name, its light top", palette::kNavy, "lang_button_selected", "#FFC766", untinted},
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.what);
    ASSERT_NE(spriteText(p.sprite).find(p.colour), std::string::npos) << p.sprite << " has no " << p.colour;
    EXPECT_GE(contrast(p.text, times(hex(p.colour), p.tint)), kAa);
  }
}

TEST(TextContrast, OutlinedTextsStandOutFromTheirOutline) {
  // Titles and captions on coloured art (the start screen's name, tree caption and PLAY, the
  // popups' titles and buttons) are drawn with a navy outline: their fill must read against it
  // whatever lies under the outline.
  struct Pair { const char* what; eng::Color fill; };
  const Pair pairs[] = {
      {"gold titles", palette::kGold}, {"cream captions", palette::kCream}, {"white buttons", eng::Color{1, 1, 1, 1}},
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.what);
    EXPECT_GE(contrast(p.fill, palette::kNavy), kAa);
  }
}

TEST(TextContrast, TreeBarTextSwitchesWithTheFillUnderItsMiddle) {
  // The numbers are light over the dark frame and dark over the green fill.
  for (float fill : {0.f, 0.25f, 0.49f}) EXPECT_EQ(TreeProgressBar::textColorFor(fill), TreeProgressBar::kTextOverFrame);
  for (float fill : {0.5f, 0.75f, 1.f}) EXPECT_EQ(TreeProgressBar::textColorFor(fill), TreeProgressBar::kTextOverFill);
}

}  // namespace
}  // namespace game::test
