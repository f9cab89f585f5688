/*
 * Boots the game in the headless engine and plays it through simulated input, collecting the CPU
 * time of the frames drawn while a level-complete popup is up. For each level it builds a word
 * list from the level data and the board, turns the words into drags over the wheel keys, and
 * steps the engine so the game can react. The popup phase then times frame after frame and records
 * peak node, particle and tween counts. Preferences must be open before the boot, and the engine
 * must be gone before they are closed and their folder is deleted.
 */
#include "bench/level_complete_run.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/boot.h"
#include "board/puzzle_board.h"
#include "board/key_view.h"
#include "core/level_data.h"
#include "engine/engine.h"
#include "engine/headless/headless_runner.h"
#include "engine/sdl/renderer.h"
#include "engine/tween_manager.h"
#include "platform/data_dir.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "progress/level_complete_popup.h"
#include "core/game_state.h"

namespace bench {

namespace {

// Counts only the time this thread spends running, so waiting, preemption and work on other
// threads stay out. A reading of 2 s and 500 ns gives 2000000.5.
double threadCpuUs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// Swipes `word` across the wheel keys through the input layer (each key once).
bool swipe(eng::HeadlessRunner& run, const std::string& word) {
  // Keys still free for this word: each match is erased, so a word with a double letter needs two
  // keys bearing it. Without the wheel node the list stays empty and the first letter fails.
  std::vector<game::KeyView*> unused;
  if (eng::Node* wheel = run.engine().findNode("keypanl"))
    for (auto& child : wheel->children())
      if (auto* look = child->getBehaviour<game::KeyView>(); look && child->activeSelf() && look->key())
        unused.push_back(look);
  std::vector<eng::Vec2> points;
  // Goes by code point, not byte, so a letter of several UTF-8 bytes is still compared with one
  // key.
  for (char32_t character : plat::text::toU32(word)) {
    const std::string letter = plat::text::toUtf8(character);
    auto match =
        std::find_if(unused.begin(), unused.end(), [&](game::KeyView* look) { return look->key()->letter == letter; });
    // The drag is sent only after every letter has found a key, so a failed word gives the board
    // no input at all.
    if (match == unused.end()) return false;
    points.push_back(eng::HeadlessRunner::centreOf(*(*match)->node()));
    unused.erase(match);
  }
  run.drag(points);
  return true;
}

// The popup's Next button when it is up and can be tapped.
eng::Node* nextButton(eng::Engine& engine) {
  // The scale test leaves out a button that is still growing in. The timing loop uses this to
  // learn when the popup has settled, and the tap after it uses the same test.
  for (const char* name : {"nextbtn", "next"}) {
    eng::Node* button = engine.findNode(name);
    if (button && button->activeInHierarchy() && button->interactableInHierarchy() && button->scale.x > 0.99f)
      return button;
  }
  return nullptr;
}

// Active nodes and live particles under n.
void census(const eng::Node& node, std::size_t& nodes, std::size_t& particles) {
  // An inactive node ends the walk here, so its active children are not counted either.
  if (!node.activeSelf()) return;
  ++nodes;
  if (node.particles) particles += node.particles->particles.size();
  for (const auto& child : node.children()) census(*child, nodes, particles);
}

}  // namespace

FrameRun runLevelCompleteFrames(const FrameRunOptions& options) {
  FrameRun result;
  std::vector<double>& frameUs = result.us;
  std::string dataDir = (std::filesystem::temp_directory_path() / "wg_bench_XXXXXX").string();
  // mkdtemp replaces the six X's in place, so from here on dataDir holds the real folder name.
  if (!mkdtemp(dataDir.data())) return result;
  plat::DataDir::init(dataDir);
  plat::Prefs::shared().open((std::filesystem::path(dataDir) / "prefs.db").string());

  // Declared outside the block because the SDL objects must outlive the engine-side renderer that
  // is built on them.
  SDL_Surface* target = nullptr;
  SDL_Renderer* softwareRenderer = nullptr;
  std::unique_ptr<eng::SdlRenderer> renderer;
  {
    // Comes before the runner and stays until the block ends, so the game state still exists while
    // the engine is torn down.
    game::GameState state;
    auto run = std::make_unique<eng::HeadlessRunner>(options.resources);
    eng::Engine& engine = run->engine();
    app::BootOptions boot;
    boot.resourceRoot = options.resources;
    boot.lang = 0;
    boot.firstScene = "Game2";
    app::bootGame(engine, boot);
    if (options.rendered) {
      IMG_Init(IMG_INIT_PNG);
      // The size the game's window opens at (half the canvas).
      target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
      softwareRenderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
      if (!softwareRenderer) {
        std::fprintf(stderr, "bench: no software renderer: %s\n", SDL_GetError());
        return result;
      }
      renderer = std::make_unique<eng::SdlRenderer>(softwareRenderer, engine.resources(),
                                                    eng::FontLocator(options.fontRoot));
    }
    // Does nothing when no renderer was made, so the same loops serve the drawn and the undrawn
    // run.
    auto frame = [&] {
      if (renderer) renderer->render(engine);
    };
    auto stepDrawn = [&](float seconds) {
      // Measured in engine time, not wall time. The small slack keeps rounding in the summed steps
      // from causing one step too many.
      const double end = engine.timePrecise() + seconds;
      while (engine.timePrecise() < end - 1e-9) {
        engine.step();
        frame();
      }
    };
    stepDrawn(2.f);
    for (int level = 0; level < options.levels; ++level) {
      // Used only until the first swipe; after that the loop asks current() again, because a
      // solved level may take the board away.
      game::PuzzleBoard* board = game::PuzzleBoard::current();
      if (!board) {
        std::fprintf(stderr, "bench: no board on screen before level %d\n", level + 1);
        break;
      }
      // Bonus words first (their coins fly on the popup), then the grid words.
      std::vector<std::string> words;
      // A bonus word that is also a grid word is left out, as it comes with the grid words anyway;
      // at most six are taken.
      if (game::LevelData::state().bonusWords)
        for (auto& word : plat::text::split(*game::LevelData::state().bonusWords, ';'))
          if (!word.empty() && std::find(board->levelWords.begin(), board->levelWords.end(), word) == board->levelWords.end() &&
              words.size() < 6)
            words.push_back(word);
      // Marks where the grid words start: with 2 bonus words, indexes 0 and 1 are bonus. A bonus
      // word that cannot be swiped is passed over silently, a grid word is reported.
      const std::size_t bonus = words.size();
      words.insert(words.end(), board->levelWords.begin(), board->levelWords.end());
      for (std::size_t index = 0; index < words.size(); ++index) {
        const std::string& word = words[index];
        // The level can be solved before the list is used up; further swipes would then land on a
        // finished board.
        if (!game::PuzzleBoard::current() || game::PuzzleBoard::current()->levelSolved) break;
        const auto& found = game::PuzzleBoard::current()->foundWords;
        if (std::find(found.begin(), found.end(), word) != found.end()) continue;
        if (!swipe(*run, word) && index >= bonus)
          std::fprintf(stderr, "bench: word '%s' not on the wheel\n", word.c_str());
        stepDrawn(0.6f);
      }
      // Wait for the popup, then time every frame until its Next button is up.
      const double waitEnd = engine.timePrecise() + 20;
      while (!game::LevelCompletePopup::current() && engine.timePrecise() < waitEnd) {
        engine.step();
        frame();
      }
      // Ends the whole run, but the frames timed in earlier levels stay in the result.
      if (!game::LevelCompletePopup::current()) {
        std::fprintf(stderr, "bench: the level-complete popup did not open (level %d)\n", level + 1);
        break;
      }
      const double popupEnd = engine.timePrecise() + 15;
      // -1 until the button is seen, then a countdown that ends the loop at 0. The frame that
      // finds the button sets 30, so 30 more frames are timed after it.
      int afterNext = -1;
      while (engine.timePrecise() < popupEnd && afterNext != 0) {
        const double cpuBefore = threadCpuUs();
        engine.step();
        frame();
        // The clock is read before the census below, so the counting does not add to the sample.
        frameUs.push_back(threadCpuUs() - cpuBefore);
        std::size_t nodes = 0, particles = 0;
        // The counts run on from the scene tree into the persistent tree, so each maximum is for
        // both together.
        if (engine.sceneRoot()) census(*engine.sceneRoot(), nodes, particles);
        census(*engine.persistentRoot(), nodes, particles);
        result.maxNodes = std::max(result.maxNodes, nodes);
        result.maxParticles = std::max(result.maxParticles, particles);
        result.maxTweens = std::max(result.maxTweens, engine.tweens().count());
        if (afterNext > 0) --afterNext;
        else if (afterNext < 0 && nextButton(engine)) afterNext = 30;  // half a second of the settled popup
      }
      // If the button never became tappable within the 15 seconds, the popup is told to go on
      // directly.
      eng::Node* next = nextButton(engine);
      if (next) run->tap(eng::HeadlessRunner::centreOf(*next));
      else if (auto* popup = game::LevelCompletePopup::current()) popup->next();
      // Gives the next board time to appear before the loop looks for it.
      stepDrawn(2.5f);
    }
    // The renderer was built on the engine's resources, so it goes before the runner that owns the
    // engine.
    renderer.reset();
    run.reset();
  }
  if (softwareRenderer) SDL_DestroyRenderer(softwareRenderer);
  if (target) SDL_FreeSurface(target);
  plat::Prefs::shared().flush();
  plat::Prefs::shared().close();
  std::error_code error;
  // The error_code form reports a failed delete instead of throwing, so the timings are returned
  // either way.
  std::filesystem::remove_all(dataDir, error);
  return result;
}

}  // namespace bench
