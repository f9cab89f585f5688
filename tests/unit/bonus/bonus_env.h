// Fixture of the bonus, combo, praise and hint-attention tests: the board fixture with sound
// switched on, the bonus parts linked to the board's slots and placed on a screen node (with a
// hint button and a dimming mask), and a small message table.
#pragma once
#include "../board/board_env.h"
#include "board/bonus_link.h"
#include "board/bonus_word_panel.h"
#include "board/bonus_word_entry.h"
#include "board/praise_display.h"
#include "board/hint_attention.h"
#include "board/hint_breathe_look.h"
#include "board/message_strip.h"
#include "ui/popup.h"

namespace game::test {

class BonusEnv : public BoardEnv {
 protected:
  void SetUp() override {
    BoardEnv::SetUp();
    prefs().SetInt("Sound", 1);
    linkBonusToBoard();
    engine->strings().setTable("English", {{"Wrong Word Length!", "Length?"},
                                           {"Bonus Word!", "Bonus!"},
                                           {"Duplicate Bonus  Word!", "Again!"},
                                           {"Praise1", "P1"},
                                           {"Praise2", "P2"},
                                           {"Praise6", "P6"}});
    placeScreen();
  }
  void TearDown() override {
    if (screen) screen->destroyNow();
    screen.reset();
    BoardEnv::TearDown();
  }

  // (Re)builds the screen parts, as a board screen opening does.
  void placeScreen() {
    if (screen) screen->destroyNow();
    screen = engine->persistentRoot()->addChild("screen");
    screen->size = {eng::Engine::kCanvasWidth, eng::Engine::kCanvasHeight};
    auto hint = screen->addChild("hintbtn");
    hint->size = {150, 150};
    hint->position = {440, -600};
    hint->setButton([] {});
    parts = placeBonusParts(*screen, nullptr, hint.get());
    auto m = screen->addChild("zhepanl");
    m->size = screen->size;
    m->setImage("Sprites/mask");
    m->setActive(false);
    SharedState::setDimmingMask(m.get());
    mask = m.get();
  }

  // A finger pressed at p in one frame and lifted in the next.
  void tapAt(eng::Vec2 p) {
    engine->input().pushTouch({0, eng::TouchPhase::Down, p});
    engine->step();
    engine->input().pushTouch({0, eng::TouchPhase::Up, p});
    engine->step();
  }

  // The panel set up for a frontier level with these bonus words.
  BonusWordPanel* panelWith(const char* bonusList) {
    SharedState::state().level = 0;
    prefs().SetInt("finishnum", 0);
    if (bonusList) LevelData::state().bonusWords = bonusList;
    else LevelData::state().bonusWords.reset();
    parts.panel->init();
    return parts.panel;
  }

  eng::NodePtr screen;
  eng::Node* mask = nullptr;
  BonusParts parts;
};

}  // namespace game::test
