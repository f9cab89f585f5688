/*
 * Shows a letter as an image or as text and clears the other form, so the two never overlap.
 */
#include "board/letter_image.h"

#include "assets/image_store.h"

namespace game {

std::string LetterImage::show(eng::Node& n, const std::string& letter) {
  std::string path;
  if (!letter.empty()) path = ImageStore::letterImage(letter).value_or(std::string{});
  // An empty letter or one without an image leaves the path empty and goes to the text branch.
  if (!path.empty()) {
    auto& img = n.setImage(path);
    img.raycastTarget = false;
    img.preserveAspect = true;
    if (n.text) n.text->text.clear();
    return path;
  }
  n.image.reset();
  n.setText(letter);
  return {};
}

std::string LetterImage::spriteOf(const eng::Node& n) { return n.image ? n.image->sprite : std::string{}; }

}  // namespace game
