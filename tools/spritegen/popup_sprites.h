// Writes the vector sprites of the language list popup in the house look (navy outlines, a
// navy drop shadow, a white highlight band, corner radius 24): the panel with its header, the
// list entry and its chosen state, the chosen entry's frame, the shadows at the list's edges,
// the green confirm button, the round dictionary and quest buttons and two quest icons. Same
// bytes on every run.
#pragma once
#include <string>

namespace spritegen {

class PopupSprites {
 public:
  // resources: the resource root (files go to Sprites/). False when a file cannot be written.
  static bool writeAll(const std::string& resources);
  static std::string panel();
  static std::string listEntry(bool chosen);
  static std::string chosenFrame();
  static std::string edgeShadow(bool top);
  static std::string greenButton();
  static std::string dictionaryButton();  // the level-end dictionary's button: an open book
  static std::string questButton();       // the quest button: a scroll with a seal
  static std::string frogIcon();          // the frog quest's icon
  static std::string calendarIcon();      // the daily-challenge quest's icon
  // A day of the seven-day box: 0 = a day still to come (cream), 1 = today (gold with a glow
  // ring), 2 = a day already opened (teal).
  static std::string sevenDayTile(int look);
};

}  // namespace spritegen
