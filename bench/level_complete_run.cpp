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

double threadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Swipes `word` across the wheel keys through the input layer (each key once).
bool swipe(eng::HeadlessRunner& run, const std::string& word) {
  std::vector<game::KeyView*> left;
  if (eng::Node* wheel = run.engine().findNode("keypanl"))
    for (auto& c : wheel->children())
      if (auto* k = c->getBehaviour<game::KeyView>(); k && c->activeSelf() && k->key()) left.push_back(k);
  std::vector<eng::Vec2> points;
  for (char32_t c : plat::text::toU32(word)) {
    const std::string letter = plat::text::toUtf8(c);
    auto it = std::find_if(left.begin(), left.end(), [&](game::KeyView* k) { return k->key()->letter == letter; });
    if (it == left.end()) return false;
    points.push_back(eng::HeadlessRunner::centreOf(*(*it)->node()));
    left.erase(it);
  }
  run.drag(points);
  return true;
}

// The popup's Next button when it is up and can be tapped.
eng::Node* nextButton(eng::Engine& e) {
  for (const char* name : {"nextbtn", "next"}) {
    eng::Node* n = e.findNode(name);
    if (n && n->activeInHierarchy() && n->interactableInHierarchy() && n->scale.x > 0.99f) return n;
  }
  return nullptr;
}

// Active nodes and live particles under n.
void census(const eng::Node& n, std::size_t& nodes, std::size_t& particles) {
  if (!n.activeSelf()) return;
  ++nodes;
  if (n.particles) particles += n.particles->particles.size();
  for (const auto& c : n.children()) census(*c, nodes, particles);
}

}  // namespace

FrameRun runLevelCompleteFrames(const FrameRunOptions& o) {
  FrameRun result;
  std::vector<double>& us = result.us;
  std::string dir = (std::filesystem::temp_directory_path() / "wg_bench_XXXXXX").string();
  if (!mkdtemp(dir.data())) return result;
  plat::DataDir::init(dir);
  plat::Prefs::shared().open((std::filesystem::path(dir) / "prefs.db").string());

  SDL_Surface* target = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<eng::SdlRenderer> renderer;
  {
    game::GameState state;
    auto run = std::make_unique<eng::HeadlessRunner>(o.resources);
    eng::Engine& e = run->engine();
    app::BootOptions b;
    b.resourceRoot = o.resources;
    b.lang = 0;
    b.firstScene = "Game2";
    app::bootGame(e, b);
    if (o.rendered) {
      IMG_Init(IMG_INIT_PNG);
      // The size the game's window opens at (half the canvas).
      target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
      sdl = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
      if (!sdl) {
        std::fprintf(stderr, "bench: no software renderer: %s\n", SDL_GetError());
        return result;
      }
      renderer = std::make_unique<eng::SdlRenderer>(sdl, e.resources(), eng::FontLocator(o.fontRoot));
    }
    auto frame = [&] {
      if (renderer) renderer->render(e);
    };
    auto stepDrawn = [&](float seconds) {
      const double end = e.timePrecise() + seconds;
      while (e.timePrecise() < end - 1e-9) {
        e.step();
        frame();
      }
    };
    stepDrawn(2.f);
    for (int level = 0; level < o.levels; ++level) {
      game::PuzzleBoard* board = game::PuzzleBoard::current();
      if (!board) {
        std::fprintf(stderr, "bench: no board on screen before level %d\n", level + 1);
        break;
      }
      // Bonus words first (their coins fly on the popup), then the grid words.
      std::vector<std::string> words;
      if (game::LevelData::moreW)
        for (auto& w : plat::text::split(*game::LevelData::moreW, ';'))
          if (!w.empty() && std::find(board->levelWords.begin(), board->levelWords.end(), w) == board->levelWords.end() &&
              words.size() < 6)
            words.push_back(w);
      const std::size_t bonus = words.size();
      words.insert(words.end(), board->levelWords.begin(), board->levelWords.end());
      for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (!game::PuzzleBoard::current() || game::PuzzleBoard::current()->levelSolved) break;
        const auto& found = game::PuzzleBoard::current()->foundWords;
        if (std::find(found.begin(), found.end(), w) != found.end()) continue;
        if (!swipe(*run, w) && i >= bonus) std::fprintf(stderr, "bench: word '%s' not on the wheel\n", w.c_str());
        stepDrawn(0.6f);
      }
      // Wait for the popup, then time every frame until its Next button is up.
      const double waitEnd = e.timePrecise() + 20;
      while (!game::LevelCompletePopup::Instance() && e.timePrecise() < waitEnd) {
        e.step();
        frame();
      }
      if (!game::LevelCompletePopup::Instance()) {
        std::fprintf(stderr, "bench: the level-complete popup did not open (level %d)\n", level + 1);
        break;
      }
      const double popupEnd = e.timePrecise() + 15;
      int afterNext = -1;
      while (e.timePrecise() < popupEnd && afterNext != 0) {
        const double t0 = threadCpuUs();
        e.step();
        frame();
        us.push_back(threadCpuUs() - t0);
        std::size_t nodes = 0, particles = 0;
        if (e.sceneRoot()) census(*e.sceneRoot(), nodes, particles);
        census(*e.persistentRoot(), nodes, particles);
        result.maxNodes = std::max(result.maxNodes, nodes);
        result.maxParticles = std::max(result.maxParticles, particles);
        result.maxTweens = std::max(result.maxTweens, e.tweens().count());
        if (afterNext > 0) --afterNext;
        else if (afterNext < 0 && nextButton(e)) afterNext = 30;  // half a second of the settled popup
      }
      eng::Node* next = nextButton(e);
      if (next) run->tap(eng::HeadlessRunner::centreOf(*next));
      else if (auto* p = game::LevelCompletePopup::Instance()) p->next();
      stepDrawn(2.5f);
    }
    renderer.reset();
    run.reset();
  }
  if (sdl) SDL_DestroyRenderer(sdl);
  if (target) SDL_FreeSurface(target);
  plat::Prefs::shared().flush();
  plat::Prefs::shared().close();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return result;
}

}  // namespace bench
