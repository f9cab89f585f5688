// Buying meanings on the board: the prompt's price and free lookups, a bought word free
// afterwards, too few coins, a word without a meaning, the video path only where a video can
// be shown, and the meaning panel's blocks.
#include <gtest/gtest.h>

#include "config/strategy_values.h"
#include "dictionary_env.h"
#include "progress/dictionary_tutorial.h"

namespace game::test {
namespace {

class MeaningPurchaseTest : public DictionaryEnv {
 protected:
  // Taps `word` with `hidden` letters, presses buy when asked, lets the prompt close.
  void tapAndBuy(const std::string& word, std::vector<int> hidden) {
    MeaningPurchase::open(word, &hidden);
    steps(0.5);
    if (auto* p = open<MeaningPurchase>(MeaningPurchase::kTemplate)) p->buy();
    steps(0.5);
  }
  static std::string text(const eng::NodeRef& ref) {
    auto n = ref.lock();
    return n && n->text ? n->text->text : std::string{};
  }
};

TEST_F(MeaningPurchaseTest, AMeaningBoughtIsFreeAfterwards) {
  setCoins(500);
  const int price = StrategyValues::current().definitionPrice(2);
  ASSERT_GT(price, 0);
  tapAndBuy("CAT", {0, 2});
  EXPECT_EQ(CoinWallet::balance(), 500 - price);
  EXPECT_EQ(prefs().GetString(keys::kBoughtMeanings), ",CAT");
  EXPECT_EQ(topName(), MeaningPanel::kTemplate);
  EXPECT_EQ(prefs().GetInt(keys::kDictionaryTutorial), 1);
  // Closing the panel and tapping again: straight to the meaning, nothing charged.
  open<MeaningPanel>(MeaningPanel::kTemplate)->closeButton();
  steps(0.5);
  std::vector<int> hidden{1};
  MeaningPurchase::open("CAT", &hidden);
  steps(0.1);
  EXPECT_EQ(topName(), MeaningPanel::kTemplate);
  EXPECT_EQ(CoinWallet::balance(), 500 - price);
}

TEST_F(MeaningPurchaseTest, ThePromptShowsTheWordWithStarsAndItsPrice) {
  std::vector<int> hidden{1};
  MeaningPurchase::open("DOG", &hidden);
  steps(0.1);
  auto* p = open<MeaningPurchase>(MeaningPurchase::kTemplate);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(text(p->question), "Do you want to see the definition of \"D★G\"?");
  EXPECT_EQ(text(p->priceText), std::to_string(StrategyValues::current().definitionPrice(1)));
  EXPECT_TRUE(p->priceGroup.lock()->activeSelf());
  EXPECT_FALSE(p->freeText.lock()->activeSelf());
}

TEST_F(MeaningPurchaseTest, AFreeLookupPaysForAFullyShownWordOnly) {
  setCoins(500);
  prefs().SetInt(keys::kFreeLookups, 1);
  tapAndBuy("DOG", {});  // fully shown: the free lookup
  EXPECT_EQ(CoinWallet::balance(), 500);
  EXPECT_EQ(prefs().GetInt(keys::kFreeLookups), 0);
  open<MeaningPanel>(MeaningPanel::kTemplate)->closeButton();
  steps(0.5);
  prefs().SetInt(keys::kFreeLookups, 1);
  tapAndBuy("SAW", {0});  // a hidden letter: coins, whatever free lookups are left
  EXPECT_EQ(CoinWallet::balance(), 500 - StrategyValues::current().definitionPrice(1));
  EXPECT_EQ(prefs().GetInt(keys::kFreeLookups), 1);
  EXPECT_EQ(prefs().GetString(keys::kBoughtMeanings), ",DOG,SAW");
}

TEST_F(MeaningPurchaseTest, TooFewCoinsBuyNothing) {
  setCoins(1);
  // No shop: the prompt stays and says why.
  tapAndBuy("CAT", {0});
  auto* p = open<MeaningPurchase>(MeaningPurchase::kTemplate);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->shortText.lock()->activeSelf());
  EXPECT_EQ(CoinWallet::balance(), 1);
  EXPECT_FALSE(BoughtMeanings::has("CAT"));
  p->closeButton();
  steps(0.5);
  // With a shop: the prompt closes and the shop opens.
  int shops = 0;
  dictionaryHooks().openShop = [&](bool) { return ++shops, true; };
  tapAndBuy("CAT", {0});
  EXPECT_EQ(shops, 1);
  EXPECT_FALSE(Popup::anyOpen());
  EXPECT_EQ(CoinWallet::balance(), 1);
  EXPECT_EQ(prefs().GetString(keys::kBoughtMeanings), "");
}

TEST_F(MeaningPurchaseTest, AWordWithoutMeaningCannotBeBought) {
  setCoins(500);
  std::vector<int> hidden;
  MeaningPurchase::open("XYZ", &hidden);
  steps(0.1);
  auto* p = open<MeaningPurchase>(MeaningPurchase::kTemplate);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->buyButton.lock()->activeSelf());
  EXPECT_TRUE(p->noEntryText.lock()->activeSelf());
  p->buy();  // even if pressed
  steps(0.5);
  EXPECT_EQ(CoinWallet::balance(), 500);
  EXPECT_FALSE(Popup::anyOpen());
  EXPECT_FALSE(BoughtMeanings::has("XYZ"));
}

TEST_F(MeaningPurchaseTest, TheVideoIsOfferedOnlyWhereOneCanBeShown) {
  std::vector<std::string> offered;
  auto closeWithout = [&](const std::string& word, std::vector<int> hidden) {
    MeaningPurchase::open(word, &hidden);
    steps(0.1);
    open<MeaningPurchase>(MeaningPurchase::kTemplate)->closeButton();
    steps(0.5);
  };
  closeWithout("DOG", {});  // no video service: no offer
  dictionaryHooks().videoReady = [] { return true; };
  dictionaryHooks().offerVideo = [&](const std::string& w, const std::vector<int>&) { offered.push_back(w); };
  closeWithout("DOG", {1});  // hidden letters: no offer
  closeWithout("XYZ", {});   // no meaning: no offer
  closeWithout("DOG", {});
  EXPECT_EQ(offered, std::vector<std::string>{"DOG"});
  // The video paid: the word is bought and its meaning shown.
  MeaningPurchase::videoPaid();
  steps(0.1);
  EXPECT_TRUE(BoughtMeanings::has("DOG"));
  EXPECT_EQ(topName(), MeaningPanel::kTemplate);
}

TEST_F(MeaningPurchaseTest, ThePanelShowsBlocksInOrderAndExamplesForKnownWords) {
  MeaningPanel::open("CAT", {});
  steps(0.1);
  auto* panel = open<MeaningPanel>(MeaningPanel::kTemplate);
  ASSERT_NE(panel, nullptr);
  auto content = panel->content.lock();
  ASSERT_EQ(content->childCount(), 2);
  eng::Node* first = content->child(0);
  EXPECT_EQ(first->find("type")->text->text, "noun");  // three definitions before one
  EXPECT_EQ(first->find("Wtext0")->text->text, "1. Feline mammal.");
  EXPECT_EQ(first->find("Wtext2")->text->text, "3. New-york/city.");
  EXPECT_NE(first->find("example0_1"), nullptr);
  EXPECT_EQ(content->child(1)->find("Wtext0")->text->text, "Beat with a whip.");  // one: no number
  panel->closeButton();
  steps(0.5);
  // With hidden letters: stars in the title, no examples.
  MeaningPanel::open("CAT", {1});
  steps(0.1);
  panel = open<MeaningPanel>(MeaningPanel::kTemplate);
  EXPECT_EQ(panel->title.lock()->text->text, "C★T");
  EXPECT_EQ(panel->content.lock()->child(0)->find("example0_1"), nullptr);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(MeaningPurchaseTest, TheTutorialIsDueOnceAndWaitsWhenItCannotShow) {
  prefs().SetFloat(keys::kLastVersion, 7.0f);
  SharedState::state().level = 10;
  EXPECT_FALSE(DictionaryTutorial::due()) << "a new install meets it at level index 11";
  SharedState::state().level = 11;
  ASSERT_TRUE(DictionaryTutorial::check());
  EXPECT_EQ(prefs().GetInt(keys::kDictionaryTutorial), 1);
  EXPECT_FALSE(DictionaryTutorial::due()) << "once";
  // The level was solved before the word's letters landed: due again later.
  eng::NodePtr cell = eng::Node::create("Valuebtn");
  DictionaryTutorial::setCells({cell.get()});
  DictionaryTutorial::openIfMarked(true);
  EXPECT_FALSE(Popup::anyOpen());
  EXPECT_TRUE(DictionaryTutorial::due());
  prefs().SetFloat(keys::kLastVersion, 3.79f);
  SharedState::state().level = 3;
  EXPECT_TRUE(DictionaryTutorial::due()) << "an install from before 3.8 meets it anywhere";
  prefs().SetInt(keys::kWordTest51, 1);
  EXPECT_FALSE(DictionaryTutorial::due());
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(MeaningPurchaseTest, AWordTheStoreCannotKeepIsShownWithoutCharge) {
  // The bought list at the store's string limit: one more word does not fit.
  prefs().SetString(keys::kBoughtMeanings, "," + std::string(plat::Prefs::kMaxStringBytes - 2, 'A'));
  setCoins(500);
  tapAndBuy("CAT", {0});
  EXPECT_EQ(topName(), MeaningPanel::kTemplate);
  EXPECT_EQ(CoinWallet::balance(), 500);
  EXPECT_FALSE(BoughtMeanings::has("CAT"));
  EXPECT_GE(logsWith("shown without charge"), 1);
}

}  // namespace
}  // namespace game::test
