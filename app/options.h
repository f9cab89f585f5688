// Command-line options of the game program.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool headless = false;
  std::string dataDir;          // empty = the XDG default
  std::string resources;        // empty = the packaged resources
  std::string screenshot;       // screenshot mode: PNG file to write
  float after = 0;              // virtual seconds before the screenshot / before quitting
  float quitAfter = 0;          // window or headless mode: stop after this much virtual time
  std::string scene;            // first scene (development aid)
  int lang = -1;                // language index to start in (-1 = the stored one)
  bool softwareRenderer = false;
  std::string error;            // set when the command line is wrong
};

Options parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
