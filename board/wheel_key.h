// One letter key of the wheel: its letter, how many of that letter the unfound words still
// need (the letter-frequency badge), and whether the current swipe holds it. The statics are
// shared by all keys: a finger is down, the letter-frequency tool is bought, the key count.
#pragma once
#include <string>

#include "engine/node.h"

namespace game {

class WheelKey {
 public:
  static inline bool press = false;
  static inline bool buykey = false;
  static inline int keynum = 0;

  std::string letter;     // UTF-8, one code point
  int NuminG = 0;         // letter count of the unfound words
  bool selected = false;  // held by the current swipe
  bool badgeShown = false;
  eng::NodeRef view;
};

}  // namespace game
