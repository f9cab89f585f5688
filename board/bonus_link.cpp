/*
 * Fills the board's hook slots with functions that pass bonus words, praise, messages and hint
 * attention on to the matching screen part. Screen parts are looked up through current() on each
 * call, so the hooks need no relinking when a board screen is built anew. placeBonusParts()
 * creates those parts on a canvas and wires the optional nodes to them.
 */
#include "board/bonus_link.h"

#include "assets/sound_player.h"
#include "board/board_hooks.h"
#include "board/bonus_word_panel.h"
#include "board/bonus_word_entry.h"
#include "board/praise_display.h"
#include "board/hint_attention.h"
#include "board/hint_breathe_look.h"
#include "board/message_strip.h"
#include "board/spelled_word_view.h"
#include "core/shared_state.h"
#include "engine/log.h"
#include "engine/random.h"

namespace game {

void linkBonusToBoard() {
  auto& h = boardHooks();
  h.bonusWords = [] {
    BonusWordPanel* p = BonusWordPanel::current();
    return p ? BonusWordLists{p->bonusWords, p->foundBonusWords} : BonusWordLists{};
  };
  h.recordBonusWord = [](const std::string& word) {
    if (BonusWordPanel::current()) BonusWordPanel::current()->recordWord(word);
  };
  h.bonusPanelInit = [] {
    if (BonusWordPanel::current()) {
      BonusWordPanel::current()->init();
    } else {
      // Both counters live in game state, not in the panel, so without a panel they are zeroed
      // here; otherwise the last level's counts would carry over into this one.
      BonusWordPanel::state().wordsFound = 0;
      BonusWordEntry::state().listed = 0;
    }
  };
  h.bonusPanelClear = [] {
    if (BonusWordPanel::current()) BonusWordPanel::current()->clear();
  };
  h.praiseWord = [](int) {
    if (PraiseDisplay::current()) {
      PraiseDisplay::current()->praiseWord();
      return;
    }
    // No display on screen: the combo still counts and is heard.
    const PraiseDisplay::Praise p = PraiseDisplay::nextPraise(SharedState::state().language, eng::Random::shared());
    // A negative sound number means there is nothing to play.
    if (p.sound >= 0) SoundPlayer::playEffect(p.sound);
  };
  h.praiseBonus = [] {
    if (PraiseDisplay::current()) PraiseDisplay::current()->praiseBonusWord();
  };
  h.showMessage = [](const std::string& key) {
    // The key is checked before the strip is looked up, so an unknown message is logged even when
    // no strip is on screen.
    const int type = MessageStrip::typeOf(key);
    if (type < 0) {
      eng::log::warn("board", "message strip: unknown message '" + key + "'");
      return;
    }
    if (MessageStrip::current()) MessageStrip::current()->setText(type);
  };
  h.showNotice = [](const std::string& text) {
    if (MessageStrip::current()) MessageStrip::current()->showNotice(text);
  };
  h.endCombo = [] {
    SharedState::state().comboRunning = false;
    SharedState::state().combo = 0;
  };
  // Wrong attempts are counted in two places, the hint attention state and the board hooks.
  // Whatever raises or clears one must do the same to the other, as the three hooks from here on
  // do.
  h.wrongAttempt = [] {
    HintAttention::state().wrongAttempts += 1;
    boardHooks().wrongAttempts += 1;
  };
  h.goodAttempt = [] {
    HintAttention::state().wrongAttempts = 0;
    boardHooks().wrongAttempts = 0;
  };
  h.resetHintIdle = [] {
    HintAttention::resetCounters();
    boardHooks().wrongAttempts = 0;
  };
}

BonusParts placeBonusParts(eng::Node& canvas, eng::Node* display, eng::Node* hintButton) {
  BonusParts parts;
  parts.panel = BonusWordPanel::build(canvas);
  parts.praise = PraiseDisplay::build(canvas);
  parts.strip = MessageStrip::build(canvas);
  // The panel is built first because its button is the target for the display's bonus letters.
  if (display && parts.panel)
    if (auto* look = display->getBehaviour<SpelledWordView>()) look->bonusTarget = parts.panel->bonusButton;
  if (hintButton) parts.hintShake = HintBreatheLook::attach(*hintButton);
  return parts;
}

}  // namespace game
