// The audio switches of the settings, the pause and the daily pause popups: the stored "Sound"
// and "Music" values flipped, shown on a switch image, and acted on at once.
#pragma once
#include "engine/node.h"

namespace game {

namespace audio_switch {
// Flips the stored "Sound" or "Music": 1 becomes 0, anything else 1. Returns the new value.
int flip(const char* key);
// Shows the switch image of the stored value of `key`.
void show(const eng::NodeRef& image, const char* key);
// Sound: flip, show, store, then the click (heard only when switching on).
void toggleSound(const eng::NodeRef& image);
// Music: the same with "Music", then the music follows at once.
void toggleMusic(const eng::NodeRef& image);
}  // namespace audio_switch

}  // namespace game
