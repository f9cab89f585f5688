/*
 * Builds the nodes for a word's meaning from top to bottom. fill() clears the content, orders the
 * parts through MeaningStore and adds one block for each, moving a running offset down by the
 * height of every line() it places. Those heights come from estimatedLines() and not from measured
 * text, so spacing and font size have to be changed together.
 */
#include "progress/meaning_view.h"

#include <cmath>

#include "platform/text.h"
#include "ui/palette.h"

namespace game {

namespace {

constexpr eng::Color kExampleColor = eng::Color::rgb(0x4A6A96);  // examples, under the definitions
constexpr eng::Color kTypeColor = eng::Color::rgb(0xB8611A);     // the part-of-speech label

// Anchor and pivot are the parent's top left corner, so going down means a negative y. The height
// is the estimated lines times 1.3 font sizes: two lines at size 40 give 104. A text longer than
// the estimate may shrink to three quarters of its size to fit.
eng::Node* line(eng::Node& parent, const std::string& name, const std::string& text, float x, float y, float width,
                float fontSize, eng::Color color, bool bold) {
  const int lines = MeaningView::estimatedLines(plat::text::length(text), fontSize, width);
  eng::NodePtr n = parent.addChild(name);
  n->anchor = {0, 1};
  n->pivot = {0, 1};
  n->position = {x, y};
  n->size = {width, static_cast<float>(lines) * fontSize * 1.3f};
  auto& t = n->setText(text, fontSize);
  t.align = eng::TextAlign::Left;
  t.bold = bold;
  t.fit = true;
  t.minFontSize = std::round(fontSize * 0.75f);
  n->color = color;
  // The parent holds the child, so the plain pointer outlives `n`.
  return n.get();
}

}  // namespace

int MeaningView::estimatedLines(std::size_t length, float fontSize, float width) {
  if (width <= 0 || fontSize <= 0) return 1;
  // An average letter of the game's font is a little over half the font size wide.
  const float perLine = std::max(1.f, std::floor(width / (fontSize * 0.52f)));
  // At size 40 and width 710 a line takes floor(710 / 20.8) = 34 letters, so 100 letters need 3
  // lines. At least one letter per line avoids a division by zero, and an empty text still takes
  // one line.
  return std::max(1, static_cast<int>(std::ceil(static_cast<float>(length) / perLine)));
}

float MeaningView::fill(eng::Node& content, const std::vector<MeaningPart>& parts, bool withExamples, float width) {
  while (content.childCount() > 0) content.child(content.childCount() - 1)->destroyNow();
  // Distance from the top, kept positive and negated for positions; `by` does the same inside a
  // block.
  float y = 0;
  const auto ordered = MeaningStore::ordered(parts);
  for (std::size_t k = 0; k < ordered.size(); ++k) {
    const MeaningPart& part = ordered[k];
    eng::NodePtr block = content.addChild("wordtype" + std::to_string(k));
    block->anchor = {0, 1};
    block->pivot = {0, 1};
    block->position = {0, -y};
    float by = 0;
    eng::Node* type = line(*block, "type", part.type, 0, 0, width, kTypeFont, kTypeColor, true);
    by += type->size.y + 10;
    const bool numbered = part.definitions.size() > 1;
    const float indent = numbered ? kNumberedIndent : kSingleIndent;
    for (std::size_t i = 0; i < part.definitions.size(); ++i) {
      const auto& d = part.definitions[i];
      std::string text = MeaningStore::cleanDefinition(d.empty() ? std::string{} : d[0]);
      // Added after the clean-up, which would otherwise take the digit for the first letter.
      if (numbered) text = std::to_string(i + 1) + ". " + text;
      eng::Node* def = line(*block, "Wtext" + std::to_string(i), text, indent, -by, width - indent, kLineFont,
                            palette::kNavy, false);
      by += def->size.y + 8;
      if (!withExamples) continue;
      // Index 0 is the definition itself, so the examples start at 1.
      for (std::size_t e = 1; e < d.size(); ++e) {
        eng::Node* ex = line(*block, "example" + std::to_string(i) + "_" + std::to_string(e), d[e], indent + 30, -by,
                             width - indent - 30, kExampleFont, kExampleColor, false);
        by += ex->size.y + 8;
      }
    }
    // The block's height is known only once its lines are placed.
    block->size = {width, by};
    y += by + kBlockGap;
  }
  content.size = {width, y};
  // Includes the gap below the last block; without parts it is 0.
  return y;
}

}  // namespace game
