// The one-time dictionary tutorial ("Dicyd"): after a word is found in an English level it
// darkens the screen, lifts that word's cells above the dark (their frame highlight on) and
// points a pulsing hand at them; tapping them shows the word's meaning for free. The back key
// closes it. Lifted cells always go back to their place under the grid when it closes.
#pragma once
#include <vector>

#include "engine/node.h"
#include "ui/popup.h"

namespace game {

class DictionaryTutorial : public Popup {
 public:
  static constexpr const char* kTemplate = "Dicyd";

  // Due once per install: English, the word test off, an install from before version 3.8 or
  // the level index 11. When due it stores "havedicyd" and marks the tutorial to open.
  static bool due();
  static bool check();                              // due() and the mark set
  static void setCells(std::vector<eng::Node*> cells);  // the found word's cells
  // After the marked word's letters landed; when the level is solved by then, or another
  // popup is open, the tutorial is due again later.
  static void openIfMarked(bool levelSolved);
  // Closes the open tutorial at once (its word was tapped).
  static void closeForTap();

  eng::NodeRef hand, text;

  void start() override;
  void onBackKey() override;
  void afterCloseAnimation() override;

 protected:
  void onPopupDisable() override;

 private:
  struct Lifted {
    eng::NodeRef cell;
    eng::NodeRef parent;
    int index = 0;
  };
  void putCellsBack();
  std::vector<Lifted> lifted_;
};

}  // namespace game
