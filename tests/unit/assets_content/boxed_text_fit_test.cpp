// Every text that sits in a box (banners, stamps, button captions, the board title next to the
// coin badge, the start screen's captions, the bonus panel's and the language popup's titles)
// fits its box in every language: the boxes and text parts are taken from the
// real layouts, the texts from all 17 string tables, and each is laid out and rendered with
// the real fonts as the window draws it, shrunk at most to the part's floor.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../board/board_env.h"
#include "../sdl/soft_target.h"
#include "engine/sdl/font_cache.h"
#include "engine/sdl/text_renderer.h"
#include "economy/daily_offer_popup.h"
#include "economy/level_offer_popup.h"
#include "progress/level_complete_templates.h"
#include "shell/offer_notices.h"
#include "shell/language_picker.h"
#include "shell/shell_scenes.h"
#include "ui/template_store.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

const char* const kLanguages[] = {"English", "German",  "French",  "Italy",    "Spain",   "Holland",
                                  "Denmark", "Portuguesa", "Polish", "Svenska", "Hungary", "Czech",
                                  "Norge",   "Finland", "Japanese", "Russian", "Thailand"};

nlohmann::json loadTable(const std::string& language) {
  std::ifstream in(fs::path(WG_SOURCE_RESOURCES) / "Strings" / (language + ".json"), std::ios::binary);
  return nlohmann::json::parse(in, nullptr, false);
}

// A boxed text: the screen, the node (a path of names, each found below the one before), the
// string key it shows and what the game puts after it (widest digits for numbers).
struct Boxed {
  const char* screen;
  std::vector<const char*> path;
  const char* key;
  const char* suffix;
};

const Boxed kBoxed[] = {
    {"complete", {"titleText"}, "TitleLevelComplete", ""},
    {"complete", {"titleText"}, "TitleChapterComplete", ""},
    {"complete", {"zhang", "label"}, "StampCompleted", ""},
    {"complete", {"nextbtn", "caption"}, "Next", ""},
    {"complete", {"nextbtn", "caption"}, "Chapter", ""},
    {"complete", {"nextbtnAndRewardbtn", "next", "caption"}, "Chapter", ""},
    {"complete", {"chapterText"}, "Chapter", " 88/88"},
    {"complete", {"AgainText"}, "ReplayNotice", ""},
    {"complete", {"ADVideoText"}, "Video", ""},
    {"complete", {"ADVideoText"}, "ADVideo", ""},
    {"complete", {"weakCollectjinbiText"}, "COLLECT", "+888"},
    {"allLevels", {"title"}, "AllLevelsTitle", ""},
    {"allLevels", {"content"}, "AllLevelsContent", ""},
    {"allLevels", {"guanbtn", "caption"}, "OK", ""},
    {"board", {"title"}, "Level", " 8888"},
    {"board", {"Epanl", "title"}, "Bonus Word!", ""},
    {"start", {"playBtn", "text"}, "PLAY", ""},
    {"start", {"dailyBtn", "text"}, "Daily Challenge", ""},
    {"start", {"tile", "level"}, "Level", " 8888"},
    {"start", {"treeText"}, "word tree", ""},
    {"language", {"title"}, "Language", ""},
    {"language", {"guan", "label"}, "OK", ""},
    {"offer", {"title"}, "SpecialOfferTitle", ""},
    {"offer", {"content"}, "special0", ""},
    {"offer", {"content"}, "special1", ""},
    {"offer", {"content"}, "special2", ""},
    {"levelOffer", {"buybtn", "caption"}, "NOW", " $ 1.99"},
    {"newLevels", {"title"}, "NewLevelsTitle", ""},
    {"newLevels", {"content"}, "NewLevelsContent", ""},
    {"newLevels", {"playbtn", "caption"}, "PLAY", ""},
    {"hintDiscount", {"title"}, "HintDiscountTitle", ""},
    {"hintDiscount", {"content"}, "hintDisCountContent", ""},
    {"board", {"lucktime", "title"}, "LuckyTime", ""},
};

class BoxedTextFit : public BoardEnv {
 protected:
  void SetUp() override {
    BoardEnv::SetUp();
    screens["complete"] = buildLevelCompletePopup();
    screens["allLevels"] = buildAllLevelsNotice();
    screens["offer"] = buildDailyOffer();
    screens["levelOffer"] = buildLevelOffer();
    screens["newLevels"] = buildNewLevelsNotice();
    screens["hintDiscount"] = buildHintDiscountNotice();
    SharedState::state().level = 0;
    eng::NodePtr board = engine->persistentRoot()->addChild("boardScreen");
    buildGameScene(*board);
    screens["board"] = board;
    eng::NodePtr start = engine->persistentRoot()->addChild("startScreen");
    buildStartScene(*start);
    screens["start"] = start;
    LanguagePicker::registerTemplate();
    eng::NodePtr holder = engine->persistentRoot()->addChild("languageHolder");
    holder->setActive(false);  // only the layout is measured; the popup itself never opens
    screens["language"] = holder;
    engine->templates().instantiate(TemplateStore::templateKey(LanguagePicker::kTemplate), holder.get());
    for (const char* language : kLanguages) tables[language] = loadTable(language);
  }
  void TearDown() override {
    for (auto& [name, node] : screens) node->destroyNow();
    screens.clear();
    BoardEnv::TearDown();
  }

  eng::Node* find(const Boxed& b) {
    eng::Node* n = screens.at(b.screen).get();
    for (const char* name : b.path) n = n ? n->find(name) : nullptr;
    return n;
  }

  std::map<std::string, eng::NodePtr> screens;
  std::map<std::string, nlohmann::json> tables;
  eng::test::SoftTarget target{8, 8};
  eng::FontCache fonts{eng::FontLocator()};
  eng::TextRenderer texts{target.renderer, fonts};
};

TEST_F(BoxedTextFit, LongestTextOfEveryBoxedKeyFitsAtItsFloorInEveryLanguage) {
  ASSERT_NE(target.renderer, nullptr);
  // The window's canvas scale: full size, and a small window where rounding bites more.
  for (const float scale : {1.f, 0.5f}) {
    for (const Boxed& b : kBoxed) {
      SCOPED_TRACE(::testing::Message() << b.screen << " " << b.key << " at scale " << scale);
      eng::Node* node = find(b);
      ASSERT_NE(node, nullptr);
      ASSERT_TRUE(node->text.has_value());
      const eng::TextPart& part = *node->text;
      EXPECT_TRUE(part.fit) << "a boxed text must be allowed to fit its box";
      eng::TextStyle style;
      style.pixelSize = std::clamp(static_cast<int>(std::lround(part.fontSize * scale)), 4, 512);
      style.bold = part.bold;
      if (part.outline.a > 0) style.outline = SDL_Color{0, 0, 0, 255};
      style.breakBetweenLetters = true;
      const int boxW = static_cast<int>(std::lround(node->size.x * scale));
      const int boxH = static_cast<int>(std::lround(node->size.y * scale));
      style.wrapWidth = boxW;
      const int floorPx = std::clamp(static_cast<int>(std::lround(part.minFontSize * scale)), 4, style.pixelSize);

      // The longest text is checked first (its name goes in the message), then every other.
      std::vector<std::pair<int, std::string>> candidates;
      for (const char* language : kLanguages) {
        const nlohmann::json& table = tables[language];
        ASSERT_TRUE(table.is_object() && table.contains(b.key)) << language;
        const std::string text = table[b.key].get<std::string>() + b.suffix;
        eng::TextStyle oneLine = style;
        oneLine.wrapWidth = 0;
        candidates.emplace_back(texts.layoutSize(text, oneLine).x, std::string(language) + "\x1f" + text);
      }
      std::sort(candidates.rbegin(), candidates.rend());
      ASSERT_GT(candidates.front().first, 0) << "no font drew the text";
      for (const auto& [width, tagged] : candidates) {
        const std::string language = tagged.substr(0, tagged.find('\x1f'));
        const std::string text = tagged.substr(tagged.find('\x1f') + 1);
        const eng::TextRenderer::Fit fit = texts.fit(text, style, boxW, boxH, floorPx);
        EXPECT_TRUE(fit.fits) << language << " \"" << text << "\" needs more than " << boxW << "x" << boxH
                              << " even at " << floorPx << " px";
        eng::TextStyle drawn = style;
        drawn.pixelSize = fit.pixelSize;
        SDL_Surface* surface = texts.renderSurface(text, drawn);
        ASSERT_NE(surface, nullptr) << language;
        EXPECT_LE(surface->w, boxW + 1) << language << " \"" << text << "\" at " << fit.pixelSize << " px";
        EXPECT_LE(surface->h, boxH + 1) << language << " \"" << text << "\" at " << fit.pixelSize << " px";
        SDL_FreeSurface(surface);
      }
    }
  }
}

// The board title's box stays clear of the coin badge and the pause button beside it.
TEST_F(BoxedTextFit, BoardTitleBoxLeavesTheCoinBadgeAndPauseButtonFree) {
  eng::Node* board = screens.at("board").get();
  eng::Node* title = board->find("title");
  eng::Node* badge = board->find("jinbi");
  eng::Node* pause = board->find("pausebtn");
  ASSERT_TRUE(title && badge && pause);
  const eng::Rect t = title->worldRect(), c = badge->worldRect(), p = pause->worldRect();
  EXPECT_LE(t.x + t.w, c.x) << "title runs under the coin badge";
  EXPECT_GE(t.x, p.x + p.w) << "title runs under the pause button";
}

// The finished-pack stamp is turned across the tree's corner: all four of its turned corners
// stay inside the popup, and the title stays inside its ribbon.
TEST_F(BoxedTextFit, StampAndTitleStayInsideThePopupAndTheRibbon) {
  eng::Node* popup = screens.at("complete").get();
  eng::Node* stamp = popup->find("zhang");
  eng::Node* banner = popup->find("titlebj");
  ASSERT_TRUE(stamp && banner);
  const float rad = stamp->rotation * 3.14159265f / 180.f;
  for (const eng::Vec2 corner : {eng::Vec2{-1, -1}, eng::Vec2{-1, 1}, eng::Vec2{1, -1}, eng::Vec2{1, 1}}) {
    const float cx = corner.x * stamp->size.x / 2, cy = corner.y * stamp->size.y / 2;
    const float x = stamp->position.x + cx * std::cos(rad) - cy * std::sin(rad);
    const float y = stamp->position.y + cx * std::sin(rad) + cy * std::cos(rad);
    EXPECT_LE(std::fabs(x), popup->size.x / 2) << "stamp corner " << x << "," << y;
    EXPECT_LE(std::fabs(y), popup->size.y / 2) << "stamp corner " << x << "," << y;
  }
  for (const char* name : {"title", "titleText"}) {
    eng::Node* t = banner->find(name);
    ASSERT_NE(t, nullptr) << name;
    // The ribbon's folded ends take the outer eighth of its width on either side.
    EXPECT_LE(t->size.x, banner->size.x * 0.75f) << name;
    EXPECT_LE(t->size.y, banner->size.y) << name;
  }
}

}  // namespace
}  // namespace game::test
