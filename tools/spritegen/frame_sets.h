// Writes the SVG frame sets and their sprite tables: the 19 word-tree stages ("Sprite/shu"),
// the splash logo frames ("Sprite/logoAnim"), the light sweep over the logo ("Sprite/logoShine") and the gift-box opening ("Sprite/AnimationSprites").
// A table is a text file "Sprite/<table>.txt": one sprite resource path per line, in play order.
#pragma once
#include <string>

namespace spritegen {

class FrameSets {
 public:
  // resources: the resource root. False when a file cannot be written.
  static bool writeAll(const std::string& resources);
  static std::string treeStage(int stage);    // 1..19
  static std::string logoFrame(int frame, int count);
  static std::string logoShineFrame(int frame, int count);
  static std::string giftFrame(int frame, int count);
};

}  // namespace spritegen
