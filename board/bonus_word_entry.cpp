/*
 * Builds the text node for one found bonus word; giving it a word also raises the level's count.
 */
#include "board/bonus_word_entry.h"

namespace game {

eng::NodePtr BonusWordEntry::build() {
  auto n = eng::Node::create("Etextps");
  n->anchor = {0, 1};
  n->pivot = {0, 1};
  n->size = {kWidth, kHeight};
  auto& t = n->setText("", 44);
  t.bold = true;
  n->color = kTextColor;
  n->addBehaviour<BonusWordEntry>();
  return n;
}

void BonusWordEntry::setText(const std::string& word) {
  text = word;
  if (eng::Node* n = node()) {
    if (!n->text) n->setText("");
    n->text->text = word;
  }
  // Counts calls, not distinct words, so call it once per listed word.
  ++state().listed;
}

}  // namespace game
