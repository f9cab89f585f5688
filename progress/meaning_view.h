// Lays out the meaning of a word in a scrolling content node, top down: one block per part of
// speech (its label, then its definitions, numbered when there are several, each followed by
// its examples when they are shown). Used by the meaning panel and the pages of the level-end
// dictionary. Text heights are estimated from the text's length, and every line fits its box.
#pragma once
#include <string>
#include <vector>

#include "engine/node.h"
#include "progress/meaning_store.h"

namespace game {

class MeaningView {
 public:
  MeaningView() = delete;
  static constexpr float kTypeFont = 46;
  static constexpr float kLineFont = 40;
  static constexpr float kExampleFont = 36;
  static constexpr float kSingleIndent = 70;   // a part of speech with one definition
  static constexpr float kNumberedIndent = 40; // numbered definitions
  static constexpr float kBlockGap = 70;       // below each block

  // Lines a text of `length` characters needs at `fontSize` in `width` canvas units.
  static int estimatedLines(std::size_t length, float fontSize, float width);
  // Fills `content` (its children are replaced) with the blocks of `parts`, in the panel's
  // order; returns the content's height. Each block is a child "wordtype<k>".
  static float fill(eng::Node& content, const std::vector<MeaningPart>& parts, bool withExamples, float width);
};

}  // namespace game
