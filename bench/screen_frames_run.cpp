/*
 * Boots the whole game headless on a throwaway data folder, drives it by swipes and taps, and
 * records the thread CPU time each frame spends updating and drawing. runScreenFrames pins the
 * date, then one TimedGame serves the chosen screen: levelComplete plays levels through,
 * openAndTime taps one button and times what follows. Both call boot first, since the engine
 * exists only after it. Timings and errors go straight into the caller's ScreenRun, and an error
 * empties frameUs at the end.
 */
#include "bench/screen_frames_run.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/boot.h"
#include "board/key_view.h"
#include "board/puzzle_board.h"
#include "core/game_state.h"
#include "core/level_data.h"
#include "core/stored_keys.h"
#include "engine/date.h"
#include "engine/engine.h"
#include "engine/headless/headless_runner.h"
#include "engine/sdl/renderer.h"
#include "platform/data_dir.h"
#include "platform/prefs.h"
#include "platform/store_service.h"
#include "platform/text.h"
#include "progress/level_complete_popup.h"
#include "ui/popup.h"

namespace bench {

namespace {

// Counts only the calling thread's CPU time, so sleeping and work on other threads are left out. A
// reading of 2 s and 500000 ns gives 2000500.
double threadCpuUs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// Swipes `word` across the wheel keys through the input layer (each key once).
bool swipe(eng::HeadlessRunner& run, const std::string& word) {
  // Each active key can be used once, so a word with a double letter needs two keys showing it.
  // Without a wheel the list stays empty and a non-empty word fails.
  std::vector<game::KeyView*> unused;
  if (eng::Node* wheel = run.engine().findNode("keypanl"))
    for (auto& child : wheel->children())
      if (auto* look = child->getBehaviour<game::KeyView>(); look && child->activeSelf() && look->key())
        unused.push_back(look);
  std::vector<eng::Vec2> points;
  for (char32_t character : plat::text::toU32(word)) {
    const std::string letter = plat::text::toUtf8(character);
    auto match =
        std::find_if(unused.begin(), unused.end(), [&](game::KeyView* look) { return look->key()->letter == letter; });
    // Gives up before the drag, so a word that cannot be spelled sends no input at all.
    if (match == unused.end()) return false;
    points.push_back(eng::HeadlessRunner::centreOf(*(*match)->node()));
    // Erasing invalidates `match`, so the key's centre is taken first.
    unused.erase(match);
  }
  run.drag(points);
  return true;
}

// The popup's Next button when it is up and can be tapped.
eng::Node* nextButton(eng::Engine& engine) {
  for (const char* name : {"nextbtn", "next"}) {
    eng::Node* button = engine.findNode(name);
    // The scale test turns down a button that is still growing to full size.
    if (button && button->activeInHierarchy() && button->interactableInHierarchy() && button->scale.x > 0.99f)
      return button;
  }
  return nullptr;
}

// True means only that the tap was sent; openAndTime checks separately that the screen opened.
bool tapNode(eng::HeadlessRunner& run, const std::string& name) {
  eng::Node* node = run.engine().findNode(name);
  if (!node || !node->activeInHierarchy()) return false;
  run.tap(eng::HeadlessRunner::centreOf(*node));
  return true;
}

// The store of a player who has seen every guide and today's gifts, at `level` English levels
// (0: a fresh player).
void prepareStore(plat::Prefs& p, int level) {
  // At 0 neither key is written. Index 0 is the same language as `boot.lang = 0`.
  if (level > 0) {
    p.SetInt(game::keys::kFinishedLevels[0], level);
    p.SetInt(game::keys::kCurrentLevel[0], level);
  }
  p.SetInt("huaciyd", 1);
  p.SetInt("hintyd", 1);
  p.SetInt("mulhintLV", -1);
  p.SetInt("buykeyyd4_6", -1);
  p.SetInt("havedicyd", 1);
  p.SetInt(game::keys::kTotalCoins, 200);
  // Later than the pinned day of 24 December 2026.
  p.SetString(game::keys::kGiftDay, "01/01/2030");
  p.SetInt(game::keys::kOfferRunsToday, 5);
  p.SetString(game::keys::kSevenDayShown, eng::date::toShortDate(eng::date::today()));
  p.SetString(game::keys::kSevenDayPaid, eng::date::toShortDate(eng::date::today()) + "|30|0");
  p.SetString(game::keys::kDailyDate, "12/20/2026");
  p.SetInt(game::keys::kDailyHelpShown, 1);
}

// One booted game with an optional off-screen software renderer, and a clock for its frames.
class TimedGame {
 public:
  TimedGame(const ScreenRunOptions& options, ScreenRun& result) : options_(options), result_(result) {}

  // The data folder and preferences must be ready and filled before bootGame, so that the game
  // starts from the prepared store. On false the reason is already in the result.
  bool boot(int level, const std::string& scene) {
    dir_ = (std::filesystem::temp_directory_path() / "wg_bench_XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here `dir_` is the real folder, which the
    // destructor removes.
    if (!mkdtemp(dir_.data())) return fail("no temporary folder");
    plat::DataDir::init(dir_);
    plat::Prefs::shared().open((std::filesystem::path(dir_) / "prefs.db").string());
    prepareStore(plat::Prefs::shared(), level);
    state_ = std::make_unique<game::GameState>();
    run_ = std::make_unique<eng::HeadlessRunner>(options_.resources);
    app::BootOptions boot;
    boot.resourceRoot = options_.resources;
    boot.lang = 0;
    boot.firstScene = scene;
    boot.store = plat::StoreSettings{};  // the stand-in app store, as the game program has it
    app::bootGame(run_->engine(), boot);
    if (options_.rendered) {
      IMG_Init(IMG_INIT_PNG);
      target_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
      // SDL reads this hint when a texture is created, so it has to be set before the renderer
      // loads pictures.
      SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // as the game's pictures are drawn
      // A failed surface also leaves `software_` null, so the one check below covers both.
      software_ = target_ ? SDL_CreateSoftwareRenderer(target_) : nullptr;
      if (!software_) return fail(std::string("no software renderer: ") + SDL_GetError());
      renderer_ = std::make_unique<eng::SdlRenderer>(software_, run_->engine().resources(), eng::FontLocator(options_.fontRoot));
    }
    return true;
  }

  // Users go before what they use: the drawing wrapper before the engine and SDL renderer, that
  // renderer before its surface, and the preferences are closed before their folder is deleted.
  ~TimedGame() {
    renderer_.reset();
    run_.reset();
    state_.reset();
    if (software_) SDL_DestroyRenderer(software_);
    if (target_) SDL_FreeSurface(target_);
    if (dir_.empty()) return;
    plat::Prefs::shared().flush();
    plat::Prefs::shared().close();
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
  }

  eng::HeadlessRunner& run() { return *run_; }
  eng::Engine& engine() { return run_->engine(); }

  // One frame; its update and draw are timed when `timed`.
  void frame(bool timed) {
    // Readings of 100, 400 and 900 give update 300, draw 500 and frame 800. Without a renderer the
    // draw part is close to zero.
    const double start = threadCpuUs();
    engine().step();
    const double updated = threadCpuUs();
    if (renderer_) {
      renderer_->render(engine());
      SDL_RenderFlush(software_);  // the queued draw calls run now, inside the span
    }
    const double drawn = threadCpuUs();
    // Untimed frames do the same work and only skip the recording, so the three vectors grow
    // together and one index means one frame.
    if (!timed) return;
    result_.updateUs.push_back(updated - start);
    result_.drawUs.push_back(drawn - updated);
    result_.frameUs.push_back(drawn - start);
  }
  // Untimed frames over `seconds` of game time, drawn as the timed ones are.
  void pass(float seconds) {
    // The limit is game time, not wall time. The small tolerance below avoids an extra frame when
    // rounding leaves the clock just short of the end.
    const double end = engine().timePrecise() + seconds;
    while (engine().timePrecise() < end - 1e-9) frame(false);
  }
  void timeFor(float seconds) {
    const double end = engine().timePrecise() + seconds;
    while (engine().timePrecise() < end - 1e-9) frame(true);
  }
  // The condition is tested before each frame, so one that already holds costs none, and once more
  // at the end, so the last frame counts.
  bool runUntil(const std::function<bool()>& pred, float seconds) {
    const double end = engine().timePrecise() + seconds;
    while (!pred() && engine().timePrecise() < end) frame(false);
    return pred();
  }
  bool fail(const std::string& why) {
    result_.error = why;
    return false;
  }

 private:
  // Both references must outlive this object.
  const ScreenRunOptions& options_;
  ScreenRun& result_;
  std::string dir_;
  std::unique_ptr<game::GameState> state_;
  std::unique_ptr<eng::HeadlessRunner> run_;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* software_ = nullptr;
  std::unique_ptr<eng::SdlRenderer> renderer_;
};

// A few English levels solved by swiping; every frame of each popup timed from its opening
// until its Next button is up and half a second more, then Next tapped.
void levelComplete(TimedGame& game, int levels) {
  if (!game.boot(0, "Game2")) return;
  game.pass(2.f);
  eng::Engine& engine = game.engine();
  for (int level = 0; level < levels; ++level) {
    // Looked up again for each level rather than kept across the change of level.
    game::PuzzleBoard* board = game::PuzzleBoard::current();
    if (!board) {
      game.fail("no board on screen before level " + std::to_string(level + 1));
      return;
    }
    // Bonus words first (their coins fly on the popup), then the grid words.
    std::vector<std::string> words;
    // Takes at most six words that are not on the grid, skipping empty pieces.
    if (game::LevelData::state().bonusWords)
      for (auto& word : plat::text::split(*game::LevelData::state().bonusWords, ';'))
        if (!word.empty() && std::find(board->levelWords.begin(), board->levelWords.end(), word) == board->levelWords.end() &&
            words.size() < 6)
          words.push_back(word);
    // Indexes below this are bonus words: with 6 bonus and 5 grid words, 6 to 10 are the grid's.
    const std::size_t bonus = words.size();
    words.insert(words.end(), board->levelWords.begin(), board->levelWords.end());
    for (std::size_t index = 0; index < words.size(); ++index) {
      const std::string& word = words[index];
      // Each swipe can solve the level, so the current board is asked again before every word;
      // `words` holds copies and does not depend on it.
      if (!game::PuzzleBoard::current() || game::PuzzleBoard::current()->levelSolved) break;
      const auto& found = game::PuzzleBoard::current()->foundWords;
      if (std::find(found.begin(), found.end(), word) != found.end()) continue;
      // A bonus word that cannot be swiped is passed over silently; a grid word is reported, and
      // the run goes on.
      if (!swipe(game.run(), word) && index >= bonus) std::fprintf(stderr, "bench: word '%s' not on the wheel\n", word.c_str());
      game.pass(0.6f);
    }
    if (!game.runUntil([] { return game::LevelCompletePopup::current() != nullptr; }, 20)) {
      game.fail("the level-complete popup did not open (level " + std::to_string(level + 1) + ")");
      return;
    }
    const double popupEnd = engine.timePrecise() + 15;
    // -1 until the button is seen, then 30, counted down once per frame: 30 more frames are timed
    // and 0 ends the loop. If no button appears, the 15 s of game time end it.
    int afterNext = -1;
    while (engine.timePrecise() < popupEnd && afterNext != 0) {
      game.frame(true);
      if (afterNext > 0) --afterNext;
      else if (afterNext < 0 && nextButton(engine)) afterNext = 30;
    }
    // With no button to tap, the popup is told to move on directly, so the next level can still
    // come.
    if (eng::Node* next = nextButton(engine)) game.run().tap(eng::HeadlessRunner::centreOf(*next));
    else if (auto* popup = game::LevelCompletePopup::current()) popup->next();
    game.pass(2.5f);
  }
}

// Boots on `scene` at `level` levels, taps `button` and times the frames after it.
void openAndTime(TimedGame& game, int level, const std::string& scene, const std::string& button,
                 const std::function<bool()>& opened, float seconds) {
  if (!game.boot(level, scene)) return;
  game.pass(3.f);
  if (!tapNode(game.run(), button)) {
    game.fail("no '" + button + "' to tap on " + scene);
    return;
  }
  // Timing starts right after the tap, so the frames that build and open the screen are included.
  game.timeFor(seconds);
  if (!opened()) game.fail("the tap on '" + button + "' did not open the screen");
}

}  // namespace

// screenFromName compares against these same strings, so a changed name changes what it accepts.
const char* screenName(Screen screen) {
  switch (screen) {
    case Screen::LevelComplete: return "level-complete";
    case Screen::DailyCalendar: return "daily";
    case Screen::Shop: return "shop";
    case Screen::QuestPanel: return "quests";
  }
  return "?";
}

// The match is exact and case-sensitive; `screen` is left untouched on false. A new Screen value
// must be added to this list too, or its name is not recognised.
bool screenFromName(const std::string& name, Screen& screen) {
  for (Screen each : {Screen::LevelComplete, Screen::DailyCalendar, Screen::Shop, Screen::QuestPanel})
    if (name == screenName(each)) {
      screen = each;
      return true;
    }
  return false;
}

ScreenRun runScreenFrames(const ScreenRunOptions& options) {
  ScreenRun result;
  // A fixed day, so the daily calendar and the day's gifts are the same in every run.
  eng::date::setStartDay({2026, 12, 24, 0, 0, 0});
  {
    // The inner block destroys the game while the day is still pinned and `result`, which it
    // refers to, is still alive.
    TimedGame game(options, result);
    // Builds a check to run later; it keeps only the pointer, which is fine for the string
    // literals passed below.
    auto popupNamed = [](const char* name) { return [name] { return game::Popup::popupNamed(name) != nullptr; }; };
    switch (options.screen) {
      case Screen::LevelComplete:
        levelComplete(game, options.levels);
        break;
      case Screen::DailyCalendar:
        openAndTime(game, 32, "Start2", "dailyBtn",
                    [&game] { return game.engine().scenes().currentName() == "DailySence"; }, options.seconds);
        break;
      case Screen::Shop:
        openAndTime(game, 3, "Game2", "shop", popupNamed("Shangc"), options.seconds);
        break;
      case Screen::QuestPanel:
        openAndTime(game, 29, "Game2", "Taskbtn", popupNamed("TaskPanl"), options.seconds);
        break;
    }
  }
  eng::date::clearStartDay();
  // Frames timed before a failure are dropped, so a partial run cannot pass for a measurement.
  if (!result.error.empty()) result.frameUs.clear();
  return result;
}

}  // namespace bench
