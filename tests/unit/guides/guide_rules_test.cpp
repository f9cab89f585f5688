// The rules of the guides and helps that need no screen: the swipe guide's key path and text,
// when the level skip opens, the Help pages' slide times and demonstration letters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/swipe_guide.h"
#include "economy/level_skip.h"
#include "shell/help_pages.h"

namespace game {
namespace {

TEST(SwipeGuideRules, APathTakesTheFirstKeyOfEachLetterAgainForARepeat) {
  const std::vector<std::string> wheel = {"O", "T", "O", "X"};
  EXPECT_EQ(SwipeGuide::pathKeys("TOOT", wheel), (std::vector<int>{1, 0, 0, 1}));
  EXPECT_EQ(SwipeGuide::pathKeys("TAX", wheel), (std::vector<int>{1, 3}));  // no key shows A
  EXPECT_EQ(SwipeGuide::pathKeys("ภาษา", {"า", "ภ", "ษ"}), (std::vector<int>{1, 0, 2, 0}));
}

TEST(SwipeGuideRules, TheTextQuotesEveryLetterButTheLast) {
  const std::string format = "{0}|{1}|{2}";
  EXPECT_EQ(SwipeGuide::guideText(format, "TOOT"), "\"T\",\"O\",\"O\"|T|TOOT");
  EXPECT_EQ(SwipeGuide::guideText(format, "AB"), "\"A\"|B|AB");
  EXPECT_EQ(SwipeGuide::guideText(format, "ÄÖ"), "\"Ä\"|Ö|ÄÖ");
}

TEST(LevelSkipRules, TheLastCountAlwaysOpensTheEarlierOnlyNearTheEnd) {
  const std::vector<int> counts = {30, 60, 90};  // 1, 2, 3 times 6 letters times 5 words
  struct Case {
    int count, wordsLeft;
    bool opens;
  };
  const std::vector<Case> cases = {{30, 3, true}, {30, 4, false}, {60, 1, true}, {60, 5, false}, {90, 5, true},
                                   {29, 1, false}, {91, 1, false}, {45, 2, false}};
  for (const Case& c : cases)
    EXPECT_EQ(LevelSkip::opensAt(c.count, counts, c.wordsLeft), c.opens) << c.count << " with " << c.wordsLeft << " left";
  EXPECT_FALSE(LevelSkip::opensAt(0, {}, 0));  // an empty list from the configuration never opens
}

TEST(HelpPagesRules, SlidesTakeTheirTimeFromTheDistanceAndNeverLessThanNothing) {
  struct Case {
    int page;
    float x, seconds;
  };
  const std::vector<Case> cases = {{0, -400, 0.15f}, {1, -400, 0.15f}, {2, -400, 0.45f},
                                   {0, 120, 0.045f},  // dragged past the first page
                                   {2, -1700, 0.0375f}, {1, -800, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(HelpPages::slideTime(c.page, c.x), c.seconds, 1e-4) << "page " << c.page << " from " << c.x;
}

TEST(HelpPagesRules, TheDemonstrationTakesAtMostFourLetters) {
  EXPECT_EQ(HelpPages::demoLetters("WORD"), (std::vector<std::string>{"W", "O", "R", "D"}));
  EXPECT_EQ(HelpPages::demoLetters("WORDS"), (std::vector<std::string>{"W", "O", "R", "D"}));
  EXPECT_EQ(HelpPages::demoLetters("ภาษา"), (std::vector<std::string>{"ภ", "า", "ษ", "า"}));
  EXPECT_EQ(HelpPages::demoLetters("AB"), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(HelpPages::demoLetters("").empty());
}

}  // namespace
}  // namespace game
