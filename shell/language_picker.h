// The language list popup ("changelangue"): one entry per language, sorted by the number of
// levels finished in each (most first, ties in language order), scrolled to the current
// language. Choosing an entry moves the selection; confirming switches the game's language
// (stored choice, strings, localized images, level data) when it changed, then closes.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/node.h"
#include "ui/popup.h"

namespace game {

class LanguagePicker : public Popup {
 public:
  static constexpr const char* kTemplate = "changelangue";
  static constexpr int kLanguages = 17;
  static constexpr float kEntryHeight = 180.f;
  static constexpr float kMaxScroll = 2270.f;

  // One entry of the list.
  struct TransIndex {
    int languageIndex = 0;
    int finishNum = 0;
    eng::NodeRef t;
  };

  std::vector<eng::NodeRef> kuang;    // selection frame of each language
  std::vector<eng::NodeRef> langIm;   // button image of each language
  std::array<std::string, 2> btnspr{"Sprites/lang_button", "Sprites/lang_button_selected"};
  int type = 0;
  eng::NodeRef Grid;                  // list content; child i is language i in the template
  eng::NodeRef scrRect;               // scroll area
  std::array<eng::NodeRef, 2> shadow; // 0 top edge, 1 bottom edge

  // Opens the popup.
  static void openbtn();
  // Registers the popup's template with the engine in use.
  static void registerTemplate();

  // Entries sorted by finishNum, largest first; equal counts keep their order.
  static std::vector<TransIndex> sortByFinished(std::vector<TransIndex> entries);
  // List scroll for the current language at sorted position pos: 180 pos - 320 in 0..2270.
  static float scrollFor(int pos);

  void slect(int t);
  void guan();
  // The list's scroll (its content's y).
  float listY() const;
  bool scrollEnabled() const { return scrollEnabled_; }

  void tyback() override;
  void callback() override;
  void start() override;
  void update(float dt) override;

 private:
  eng::Routine enableScrollLater();
  void setSelected(int language, bool on);
  bool scrollEnabled_ = false;
  float startScroll_ = 0;
};

}  // namespace game
