// The level-end dictionary: a page per found word, paged by arrows and horizontal swipes (a
// press on a button is never a swipe), 20 coins a meaning, too few coins, words without a
// meaning, and a meaning bought here free on the board later.
#include <gtest/gtest.h>

#include "dictionary_env.h"

namespace game::test {
namespace {

class LevelDictionaryTest : public DictionaryEnv {
 protected:
  LevelDictionaryPanel* openWith(std::vector<std::string> words) {
    LevelDictionaryPanel::open(words);
    steps(0.5);
    return open<LevelDictionaryPanel>(LevelDictionaryPanel::kTemplate);
  }
  static std::string label(const LevelDictionaryPanel& p) { return p.pageLabel.lock()->text->text; }
  static bool shown(const eng::NodeRef& ref) { return ref.lock()->activeSelf(); }
  // A finger pressed at `from` and lifted at `to` through the input layer.
  void drag(eng::Vec2 from, eng::Vec2 to) {
    engine->input().pushTouch({0, eng::TouchPhase::Down, from});
    engine->step();
    engine->input().pushTouch({0, eng::TouchPhase::Move, to});
    engine->step();
    engine->input().pushTouch({0, eng::TouchPhase::Up, to});
    engine->step();
  }
};

TEST_F(LevelDictionaryTest, PagesByArrowsWithinTheWords) {
  auto* p = openWith({"CAT", "DOG", "SAW", "XYZ", "EAT"});
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(MeaningPurchase::state().levelDictionaryOpen);
  EXPECT_EQ(p->pages.size(), 5u);
  EXPECT_EQ(label(*p), "1/5");
  EXPECT_FALSE(shown(p->leftArrow));
  EXPECT_TRUE(shown(p->rightArrow));
  for (int i = 0; i < 4; ++i) p->turn(1);
  steps(0.4);
  EXPECT_EQ(label(*p), "5/5");
  EXPECT_FALSE(shown(p->rightArrow));
  EXPECT_FLOAT_EQ(p->pageRow.lock()->position.x, -4 * LevelDictionaryPanel::kPageStep);
  p->turn(1);
  EXPECT_EQ(p->page, 4);
  p->turn(-4);
  EXPECT_EQ(label(*p), "1/5");
  p->turn(-1);
  EXPECT_EQ(p->page, 0);
}

TEST_F(LevelDictionaryTest, AHorizontalSwipeTurnsAPageAndAButtonPressDoesNot) {
  auto* p = openWith({"CAT", "DOG", "SAW"});
  ASSERT_NE(p, nullptr);
  const eng::Vec2 c = p->node()->worldPosition() + eng::Vec2{0, -560};  // below the pages, above the arrows
  drag(c, c + eng::Vec2{-30, 10});
  EXPECT_EQ(p->page, 1) << "30 left, 10 up: the next page";
  drag(c, c + eng::Vec2{-10, 30});
  EXPECT_EQ(p->page, 1) << "more up than left: nothing";
  drag(c, c + eng::Vec2{200, 0});
  EXPECT_EQ(p->page, 0);
  drag(c, c + eng::Vec2{200, 0});
  EXPECT_EQ(p->page, 0) << "right on the first page stays";
  // A press on the buy button dragged to the left: the button's, not a swipe.
  setCoins(0);
  eng::Node* buy = p->pages[0].buyButton.lock().get();
  const eng::Vec2 b = buy->worldPosition();
  drag(b, b + eng::Vec2{-300, 0});
  EXPECT_EQ(p->page, 0);
  // And the next real swipe still works.
  drag(c, c + eng::Vec2{-300, 0});
  EXPECT_EQ(p->page, 1);
}

TEST_F(LevelDictionaryTest, BuyingOnAPageCostsTwentyAndIsFreeOnTheBoardLater) {
  setCoins(20);
  auto* p = openWith({"DOG", "CAT"});
  p->purchase(0);
  EXPECT_EQ(CoinWallet::balance(), 0);
  EXPECT_EQ(prefs().GetString(keys::kBoughtMeanings), ",DOG");
  EXPECT_EQ(prefs().pendingWrites(), 0u) << "the purchase is committed at once";
  EXPECT_FALSE(shown(p->pages[0].buyButton));
  EXPECT_TRUE(shown(p->pages[0].meaningArea));
  EXPECT_NE(p->pages[0].meaningContent.lock()->find("example0_1"), nullptr) << "examples shown";
  p->close(0);
  steps(0.5);
  EXPECT_FALSE(MeaningPurchase::state().levelDictionaryOpen);
  std::vector<int> hidden{0, 1, 2};
  MeaningPurchase::open("DOG", &hidden);
  steps(0.1);
  EXPECT_EQ(topName(), MeaningPanel::kTemplate);
  EXPECT_EQ(CoinWallet::balance(), 0);
}

TEST_F(LevelDictionaryTest, NineteenCoinsBuyNothing) {
  setCoins(19);
  auto* p = openWith({"DOG", "CAT"});
  p->purchase(1);
  EXPECT_EQ(CoinWallet::balance(), 19);
  EXPECT_TRUE(shown(p->pages[1].shortText)) << "no shop: the page says so";
  EXPECT_TRUE(shown(p->pages[1].buyButton));
  // With a shop: the panel closes at once, the word comes first next time.
  int shops = 0;
  bool lowerMask = true;
  dictionaryHooks().openShop = [&](bool lower) { return ++shops, lowerMask = lower, true; };
  bool buttonHidden = false;
  p->hideDictionaryButton = [&] { buttonHidden = true; };
  p->purchase(1);
  engine->step();
  EXPECT_EQ(shops, 1);
  EXPECT_FALSE(lowerMask);
  EXPECT_TRUE(buttonHidden);
  EXPECT_EQ(open<LevelDictionaryPanel>(LevelDictionaryPanel::kTemplate), nullptr);
  EXPECT_EQ(MeaningPurchase::state().wordToBuyFirst, "CAT");
  p = openWith({"DOG", "CAT"});
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->pages[0].word, "CAT");
  EXPECT_EQ(CoinWallet::balance(), 19);
}

TEST_F(LevelDictionaryTest, AWordWithoutMeaningHasNoPurchase) {
  setCoins(100);
  auto* p = openWith({"XYZ"});
  EXPECT_FALSE(shown(p->pages[0].buyButton));
  EXPECT_TRUE(shown(p->pages[0].noMeaning));
  p->purchase(0);
  EXPECT_EQ(CoinWallet::balance(), 100);
}

TEST_F(LevelDictionaryTest, PageWordsPutTheRememberedWordFirst) {
  using V = std::vector<std::string>;
  EXPECT_EQ(LevelDictionaryPanel::pageWords({"A", "B", "C"}, "C"), (V{"C", "A", "B"}));
  EXPECT_EQ(LevelDictionaryPanel::pageWords({"A", "B"}, ""), (V{"A", "B"}));
  EXPECT_EQ(LevelDictionaryPanel::pageWords({"A", "B"}, "Z"), (V{"Z", "A", "B"}));
}

}  // namespace
}  // namespace game::test
