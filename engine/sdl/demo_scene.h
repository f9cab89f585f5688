// A test card for the window back end until the game's own scenes exist: coloured, rotated
// and translucent rectangles, text in Latin, Cyrillic, Japanese kana and Thai, a swipe-style
// line, a particle burst, a progress bar, a clipped area and a button that changes colour
// when clicked. Markers at the top and bottom show that y grows upward.
#pragma once
#include <string>

namespace eng {

class Engine;
class Node;

void buildDemoScene(Node& root);
// Registers the card as scene `name` (load it with engine.scenes().load(name)).
void registerDemoScene(Engine& engine, const std::string& name = "SdlDemo");

// Where the demo's button sits (canvas units), for scripted clicks.
constexpr float kDemoButtonX = 540, kDemoButtonY = 200;

}  // namespace eng
