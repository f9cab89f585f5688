// The level-end dictionary ("LevelDictionaryPanel"), opened from the level-complete popup: one
// page per word found in the level (the last found first; a word the player could not afford
// last time first of all), paged by the arrows or by a horizontal swipe, 800 units a page. A
// page shows its word and, once bought, its meaning with examples; buying costs 20 coins. A
// press that begins on a button belongs to that button and never turns into a swipe (the
// input layer gives the press, its moves and its release to the button alone). A word the
// meaning document does not have cannot be bought and says so. Without enough coins the shop
// opens when there is one (the word is remembered for the next opening); without a shop the
// page says that coins are short.
#pragma once
#include <string>
#include <vector>

#include "engine/node.h"
#include "ui/popup.h"

namespace game {

class LevelDictionaryPanel : public Popup {
 public:
  static constexpr const char* kTemplate = "LevelDictionaryPanel";
  static constexpr float kPageStep = 800;
  static constexpr int kCost = 20;

  // One page of the panel.
  struct Page {
    std::string word;
    eng::NodeRef root, buyButton, meaningArea, meaningContent, noMeaning, shortText;
  };

  // Opens the panel over the level-complete popup with the found words of the level.
  static void open(const std::vector<std::string>& words);
  // The words of the pages for the found words (newest first) and the remembered word.
  static std::vector<std::string> pageWords(std::vector<std::string> found, const std::string& first);

  eng::NodeRef pageRow, pageLabel, leftArrow, rightArrow, pageTemplateParent;
  std::vector<Page> pages;
  int page = 0;
  // The level-complete popup's dictionary button, hidden when the panel leaves for the shop.
  std::function<void()> hideDictionaryButton;
  std::function<void()> resumeCompletePopup;

  void buildPages(const std::vector<std::string>& words);
  void turn(int by);           // the arrows: -1, +1
  void swipe(eng::Vec2 from, eng::Vec2 to);
  void purchase(int index);
  // Closes: with the shrink (0) or at once (any other value).
  void close(int how);
  void onBackKey() override;
  void afterCloseAnimation() override;
  void start() override;

 protected:
  void onPopupDisable() override;

 private:
  void showMeaning(Page& p, bool animate);
  void showPage();
  eng::Vec2 pressAt_{};
};

}  // namespace game
