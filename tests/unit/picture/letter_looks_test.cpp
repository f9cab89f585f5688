// Letter images on the board's looks: keys, cells and spelled-word tiles show the image of
// their letter from the current language's key pack (Thai through its key-name map), tinted
// by the look, and fall back to text for a letter without an image; the key pack is read when
// the board starts. Also the scripted swipe that drives the window runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/image_store.h"
#include "assets/sprite_bytes.h"
#include "assets/sprite_table.h"
#include "board/board_hooks.h"
#include "board/cell_view.h"
#include "board/dev_scene.h"
#include "board/puzzle_board.h"
#include "board/key_view.h"
#include "board/letter_image.h"
#include "board/scripted_swipe.h"
#include "board/spelled_word_view.h"
#include "core/core_hooks.h"
#include "core/stored_state.h"
#include "core/level_data.h"
#include "core/shared_state.h"
#include "engine/headless/headless_runner.h"
#include "engine/log.h"
#include "engine/random.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "../sdl/soft_target.h"

#include "../wheel/dev_board_env.h"

namespace game::test {
namespace {

constexpr eng::Color kNavy = eng::Color::rgb(0x1E2A47);

class LetterLooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetBoardState(7);
    resetGameState<ImageStoreState>();
    runner = std::make_unique<eng::HeadlessRunner>(WG_SOURCE_RESOURCES);
    plat::Prefs::shared().SetInt("MaxEnglishLevels_5_3", 1915);
  }
  void TearDown() override {
    runner.reset();
    resetGameState<ImageStoreState>();
    resetGameState<SessionState>();
    plat::Prefs::shared().DeleteAll();
    resetGameState<BoardHooks>();
    resetGameState<CoreHooks>();
    eng::log::setQuiet(false);
  }

  eng::Engine& engine() { return runner->engine(); }

  // The development board on level 1 of language `lang`, keys settled.
  void openBoard(int lang) {
    plat::Prefs::shared().SetInt("language", lang);
    LevelData::init();
    ASSERT_EQ(SharedState::state().language, lang);
    registerDevScene(engine(), 0);
    engine().scenes().load("Dev");
    runner->advance(1.5f);
    ASSERT_NE(PuzzleBoard::current(), nullptr);
  }

  std::vector<KeyView*> keys() {
    std::vector<KeyView*> out;
    if (eng::Node* wheel = engine().findNode("keypanl"))
      for (auto& c : wheel->children())
        if (auto* k = c->getBehaviour<KeyView>(); k && c->activeSelf() && k->key()) out.push_back(k);
    return out;
  }

  // The image name a letter must show in language `lang`, looked up independently of the store.
  static std::string expectedSprite(int lang, const std::string& letter) {
    if (lang == ImageStore::kThai) {
      auto it = SpriteTable::kThaiKeyImages.find(letter);
      return it == SpriteTable::kThaiKeyImages.end() ? std::string{} : SpriteBytes::path("key_th", it->second);
    }
    return SpriteBytes::path("key", plat::text::toUpper(letter));
  }

  std::unique_ptr<eng::HeadlessRunner> runner;
};

// Keys, tiles and solved cells of an English and a Thai level show their letter images.
TEST_F(LetterLooksTest, BoardShowsLetterImages) {
  struct Case { const char* name; int lang; };
  for (const Case& c : {Case{"English", 0}, Case{"Thai", ImageStore::kThai}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_TRUE(ImageStore::state().letterImages.empty());
    openBoard(c.lang);
    // The board read the key pack when it started.
    EXPECT_FALSE(ImageStore::state().letterImages.empty());

    ASSERT_FALSE(keys().empty());
    for (KeyView* k : keys()) {
      SCOPED_TRACE(k->key()->letter);
      eng::Node* l = k->node()->findPath("letter");
      ASSERT_NE(l, nullptr);
      ASSERT_TRUE(l->image.has_value());
      EXPECT_EQ(l->image->sprite, expectedSprite(c.lang, k->key()->letter));
      EXPECT_EQ(k->spritePath, l->image->sprite);
      EXPECT_EQ(k->shownLetter(), k->key()->letter);
      EXPECT_TRUE(!l->text || l->text->text.empty());  // no text drawn over the image
      EXPECT_EQ(l->color, kNavy);
    }

    // Swipe the first word; halfway the tiles show the images of the letters selected so far.
    PuzzleBoard* board = PuzzleBoard::current();
    const std::string word = board->levelWords.front();
    const std::u32string letters = plat::text::toU32(word);
    ScriptedSwipe swipe(word, engine().time());
    auto* display = engine().findNode("xsTextP")->getBehaviour<SpelledWordView>();
    bool sawTiles = false;
    for (int frame = 0; frame < 200 && swipe.state() != ScriptedSwipe::State::Done; ++frame) {
      swipe(engine());
      engine().step();
      if (!sawTiles && display->shownTiles.size() == letters.size()) {
        sawTiles = true;
        for (std::size_t i = 0; i < letters.size(); ++i) {
          auto tile = display->shownTiles[i].lock();
          ASSERT_NE(tile, nullptr);
          eng::Node* l = tile->findPath("letter");
          ASSERT_TRUE(l && l->image);
          EXPECT_EQ(l->image->sprite, expectedSprite(c.lang, plat::text::toUtf8(letters[i])));
        }
        // Selected keys turn the letter white on the orange key.
        for (KeyView* k : keys()) EXPECT_EQ(k->node()->findPath("letter")->color, (eng::Color{1, 1, 1, 1}));
      }
    }
    ASSERT_EQ(swipe.state(), ScriptedSwipe::State::Done);
    EXPECT_TRUE(sawTiles);
    runner->advance(2.f);
    const auto& cells = board->wordCells.front();
    ASSERT_EQ(cells.size(), letters.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(cells[i]->state, GridCell::kSolved);
      eng::Node* n = cells[i]->node();
      ASSERT_NE(n, nullptr);
      eng::Node* l = n->findPath("letter");
      ASSERT_TRUE(l && l->image);
      EXPECT_EQ(l->image->sprite, expectedSprite(c.lang, plat::text::toUtf8(letters[i])));
      EXPECT_EQ(l->color, (eng::Color{1, 1, 1, 1}));
    }
  }
}

// A letter the store has no image for is drawn as text in the same place; an image replaces
// the text again; an emptied cell shows nothing.
TEST_F(LetterLooksTest, LetterWithoutImageFallsBackToText) {
  ImageStore::loadKeyImages();
  ASSERT_TRUE(ImageStore::letterImage("A").has_value());
  ASSERT_FALSE(ImageStore::letterImage("?").has_value());

  auto keyNode = KeyView::build();
  auto* key = keyNode->getBehaviour<KeyView>();
  auto cellNode = CellView::build();
  auto* cell = cellNode->getBehaviour<CellView>();
  struct Case { const char* letter; bool image; };
  const Case cases[] = {{"A", true}, {"?", false}, {"Ж", true}, {"7", false}, {"A", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    key->setLetter(c.letter);
    cell->showLetter(c.letter, GridCell::kSolved);
    for (eng::Node* l : {keyNode->findPath("letter"), cell->letterNode()}) {
      ASSERT_NE(l, nullptr);
      ASSERT_TRUE(l->text.has_value());
      EXPECT_EQ(l->image.has_value(), c.image);
      EXPECT_EQ(l->text->text, c.image ? "" : c.letter);
      if (c.image) {
        EXPECT_EQ(l->image->sprite, *ImageStore::letterImage(c.letter));
      }
    }
    EXPECT_EQ(key->shownLetter(), c.letter);
    EXPECT_EQ(key->spritePath.empty(), !c.image);
  }
  // Text settings survive the switch back and forth.
  EXPECT_FLOAT_EQ(keyNode->findPath("letter")->text->fontSize, 110);

  cell->showLetter("", GridCell::kEmpty);
  eng::Node* l = cell->letterNode();
  EXPECT_FALSE(l->image.has_value());  // an image part without a sprite would draw a block
  EXPECT_TRUE(l->text->text.empty());
  EXPECT_EQ(LetterImage::spriteOf(*l), "");
}

// The hinted state shows the image at half alpha; an empty state hides it.
TEST_F(LetterLooksTest, CellStatesTintTheLetterImage) {
  ImageStore::loadKeyImages();
  auto cellNode = CellView::build();
  auto* cell = cellNode->getBehaviour<CellView>();
  struct Case { int type; float alpha; const char* frame; };
  const Case cases[] = {{GridCell::kHinted, 0.5f, "Sprites/cell_hinted"},
                        {GridCell::kSolved, 1.f, "Sprites/cell_solved"},
                        {GridCell::kEmpty, 0.f, "Sprites/cell_empty"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    cell->showLetter("E", c.type);
    EXPECT_EQ(LetterImage::spriteOf(*cell->letterNode()), *ImageStore::letterImage("E"));
    EXPECT_FLOAT_EQ(cell->letterNode()->color.a, c.alpha);
    EXPECT_EQ(cellNode->image->sprite, c.frame);
  }
}

// A word the wheel cannot spell (a letter it lacks, or one letter more often than its keys)
// fails with a log line and never touches the board.
TEST_F(LetterLooksTest, ScriptedSwipeOfAnUnspellableWordFails) {
  openBoard(0);
  std::string letters;
  for (KeyView* k : keys()) letters += k->key()->letter;
  ASSERT_FALSE(letters.empty());
  eng::test::LogCapture logs;
  for (const std::string& word : {std::string("QQ"), letters + letters.substr(0, 1)}) {
    SCOPED_TRACE(word);
    EXPECT_TRUE(ScriptedSwipe::keyCentres(engine(), word).empty());
    ScriptedSwipe swipe(word, engine().time());
    swipe(engine());
    engine().step();
    EXPECT_EQ(swipe.state(), ScriptedSwipe::State::Failed);
    EXPECT_EQ(PuzzleBoard::current()->spelledWord.text(), "");
  }
  EXPECT_EQ(logs.count("scripted swipe: the wheel has no keys"), 2);
  // Lower-case letters find the upper-case keys.
  EXPECT_EQ(ScriptedSwipe::keyCentres(engine(), plat::text::toLower(letters.substr(0, 2))).size(), 2u);
}

}  // namespace
}  // namespace game::test
