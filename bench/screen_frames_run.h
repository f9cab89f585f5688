// Frame cost of the game's busiest screens, each timed frame split into the game's own update
// (engine step: scripts, tweens, particles, layout) and the draw (the renderer's walk of the
// node tree and SDL's software rasteriser, flushed inside the timed span). The whole game is
// booted headless on a fresh data folder whose store puts the player where the screen is
// offered, the screen is opened through the input layer, and its frames are timed from the tap
// on: the opening animation and then the settled screen.
#pragma once
#include <string>
#include <vector>

namespace bench {

enum class Screen {
  LevelComplete,  // the popup after a solved level (leaves, coins and particles in flight)
  DailyCalendar,  // the month calendar of the daily challenge ("DailySence")
  Shop,           // the coin shop from the board's coin badge
  QuestPanel,     // the quest panel from the board's quest button
};

// The name the command line and the table use ("level-complete", "daily", "shop", "quests").
const char* screenName(Screen screen);
bool screenFromName(const std::string& name, Screen& screen);

struct ScreenRunOptions {
  std::string resources;  // the packaged resources
  std::string fontRoot;   // folder holding "Fonts/"
  Screen screen = Screen::LevelComplete;
  bool rendered = false;  // also draw each frame with SDL's software renderer off screen
  int width = 1080, height = 1920;
  int levels = 4;         // level-complete: the levels solved (one popup each)
  float seconds = 4.f;    // the other screens: virtual seconds timed from the opening tap
};

struct ScreenRun {
  // CPU microseconds of each timed frame: the update, the draw (0 headless) and both.
  std::vector<double> updateUs, drawUs, frameUs;
  std::string error;  // why the script stopped, when no frame was timed
};

ScreenRun runScreenFrames(const ScreenRunOptions& options);

}  // namespace bench
