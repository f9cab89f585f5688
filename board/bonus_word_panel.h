// The bonus-word panel of the board screen: the level's bonus words, the ones found so far
// (kept in the stored EWKEY value across sessions of the same frontier level), the list of
// found words on a panel that pops open from the bonus button, and the count on that button.
// It is a popup (the top one while it is open, closed by the back key) that lives on the
// board screen for good. BonusWordPanel::current() is the panel on screen.
#pragma once
#include <string>
#include <vector>

#include "core/game_state.h"
#include "engine/current.h"
#include "engine/node.h"
#include "engine/tween.h"
#include "ui/popup.h"

namespace game {

class BonusWordEntry;

class BonusWordPanel : public Popup, public eng::Current<BonusWordPanel> {
 public:
  static constexpr float kBodyHeight = 680;
  static constexpr float kListHeight = 337;
  static constexpr int kColumns = 4;
  static constexpr float kOpenTime = 0.3f;
  // The look of the panel's texts (each pair is held to 4.5 : 1 contrast by a test).
  static constexpr eng::Color kTitleColor{0x1E / 255.f, 0x2A / 255.f, 0x47 / 255.f, 1};  // navy on the cream body
  static constexpr eng::Color kCountColor{1, 1, 1, 1};                                 // white on the badge
  static constexpr eng::Color kBadgeTint{0.7f, 0.7f, 0.7f, 1};  // darkens the red badge art under the white count
  static constexpr float kCountBadgeSize = 64;

  BonusWordPanel();

  struct State {
    // Found bonus words of the level (the completion flow pays only when it is above 0).
    int wordsFound = 0;
  };
  static State& state() { return gameState<State>(); }

  std::vector<std::string> bonusWords;    // the level's bonus words
  std::vector<std::string> foundBonusWords;   // found in this level, in the order found
  std::vector<eng::NodeRef> shownEntries;  // entries shown
  std::vector<eng::NodeRef> idleEntries;  // idle entries
  eng::NodeRef countLabel;          // the count, on a badge on the button's icon (shown from one word on)
  eng::NodeRef bonusButton, buttonIcon;      // the bonus button and its icon
  eng::NodeRef panelBody, listGrid, listArea;  // body, list container, list area
  std::string lastFound;               // the last bonus word found

  // Builds the panel (closed) and the bonus button as children of `canvas`, the button drawn
  // after the panel so its icon stays on top.
  static BonusWordPanel* build(eng::Node& canvas);

  // Sets the panel up for the level on the board.
  void init();
  // 0 not a bonus word, 1 a new bonus word (recorded and stored), 2 found before.
  int offerWord(const std::string& str);
  // Lists and stores a new bonus word (the board has judged it one).
  void recordWord(const std::string& str);
  // Opens (true) or closes (false) the panel.
  void setOpen(bool btn);
  // Empties the panel at the level's end.
  void clear();
  // The first bonus word not found yet, or "".
  std::string firstUnfoundWord() const;

  // The words listed in the panel, in order.
  std::vector<std::string> shownWords() const;
  // The count shown on the bonus button.
  std::string countText() const;

  void onBackKey() override;

 private:
  void listWord(const std::string& word);
  void releaseEntries();
  // The list grid's height for its rows, and how far the list area may scroll.
  void fitListScroll();
  void placeEntry(eng::Node& entry, int index) const;
  void showCount();
  static bool swipeHoldsKeys();
  eng::Tween scaleTween_;
};

}  // namespace game
