// The meaning purchase ("DictionaryBuy"): asked when the player taps the cells of a grid word
// whose meaning is not bought yet. It shows the word (hidden letters as stars) and the price
// for its number of hidden letters, or a free lookup for a fully shown word while free lookups
// are left. Buying records the word as bought and charges in the same store commit, then opens
// the meaning panel; too few coins lead to the shop (or, without a shop, say so); a word the
// meaning document does not have cannot be bought and says that instead. Closing it without
// buying a fully shown word may offer a rewarded video for the meaning, when one can be shown.
#pragma once
#include <string>
#include <vector>

#include "core/game_state.h"
#include "ui/popup.h"

namespace game {

// The word being looked up and the dictionary's run-time flags (a part of the game state).
struct DictionaryState {
  std::string word;                   // the word offered or shown
  std::vector<int> hidden;            // its letters not yet shown on the board
  bool levelDictionaryOpen = false;   // the level-end dictionary is open (examples shown)
  std::string wordToBuyFirst;         // tried without enough coins in the level-end dictionary
  bool tutorialDue = false;           // the tutorial opens after the next word's letters land
  std::vector<eng::NodeRef> tutorialCells;
  bool tutorialTapped = false;        // the tutorial's word was tapped: its lookup is free
};

class MeaningPurchase : public Popup {
 public:
  static constexpr const char* kTemplate = "DictionaryBuy";
  enum class FollowUp { None, MeaningPanel, Shop, Video };

  static DictionaryState& state() { return gameState<DictionaryState>(); }

  // A tap on `word` with its hidden letter positions: a bought word opens its meaning at once,
  // any other word this prompt. Without positions (the tutorial): the meaning for free.
  static void open(const std::string& word, const std::vector<int>* hidden);
  // The word with every hidden position as "★".
  static std::string starred(const std::string& word, const std::vector<int>& hidden);
  // The coins the meaning of a word with `hidden` letters not shown costs.
  static int price(int hiddenLetters);
  // After a rewarded video paid for the meaning of the remembered word.
  static void videoPaid();

  eng::NodeRef question, priceGroup, priceText, freeText, buyButton, noEntryText, shortText;
  int cost = 0;
  FollowUp followUp = FollowUp::None;

  void buy();
  void closeButton();
  void onBackKey() override;
  void afterCloseAnimation() override;
  void start() override;

 private:
  bool canBeFree() const;
  bool bought_ = false;
};

}  // namespace game
