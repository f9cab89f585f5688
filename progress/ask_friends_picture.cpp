/*
 * Collects the content of a help picture, lays it out as a node tree and has it written to a file.
 * The constructor fixes the number of columns and wheel slots; addWord() then appends rows, and
 * the table setters fill cells in rows that already exist. build() only reads this state, deriving
 * all positions from it, and saveAsExternalFiles() passes its tree to the savePicture hook. Calls
 * with positions outside the picture are still traced but draw nothing.
 */
#include "progress/ask_friends_picture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/core_hooks.h"
#include "engine/log.h"
#include "platform/text.h"
#include "platform/user_folders.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"

namespace game {

namespace {
constexpr int kMostColumns = 6;   // as many as the board lays out
constexpr int kMostLetters = 12;  // far more than any wheel holds
constexpr float kPi = 3.14159265f;
}  // namespace

// The sizes are clamped, with at least one column so that build() can divide by the column count.
// The trace line keeps the numbers as they were passed in.
AskFriendsPicture::AskFriendsPicture(int theme, int columns, int letterCount)
    : words_(static_cast<std::size_t>(std::clamp(columns, 1, kMostColumns))),
      slots_(static_cast<std::size_t>(std::clamp(letterCount, 0, kMostLetters))),
      theme_(theme) {
  calls_.push_back("builder:" + std::to_string(columns) + "," + std::to_string(letterCount));
}

void AskFriendsPicture::setKeyChar(int slot, const std::string& letter) {
  calls_.push_back("setKeyChar:" + std::to_string(slot) + "," + letter);
  // The slot count was fixed by the constructor; a slot beyond it is dropped instead of growing
  // the wheel.
  if (slot >= 0 && slot < static_cast<int>(slots_.size())) slots_[static_cast<std::size_t>(slot)] = letter;
}

void AskFriendsPicture::addWord(int column, int length) {
  calls_.push_back("addWord:" + std::to_string(column) + "," + std::to_string(length));
  if (column < 0 || column >= static_cast<int>(words_.size()) || length <= 0) return;
  // The new row's index is the column's previous row count, which is the number later setters must
  // use. The cap of 64 cells bounds the memory one call can take.
  words_[static_cast<std::size_t>(column)].emplace_back(static_cast<std::size_t>(std::min(length, 64)));
}

// Checks column, row and position in that order, since each level's size is known only after the
// one above is found. The pointer goes into nested vectors, so a later addWord() on the same
// column can invalidate it; use it at once.
AskFriendsPicture::Cell* AskFriendsPicture::cellAt(int column, int row, int position) {
  if (column < 0 || column >= static_cast<int>(words_.size())) return nullptr;
  auto& rows = words_[static_cast<std::size_t>(column)];
  if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
  auto& cells = rows[static_cast<std::size_t>(row)];
  if (position < 0 || position >= static_cast<int>(cells.size())) return nullptr;
  return &cells[static_cast<std::size_t>(position)];
}

void AskFriendsPicture::setTableItem(int column, int row, int position, const std::string& letter) {
  calls_.push_back("setTableItem:" + std::to_string(column) + "," + std::to_string(row) + "," +
                   std::to_string(position) + "," + letter);
  if (Cell* c = cellAt(column, row, position)) c->letter = letter;
}

void AskFriendsPicture::setTableItemSpecial(int column, int row, int position) {
  calls_.push_back("setTableItemSpecial:" + std::to_string(column) + "," + std::to_string(row) + "," +
                   std::to_string(position));
  // Only marks the cell. If it also gets a letter, in either order, build() shows the letter and
  // no star.
  if (Cell* c = cellAt(column, row, position)) c->special = true;
}

eng::NodePtr AskFriendsPicture::build(const std::string& caption, const std::string& footer) const {
  using panel::child;
  using panel::label;
  using panel::picture;
  eng::NodePtr root = eng::Node::create("AskFriendsPicture");
  root->size = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
  eng::NodePtr bg = child(root.get(), "bg", {0, 0}, root->size);
  bg->setImage(theme_ % 2 == 0 ? "Sprites/bg_board" : "Sprites/bg_start").raycastTarget = false;
  label(root.get(), "caption", caption, {0, 770}, {960, 240}, 60, palette::kCream, true);

  // The grid: the columns side by side, each word a row of square cells.
  std::size_t rowsMost = 1, longest = 1;
  for (const auto& column : words_) {
    rowsMost = std::max(rowsMost, column.size());
    for (const auto& word : column) longest = std::max(longest, word.size());
  }
  const float gridWidth = 1000, gridHeight = 820, gridTop = 620;
  const float columns = static_cast<float>(words_.size());
  // Takes the largest square that fits both ways, at most 110. With 3 columns, a longest word of 5
  // and 3 rows, the width allows 1000 / (3 * 5.6) = 59.5 and the height 820 / 3.3 = 248.5, so
  // cells are 59.5. The extra 0.6 of a cell per column keeps neighbouring words apart, and the
  // factor 1.1 leaves a gap between rows.
  const float cell = std::min({110.f, gridWidth / (columns * (static_cast<float>(longest) + 0.6f)),
                               gridHeight / (static_cast<float>(rowsMost) * 1.1f)});
  const float columnWidth = gridWidth / columns;
  for (std::size_t c = 0; c < words_.size(); ++c) {
    // The middle of the column: with 3 columns, each 333.3 wide, the centres are at -333.3, 0 and
    // 333.3.
    const float x0 = -gridWidth / 2 + columnWidth * (static_cast<float>(c) + 0.5f);
    for (std::size_t r = 0; r < words_[c].size(); ++r) {
      const auto& word = words_[c][r];
      const float y = gridTop - cell * 1.1f * (static_cast<float>(r) + 0.5f);
      // Each word is centred in its column by its own length, so shorter words do not line up on
      // the left with longer ones.
      const float left = x0 - cell * static_cast<float>(word.size()) / 2;
      for (std::size_t i = 0; i < word.size(); ++i) {
        const eng::Vec2 at{left + cell * (static_cast<float>(i) + 0.5f), y};
        const bool shown = !word[i].letter.empty();
        eng::NodePtr box = picture(root.get(), "cell", shown ? "Sprites/cell_solved" : "Sprites/cell_empty", at,
                                   {cell * 0.94f, cell * 0.94f});
        if (shown) label(box.get(), "letter", word[i].letter, {0, 0}, {cell * 0.8f, cell * 0.8f}, cell * 0.66f, palette::kNavy);
        else if (word[i].special) picture(box.get(), "star", "Sprites/star", {0, 0}, {cell * 0.6f, cell * 0.6f});
      }
    }
  }

  // The wheel: slot 0 at the top, the others clockwise.
  const eng::Vec2 centre{0, -430};
  picture(root.get(), "wheel", "Sprites/wheel_bg", centre, {700, 700});
  const float radius = slots_.size() > 6 ? 250.f : 230.f;
  for (std::size_t s = 0; s < slots_.size(); ++s) {
    // Starts at a quarter turn, straight up, and subtracts to go clockwise. With 4 slots, slot 1
    // has angle 0 and sits at (230, -430), right of the centre; slot 2 sits below it at (0, -660).
    // With no slots the loop does not run, so the division by the slot count is never reached.
    const float angle = kPi / 2 - 2 * kPi * static_cast<float>(s) / static_cast<float>(slots_.size());
    const eng::Vec2 at{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
    eng::NodePtr key = picture(root.get(), "key", "Sprites/key", at, {170, 170});
    label(key.get(), "letter", slots_[s], {0, 0}, {120, 120}, 96, palette::kNavy);
  }
  label(root.get(), "footer", footer, {0, -870}, {960, 120}, 52, palette::kCream, true);
  return root;
}

std::string AskFriendsPicture::saveAsExternalFiles(const std::string& fileName, const std::string& caption,
                                                   const std::string& footer) {
  calls_.push_back("saveAsExternalFiles:" + fileName);
  const std::filesystem::path folder = std::filesystem::path(plat::picturesFolder()) / kFolderName;
  std::error_code ec;
  // A folder that already exists is no error here, so repeated saves pass; the error code form
  // reports failure without throwing.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    eng::log::warn("askfriends", "cannot make the folder '" + folder.string() + "': " + ec.message());
    return {};
  }
  // Only the last part of the name is used, so a name with directories in it still lands directly
  // in this folder.
  const std::string path = (folder / std::filesystem::path(fileName).filename()).string();
  const eng::NodePtr root = build(caption, footer);
  auto& save = coreHooks().savePicture;
  // The hook may be unset, which counts as a failed save; it is tested before the call.
  if (!save || !save(*root, kWidth / 2, kHeight / 2, path)) return {};
  return path;
}

}  // namespace game
