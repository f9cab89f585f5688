// The meaning panel ("DictionaryPanl"): the word as the board shows it (hidden letters as
// stars) and its parts of speech with their definitions, numbered when there are several, in a
// scrolling area; the example sentences only when the word is fully shown (or in the level-end
// dictionary). Scrolling starts 0.3 s after it opened.
#pragma once
#include <string>
#include <vector>

#include "ui/popup.h"

namespace game {

class MeaningPanel : public Popup {
 public:
  static constexpr const char* kTemplate = "DictionaryPanl";
  static constexpr float kTextWidth = 780;
  static constexpr float kAreaHeight = 900;

  // Shows the meaning of `word` with the hidden letter positions `hidden`.
  static void open(const std::string& word, const std::vector<int>& hidden);

  eng::NodeRef title, area, content, noMeaning;

  void closeButton();
  void onBackKey() override;
  void afterCloseAnimation() override;
  void start() override;
  void update(float dt) override;

 private:
  float sinceOpen_ = 0;
};

}  // namespace game
