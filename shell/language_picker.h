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
  struct ListEntry {
    int languageIndex = 0;
    int levelsFinished = 0;
    eng::NodeRef node;
  };

  std::vector<eng::NodeRef> selectionFrames;  // selection frame of each language
  std::vector<eng::NodeRef> entryButtons;     // button image of each language
  std::array<std::string, 2> buttonSprites{"Sprites/lang_button", "Sprites/lang_button_selected"};
  int selected = 0;                           // the language index chosen in the list
  eng::NodeRef list;                          // list content; child i is language i in the template
  eng::NodeRef scrollArea;
  std::array<eng::NodeRef, 2> edgeShadows;    // 0 top edge, 1 bottom edge

  // Opens the popup.
  static void open();
  // Registers the popup's template with the engine in use.
  static void registerTemplate();

  // Entries sorted by levelsFinished, largest first; equal counts keep their order.
  static std::vector<ListEntry> sortByFinished(std::vector<ListEntry> entries);
  // List scroll for the current language at sorted position pos: 180 pos - 320 in 0..2270.
  static float scrollFor(int pos);

  // Moves the selection to `language` (with the click sound); other indexes change nothing.
  void select(int language);
  // Switches to the selected language when it changed, then closes.
  void confirm();
  // The list's scroll (its content's y).
  float listY() const;
  bool scrollEnabled() const { return scrollEnabled_; }

  void onBackKey() override;
  void afterCloseAnimation() override;
  void start() override;
  void update(float dt) override;

 private:
  eng::Routine enableScrollLater();
  void showSelected(int language, bool on);
  bool scrollEnabled_ = false;
  float startScroll_ = 0;
};

}  // namespace game
