// The picture of a puzzle that the player sends to friends when stuck: the caption, the word
// grid in columns with the letters found so far and the stars of the special word's empty
// cells, the wheel's letters scattered over their slots, and a footer. It is built up by the
// calls below and drawn by the real renderer off screen into a PNG in the user's pictures
// folder. Every call is also kept as a line of text (calls()), the trace of what was drawn.
#pragma once
#include <string>
#include <vector>

#include "engine/node.h"

namespace game {

class AskFriendsPicture {
 public:
  static constexpr int kWidth = 1080;
  static constexpr int kHeight = 1920;
  static constexpr const char* kFolderName = "Word Wheel";

  AskFriendsPicture(int theme, int columns, int letterCount);

  void setKeyChar(int slot, const std::string& letter);
  // A word row of `length` cells at the bottom of `column`.
  void addWord(int column, int length);
  void setTableItem(int column, int row, int position, const std::string& letter);
  void setTableItemSpecial(int column, int row, int position);
  // Draws the picture and writes it as `fileName` in the pictures folder's game folder (made
  // when missing). The file's path, or "" when it could not be written (with a log line).
  std::string saveAsExternalFiles(const std::string& fileName, const std::string& caption, const std::string& footer);

  // The node tree of the picture (canvas coordinates).
  eng::NodePtr build(const std::string& caption, const std::string& footer) const;
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  struct Cell {
    std::string letter;
    bool special = false;
  };
  // words_[column][row]: the cells of that word row.
  std::vector<std::vector<std::vector<Cell>>> words_;
  std::vector<std::string> slots_;
  int theme_ = 0;
  std::vector<std::string> calls_;
  Cell* cellAt(int column, int row, int position);
};

}  // namespace game
