// Slots through which the game-state core calls subsystems that are built later (sprite
// reload, daily save, quests, gifts, strategies, ad layer, seven-day box, meanings, the
// test-mode trace) and the desktop's external opener. Every default does nothing (or, for the
// opener, spawns the desktop opener with an argument list), so the core runs on its own.
#pragma once
#include "core/game_state.h"
#include <functional>

#include "engine/node.h"
#include <string>
#include <vector>

namespace game {

struct CoreHooks {
  std::function<void()> reloadLanguageSprites;        // language-dependent sprites
  std::function<void()> initDailySave;                // the daily save, before the daily state turns on
  std::function<void()> refreshQuestsForAccount;      // quests linked to the player's account
  std::function<void(int)> setFbFlag;                 // strategy flag after an account restore
  std::function<void()> markOldGiftPlayer;            // the gift panel: an old player was found
  std::function<void()> evaluateSpenderGroup;         // strategy spender group
  std::function<void(int)> setAdPauseType;            // ad layer: 1 = no app-open ad on return
  std::function<void()> sevenDayCheck;                // seven-day box check after the first load
  std::function<void()> initMeanings;                 // the meaning store after the first load
  std::function<void(const std::string&)> gaevent;    // test-mode trace (statistics)
  // Opens a URL (http, https, mailto) through the desktop opener. Returns false when it could
  // not be started. The default (DesktopOpener::open) spawns "xdg-open" with an argument
  // list, never a shell, and reaps it when it ends.
  std::function<bool(const std::string& url)> openUrl;
  // Captures the screen into a file in the data folder (support mail); default: nothing.
  std::function<void(const std::string& fileName)> captureScreenshot;
  // Plays sound effect n through the effects player, which honours the stored "Sound"
  // switch. Default: straight to the engine's audio.
  std::function<void(int n)> playSound;
  // Draws the node tree `root` (canvas coordinates, 1080 x 1920) off screen with the real
  // renderer into a `width` x `height` PNG at `path`, written atomically. False (with a log
  // line) when it cannot; the default (a build without the window back end) cannot.
  std::function<bool(const eng::Node& root, int width, int height, const std::string& path)> savePicture;

  CoreHooks();  // every slot at its default
};

// The hooks in use: a part of the game state, so every boot starts from the defaults
// (resetGameState<CoreHooks>() puts them back in a test).
inline CoreHooks& coreHooks() { return gameState<CoreHooks>(); }

// The test-mode trace: forwards to coreHooks().gaevent.
void gaevent(const std::string& text);

// Every game sound goes through here (coreHooks().playSound, else the engine's audio).
void playSound(int n);

}  // namespace game
