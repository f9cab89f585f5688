// Asking friends: what the picture of a board is made of (every letter on a slot of its own,
// the words placed column by column, the revealed letters and the special word's stars), and
// the picture itself, drawn by the real renderer into the pictures folder and held against its
// reference in English, German and Thai.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "../economy/economy_env.h"
#include "../engine/temp_dir.h"
#include "../picture/reference_picture.h"
#include "config/config_parser.h"
#include "config/strategy_values.h"
#include "core/core_hooks.h"
#include "engine/random.h"
#include "engine/sdl/renderer.h"
#include "platform/text.h"
#include "platform/user_folders.h"
#include "progress/ask_friends.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// A board as the main level sets it up: the words in board order with one cell per letter.
std::unique_ptr<PuzzleBoard> board(const std::string& letters, const std::vector<std::string>& words) {
  auto b = std::make_unique<PuzzleBoard>();
  b->levelLetters = letters;
  b->levelWords = words;
  for (const auto& w : words) {
    // The number of cells comes from plat::text::length and not from size(), because a letter such
    // as Ü takes more than one byte in UTF-8 and would otherwise get more than one cell.
    const auto n = plat::text::length(w);
    b->wordLengths.push_back(static_cast<int>(n));
    std::vector<PuzzleBoard::Cell> cells;
    // Each turn makes a new cell. Sharing one pointer across the word would make a setLetter on
    // one cell show on all of them.
    for (std::size_t i = 0; i < n; ++i) cells.push_back(std::make_shared<GridCell>());
    b->wordCells.push_back(std::move(cells));
  }
  return b;
}

// Returns the matching calls in the order they were recorded. rfind from position 0 can match only
// at the very start, so this is a prefix test. The colon matters: "setTableItem:" leaves out the
// "setTableItemSpecial:" calls, while "setTable" takes in both.
std::vector<std::string> callsStarting(const AskFriendsPicture& p, const std::string& start) {
  std::vector<std::string> out;
  for (const auto& c : p.calls())
    if (c.rfind(start, 0) == 0) out.push_back(c);
  return out;
}

// A column is filled before the next one starts, and its height is the words divided by the
// columns, rounded up. Ten words in three columns give four rows, so word 7 ends column 1 at row 3
// and word 8 opens column 2. Six words in two columns give three rows, which puts word 5 at column
// 1, row 2.
TEST(AskFriendsPlaces, WordsFillTheColumnsOneAfterAnother) {
  const struct {
    int word, words, columns;
    AskFriends::Place place;
  } cases[] = {{0, 10, 3, {0, 0}}, {3, 10, 3, {0, 3}}, {4, 10, 3, {1, 0}}, {7, 10, 3, {1, 3}},
               {8, 10, 3, {2, 0}}, {9, 10, 3, {2, 1}}, {5, 6, 2, {1, 2}},   {4, 5, 1, {0, 4}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.word) + " of " + std::to_string(c.words) + " in " + std::to_string(c.columns));
    EXPECT_EQ(AskFriends::place(c.word, c.words, c.columns), c.place);
  }
}

class AskFriendsTest : public EconomyEnv {};

// SEEDS holds both S and E twice, the case in which finding a slot by its letter would put two
// letters on the same one. Fixed seeds let a failing arrangement come back on the next run.
TEST_F(AskFriendsTest, EveryLetterGetsASlotOfItsOwnAlsoWhenALetterRepeats) {
  auto b = board("SEEDS", {"SEE", "SEED", "SEEDS"});
  for (int seed = 1; seed <= 20; ++seed) {
    eng::Random::shared().seed(static_cast<std::uint64_t>(seed));
    const AskFriendsPicture p = AskFriends::describe(*b, 0);
    const auto keys = callsStarting(p, "setKeyChar:");
    ASSERT_EQ(keys.size(), 5u);
    // Two letters on one slot would shrink the set below five entries; the multiset keeps both
    // copies of E and S, so a lost repeat shows as well.
    std::set<std::string> slots;
    std::multiset<std::string> letters;
    for (const auto& k : keys) {
      // Eleven is the length of "setKeyChar:", so "setKeyChar:2,E" is split into slot 2 and letter
      // E.
      const auto parts = plat::text::split(k.substr(11), ',');
      ASSERT_EQ(parts.size(), 2u);
      slots.insert(parts[0]);
      letters.insert(parts[1]);
    }
    EXPECT_EQ(slots, (std::set<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(letters, (std::multiset<std::string>{"D", "E", "E", "S", "S"}));
  }
}

TEST_F(AskFriendsTest, ARevealedLetterIsShownAndAnEmptyCellOfTheSpecialWordIsStarred) {
  auto fresh = board("TAC", {"AT", "CAT", "ACT"});
  const AskFriendsPicture empty = AskFriends::describe(*fresh, 0);
  EXPECT_EQ(callsStarting(empty, "addWord:").size(), 3u);
  EXPECT_TRUE(callsStarting(empty, "setTable").empty()) << "nothing revealed, no special word: the grid only";

  auto b = board("TAC", {"AT", "CAT", "ACT"});
  b->wordCells[1][0]->setLetter("C", GridCell::kHinted);
  for (auto& c : b->wordCells[0]) c->setLetter("?", GridCell::kSolved);
  // Row 2 is ACT. Its middle cell is revealed below, so cells 0 and 2 are left to be starred,
  // while the empty cells of CAT, an ordinary word, must cause no call.
  b->specialWordRow = 2;
  b->wordCells[2][1]->setLetter("C", GridCell::kHinted);
  const AskFriendsPicture p = AskFriends::describe(*b, 0);
  // The column count is read from the first recorded call, so the expected places follow the
  // layout that describe chose. This relies on that call having a name and colon of eight
  // characters and the columns as its first argument.
  const int columns = std::stoi(plat::text::split(p.calls().front().substr(8), ',')[0]);
  // Builds the "column,row," part of a call, to which the letter's index is added. If there is one
  // column, word 2 gives "0,2,".
  const auto place = [&](int word) {
    const auto at = AskFriends::place(word, 3, columns);
    return std::to_string(at.column) + "," + std::to_string(at.row) + ",";
  };
  // The letters come from the word itself, whatever the cell shows.
  EXPECT_EQ(callsStarting(p, "setTableItem:"),
            (std::vector<std::string>{"setTableItem:" + place(0) + "0,A", "setTableItem:" + place(0) + "1,T",
                                      "setTableItem:" + place(1) + "0,C", "setTableItem:" + place(2) + "1,C"}));
  EXPECT_EQ(callsStarting(p, "setTableItemSpecial:"),
            (std::vector<std::string>{"setTableItemSpecial:" + place(2) + "0", "setTableItemSpecial:" + place(2) + "2"}));
}

// The pictures folder of the test, and the off-screen renderer the game program uses.
class AskFriendsPictureTest : public EconomyEnv {
 protected:
  void SetUp() override {
    EconomyEnv::SetUp();
    ::setenv("XDG_PICTURES_DIR", folder.path().c_str(), 1);
    // Stands in for the program's way of saving: the node tree is drawn in software into a surface
    // in memory, so no window is needed. A surface, renderer or PNG file that cannot be made gives
    // false.
    coreHooks().savePicture = [this](const eng::Node& root, int w, int h, const std::string& path) {
      SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
      bool saved = false;
      if (renderer) {
        eng::SdlRenderer drawer(renderer, engine->resources(), eng::FontLocator());
        drawer.renderRoots(&root, nullptr);
        // SDL may hold drawing commands back in a queue, so they must be carried out before the
        // surface's pixels are saved.
        SDL_RenderFlush(renderer);
        saved = IMG_SavePNG(surface, path.c_str()) == 0;
        SDL_DestroyRenderer(renderer);
      }
      // Freed after the renderer that draws into it, and also when no renderer could be made.
      if (surface) SDL_FreeSurface(surface);
      return saved;
    };
  }
  // The variable belongs to the whole process and would otherwise still name this test's folder in
  // later tests.
  void TearDown() override {
    ::unsetenv("XDG_PICTURES_DIR");
    EconomyEnv::TearDown();
  }
  engtest::TempDir folder;
};

TEST_F(AskFriendsPictureTest, ThePuzzlePictureMatchesItsReferences) {
  const struct {
    const char* name;
    const char* table;
    std::string letters;
    std::vector<std::string> words;
  } cases[] = {
      {"english_ask_friends", "English", "STAR", {"ART", "RAT", "TAR", "ARTS", "STAR"}},
      {"german_ask_friends", "German", "REBÜ", {"ÜBER", "RÜBE"}},
      {"thai_ask_friends", "Thailand", "กานข", {"กา", "ขา", "กาน"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same engine serves all three cases, so each one has to select its own string table
    // before its picture is made.
    engine->strings().select(c.table, engine->resources());
    auto b = board(c.letters, c.words);
    b->wordCells[0][0]->setLetter("x", GridCell::kHinted);
    for (auto& cell : b->wordCells[1]) cell->setLetter("x", GridCell::kSolved);
    // The last word is the special one. For English that is STAR, still empty; for German it is
    // RÜBE, whose cells were just solved, so that board has no empty special cell.
    b->specialWordRow = static_cast<int>(c.words.size()) - 1;
    // Must come before describe: the letters' slots depend on the generator, and the reference
    // shows one arrangement.
    eng::Random::shared().seed(3);
    AskFriendsPicture p = AskFriends::describe(*b, 0);
    const std::string path = p.saveAsExternalFiles(AskFriends::kFileName, "Can you find the last word?", "Play Word Wheel with me!");
    ASSERT_EQ(path, (fs::path(folder.path()) / AskFriendsPicture::kFolderName / AskFriends::kFileName).string());
    const fs::path ref = fs::path(WG_TEST_FIXTURES) / "pictures" / "screens" / (std::string(c.name) + ".png");
    // The cases all save to the same path, so each picture is compared before the next one
    // replaces it.
    checkAgainstReference(eng::ImageCompare(eng::ImageTolerance{1.0, 0.25, 32}), path, ref, std::string("wg_") + c.name);
  }
}

TEST_F(AskFriendsPictureTest, TheCaptionIsTheConfiguredTextUpToItsTags) {
  std::ifstream in(std::string(WG_SOURCE_RESOURCES) + "/Config/BeanConfig.json", std::ios::binary);
  const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto parsed = ConfigParser::parse(doc);
  ASSERT_TRUE(parsed.config) << parsed.error;
  StrategyValues strategy;
  strategy.install(std::move(*parsed.config));
  std::string caption;
  coreHooks().savePicture = [&](const eng::Node& root, int, int, const std::string&) {
    const eng::Node* c = root.find("caption");
    caption = c && c->text ? c->text->text : "<none>";
    return true;
  };
  auto b = board("TAC", {"AT", "CAT"});
  // Unlike describe, ask is not handed a board, so this one has to be the current board during the
  // call, and it is released before it goes out of scope.
  b->makeCurrent();
  EXPECT_FALSE(AskFriends::ask(0).empty());
  EXPECT_EQ(caption, "Can you help me find this word?");
  b->releaseCurrent();
}

TEST_F(AskFriendsPictureTest, APicturesFolderThatCannotBeMadeSavesNothing) {
  // An ordinary file stands where the pictures folder should be, so no folder can be made beneath
  // it. This holds for root too, which missing write permission would not stop.
  const fs::path blocker = fs::path(folder.path()) / "file";
  std::ofstream(blocker) << "x";
  ::setenv("XDG_PICTURES_DIR", blocker.c_str(), 1);
  auto b = board("TAC", {"AT", "CAT"});
  AskFriendsPicture p = AskFriends::describe(*b, 0);
  EXPECT_EQ(p.saveAsExternalFiles(AskFriends::kFileName, "", ""), "");
}

// $HOME is replaced by the home folder passed in, and an absolute path is taken as it stands, even
// after comments, other entries and leading spaces. A relative path or a missing entry gives an
// empty string.
TEST(UserFolders, ThePicturesFolderComesFromTheUserDirsFile) {
  const struct {
    const char* text;
    const char* folder;
  } cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ana/Bilder"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/data/pics\"\n", "/data/pics"},
      {"XDG_PICTURES_DIR=\"relative/pics\"\n", ""},
      {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(plat::picturesFolderFromUserDirs(c.text, "/home/ana"), c.folder);
  }
}

}  // namespace
}  // namespace game::test
