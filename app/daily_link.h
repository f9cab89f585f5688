// Wires the daily challenge into the game: its popup templates and calendar scene, the start
// screen's daily check and badges, the daily board's questions, and the calendar's loading
// when the daily state turns on.
#pragma once

namespace eng {
class Engine;
}

namespace game {

void linkDailyChallenge();
void registerDailyScenes(eng::Engine& engine);

}  // namespace game
