// The user's own folders as the desktop names them (the XDG user directories): where a picture
// the player asked for is saved.
#pragma once
#include <string>

namespace plat {

// The pictures folder: $XDG_PICTURES_DIR, else XDG_PICTURES_DIR of
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), with "$HOME" expanded, else
// ~/Pictures. Only absolute paths are taken; the folder is not made here.
std::string picturesFolder();

// The line "XDG_PICTURES_DIR=..." of a user-dirs.dirs text, expanded with `home`; empty when
// the text has none or it is not an absolute path.
std::string picturesFolderFromUserDirs(const std::string& text, const std::string& home);

}  // namespace plat
