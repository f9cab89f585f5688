/*
 * Tries one source for the folder after another, moving on when a source gives an empty or
 * relative path. picturesFolder() reads the environment and the settings file, and passes the
 * file's text to picturesFolderFromUserDirs(), which parses it without touching either. Nothing is
 * cached, so each call looks everything up again.
 */
#include "platform/user_folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace plat {

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

}  // namespace

std::string picturesFolderFromUserDirs(const std::string& text, const std::string& home) {
  std::istringstream in(text);
  std::string line;
  std::string found;
  while (std::getline(in, line)) {
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    line = line.substr(start);
    const std::string key = "XDG_PICTURES_DIR=";
    // Matches at position 0 only, so the name inside a longer key or a value does not count.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // With home "/home/ann", "$HOME/Bilder" loses its first 5 characters and becomes
    // "/home/ann/Bilder". Without a home the line is skipped and an earlier match stays.
    if (value.rfind("$HOME", 0) == 0) {
      if (home.empty()) continue;
      value = home + value.substr(5);
    }
    found = value;  // the last line wins, as the desktop reads it
  }
  // Judges the last match alone: if it is relative, an earlier absolute one is not used instead.
  if (found.empty() || found.front() != '/') return {};
  return found;
}

std::string picturesFolder() {
  const std::string direct = env("XDG_PICTURES_DIR");
  if (!direct.empty() && direct.front() == '/') return direct;
  const std::string home = env("HOME");
  std::string config = env("XDG_CONFIG_HOME");
  if (config.empty() || config.front() != '/') config = home.empty() ? std::string() : home + "/.config";
  if (!config.empty()) {
    std::ifstream in(config + "/user-dirs.dirs");
    if (in) {
      std::stringstream text;
      text << in.rdbuf();
      const std::string found = picturesFolderFromUserDirs(text.str(), home);
      if (!found.empty()) return found;
    }
  }
  if (home.empty()) return (std::filesystem::temp_directory_path() / "Pictures").string();
  return home + "/Pictures";
}

}  // namespace plat
