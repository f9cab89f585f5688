#include "board/bonus_link.h"

#include "assets/play_sound.h"
#include "board/board_hooks.h"
#include "board/epanl.h"
#include "board/etextps.h"
#include "board/guli.h"
#include "board/hintshake_p.h"
#include "board/theme_hintshake.h"
#include "board/tishi.h"
#include "board/word_display.h"
#include "core/share_class.h"
#include "engine/log.h"
#include "engine/random.h"

namespace game {

void linkBonusToBoard() {
  auto& h = boardHooks();
  h.bonusContainType = [](const std::string& word) { return Epanl::single ? Epanl::single->containtype(word) : 0; };
  h.bonusPanelInit = [] {
    if (Epanl::single) {
      Epanl::single->init();
    } else {
      Epanl::Ewnum = 0;
      Etextps::total = 0;
    }
  };
  h.bonusPanelClear = [] {
    if (Epanl::single) Epanl::single->clear();
  };
  h.praiseWord = [](int) {
    if (guli::single) {
      guli::single->guliAction();
      return;
    }
    // No display on screen: the combo still counts and is heard.
    const guli::Praise p = guli::nextPraise(ShareClass::languenow, eng::Random::shared());
    if (p.sound >= 0) PlaySound::playsound(p.sound);
  };
  h.praiseBonus = [] {
    if (guli::single) guli::single->bonusguli();
  };
  h.showMessage = [](const std::string& key) {
    const int type = tishi::typeOf(key);
    if (type < 0) {
      eng::log::warn("message strip: unknown message '" + key + "'");
      return;
    }
    if (tishi::single) tishi::single->setText(type);
  };
  h.endCombo = [] {
    ShareClass::isComboing = false;
    ShareClass::PlayCombo = 0;
  };
  h.wrongAttempt = [] {
    HintshakeP::cuowunum += 1;
    boardHooks().wrongAttempts += 1;
  };
  h.goodAttempt = [] {
    HintshakeP::cuowunum = 0;
    boardHooks().wrongAttempts = 0;
  };
  h.resetHintIdle = [] {
    HintshakeP::clear();
    boardHooks().wrongAttempts = 0;
  };
}

BonusParts placeBonusParts(eng::Node& canvas, eng::Node* display, eng::Node* hintButton) {
  BonusParts parts;
  parts.panel = Epanl::build(canvas);
  parts.praise = guli::build(canvas);
  parts.strip = tishi::build(canvas);
  if (display && parts.panel)
    if (auto* look = display->getBehaviour<xtthems>()) look->Ewposition = parts.panel->ebtn;
  if (hintButton) parts.hintShake = theme_hintshake::attach(*hintButton);
  return parts;
}

}  // namespace game
