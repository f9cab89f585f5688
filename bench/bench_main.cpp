// The benchmark program. `wg_bench table ...` measures everything (start-up of the game and of
// the minimal SDL2 program, frame cost of the level-complete popup, English level data against
// unzip, memory while the bot plays) and prints one table; the other commands are the parts it
// runs in child processes of its own:
//   wg_bench frames [--rendered]   frame CPU times of the level-complete popup
//   wg_bench data                  the game's load of all English level data
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/child_process.h"
#include "bench/level_complete_run.h"
#include "bench/level_data_run.h"
#include "bench/memory_run.h"
#include "bench/stats.h"
#include "build_settings.h"

namespace {

std::string selfPath() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}

std::string tempDir() {
  std::string d = (std::filesystem::temp_directory_path() / "wg_bench_XXXXXX").string();
  return mkdtemp(d.data()) ? d : std::string();
}

// Value of "key=" in a line of "a=1 b=2", or nullopt.
std::optional<double> field(const std::string& line, const std::string& key) {
  std::istringstream in(line);
  std::string tok;
  while (in >> tok)
    if (tok.rfind(key + "=", 0) == 0) return std::atof(tok.c_str() + key.size() + 1);
  return std::nullopt;
}

// Runs the program `runs` times; the wall time from its start to its first line beginning
// with `marker`, and the virtual time the line reports.
struct StartupSample {
  std::vector<double> ms, virtualS;
  int failures = 0;
};

StartupSample startup(const std::vector<std::string>& argv, const std::string& marker, int runs,
                      const std::vector<std::string>& env = {}) {
  StartupSample s;
  for (int i = 0; i < runs; ++i) {
    bench::ChildProcess c(argv, env);
    double at = -1;
    std::string seen;
    c.readLines(
        [&](const std::string& line, double ms) {
          if (line.rfind(marker, 0) != 0) return true;
          at = ms;
          seen = line;
          return false;
        },
        60000);
    c.wait();
    if (at < 0) {
      ++s.failures;
      continue;
    }
    s.ms.push_back(at);
    if (auto v = field(seen, "virtual_s")) s.virtualS.push_back(*v);
  }
  return s;
}

std::string fmt(const char* f, double v) {
  char b[64];
  std::snprintf(b, sizeof b, f, v);
  return b;
}

struct Row {
  std::string what, headless, window, reference, ratio, goal;
};

void printTable(const std::vector<Row>& rows) {
  std::printf("| %-44s | %-22s | %-22s | %-24s | %-14s | %-30s |\n", "Measure", "Headless", "Window (Xvfb, software)",
              "Reference", "Ratio", "Goal");
  std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(24, '-').c_str(),
              std::string(24, '-').c_str(), std::string(26, '-').c_str(), std::string(16, '-').c_str(),
              std::string(32, '-').c_str());
  for (const auto& r : rows)
    std::printf("| %-44s | %-22s | %-22s | %-24s | %-14s | %-30s |\n", r.what.c_str(), r.headless.c_str(),
                r.window.c_str(), r.reference.c_str(), r.ratio.c_str(), r.goal.c_str());
}

std::string met(bool ok) { return ok ? " (met)" : " (missed)"; }

// Frame CPU times from a child `wg_bench frames`.
struct FrameStats {
  double median = 0, p99 = 0;
  int n = 0;
};

std::optional<FrameStats> frames(const std::string& self, const std::string& res, const std::string& fonts,
                                 bool rendered) {
  std::vector<std::string> argv{self, "frames", "--resources", res, "--fonts", fonts};
  if (rendered) argv.push_back("--rendered");
  bench::ChildProcess c(argv);
  std::optional<FrameStats> out;
  c.readLines(
      [&](const std::string& line, double) {
        if (line.rfind("frames ", 0) != 0) return true;
        FrameStats f;
        f.n = static_cast<int>(field(line, "n").value_or(0));
        f.median = field(line, "median_us").value_or(0);
        f.p99 = field(line, "p99_us").value_or(0);
        if (f.n > 0) out = f;
        return false;
      },
      600000);
  c.wait();
  return out;
}

int table(const std::vector<std::string>& args) {
  std::string game, sdlMin, res = wg::build::kSourceResources, fonts = WG_FONT_ROOT;
  int runs = 10;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--game") game = args[++i];
    else if (args[i] == "--sdl-min") sdlMin = args[++i];
    else if (args[i] == "--resources") res = args[++i];
    else if (args[i] == "--fonts") fonts = args[++i];
    else if (args[i] == "--runs") runs = std::max(1, std::atoi(args[++i].c_str()));
  }
  const std::string self = selfPath();
  const bool display = std::getenv("DISPLAY") != nullptr;
  std::vector<Row> rows;

  // --- start-up ---
  std::fprintf(stderr, "bench: start-up (%d runs each)...\n", runs);
  const std::string dh = tempDir(), dw = tempDir();
  std::vector<std::string> headless{game, "--headless", "--exit-when-interactive", "--scene", "Splash", "--data-dir", dh};
  std::vector<std::string> window{game, "--software", "--exit-when-interactive", "--scene", "Splash", "--data-dir", dw};
  startup(headless, "interactive", 1);  // the first run of a data folder makes the store
  StartupSample sh = startup(headless, "interactive", runs);
  StartupSample sw, sm;
  if (display) {
    startup(window, "interactive", 1);
    sw = startup(window, "interactive", runs);
    sm = startup({sdlMin, "--software"}, "presented", runs);
  }
  std::error_code ec;
  std::filesystem::remove_all(dh, ec);
  std::filesystem::remove_all(dw, ec);
  const double mh = bench::median(sh.ms), mw = bench::median(sw.ms), mm = bench::median(sm.ms);
  const double anim = bench::median(sw.virtualS.empty() ? sh.virtualS : sw.virtualS);
  auto ms = [](const StartupSample& s, double m) {
    if (s.ms.empty()) return std::string("n/a");
    return fmt("%.0f ms", m) + (s.failures ? " (" + std::to_string(s.failures) + " failed)" : "");
  };
  rows.push_back({"Start-up to interactive start screen (median)", ms(sh, mh), display ? ms(sw, mw) : "n/a (no DISPLAY)",
                  display ? "minimal SDL2: " + ms(sm, mm) : "n/a",
                  (display && mm > 0 && mw > 0) ? fmt("%.1fx", mw / mm) : "n/a",
                  "<= 1.5x" + ((display && mm > 0 && mw > 0) ? met(mw / mm <= 1.5) : std::string())});
  if (display && mm > 0 && mw > 0)
    rows.push_back({"  of which splash + entrance animations", fmt("%.2f s virtual", anim),
                    fmt("%.0f ms left", mw - anim * 1000), "minimal SDL2: " + ms(sm, mm),
                    fmt("%.1fx", (mw - anim * 1000) / mm), "(animations are timed by design)"});

  // --- frame cost ---
  std::fprintf(stderr, "bench: frame cost of the level-complete popup...\n");
  auto fh = frames(self, res, fonts, false);
  auto fr = frames(self, res, fonts, true);
  auto fcell = [](const std::optional<FrameStats>& f, bool p99) {
    if (!f) return std::string("n/a (script failed)");
    return fmt("%.3f ms", (p99 ? f->p99 : f->median) / 1000.0);
  };
  rows.push_back({"Frame CPU, level-complete popup, median", fcell(fh, false), fcell(fr, false),
                  fh ? std::to_string(fh->n) + " frames" : "", "",
                  "<= 1 ms headless" + (fh ? met(fh->median <= 1000) : std::string())});
  rows.push_back({"Frame CPU, level-complete popup, p99", fcell(fh, true), fcell(fr, true), "(rendered: software, 540x960)", "",
                  "<= 4 ms headless" + (fh ? met(fh->p99 <= 4000) : std::string())});

  // --- level data ---
  std::fprintf(stderr, "bench: English level data...\n");
  std::optional<double> ours;
  std::size_t levels = 0;
  {
    bench::ChildProcess c({self, "data", "--resources", res, "--runs", std::to_string(runs)});
    c.readLines(
        [&](const std::string& line, double) {
          if (line.rfind("data ", 0) != 0) return true;
          ours = field(line, "median_ms");
          levels = static_cast<std::size_t>(field(line, "levels").value_or(0));
          return false;
        },
        300000);
    c.wait();
  }
  // unzip is timed from outside, from the start of the pipeline to its end.
  std::vector<double> unzipMs;
  std::string unzipLines;
  std::vector<std::string> unzipArgv{"/bin/sh", "-c", "for f; do unzip -p -P \"$WG_ARCHIVE_PW\" \"$f\"; done | wc -l", "sh"};
  for (const auto& a : bench::englishArchives(res)) unzipArgv.push_back(a);
  for (int i = 0; i < runs; ++i) {
    const double t0 = bench::nowMs();
    bench::ChildProcess c(unzipArgv, {std::string("WG_ARCHIVE_PW=") + wg::build::kArchivePassword});
    c.readLines(
        [&](const std::string& line, double) {
          unzipLines = line;
          return true;
        },
        60000);
    c.wait();
    unzipMs.push_back(bench::nowMs() - t0);
  }
  const double um = bench::median(unzipMs);
  rows.push_back({"English level data (5 archives), median", ours ? fmt("%.1f ms", *ours) + " (" + std::to_string(levels) + " levels)" : "n/a", "",
                  "unzip -p, wc -l: " + fmt("%.1f ms", um) + " (" + unzipLines + " lines)",
                  ours && um > 0 ? fmt("%.2fx", *ours / um) : "n/a",
                  "faster than unzip" + (ours ? met(*ours < um) : std::string())});

  // --- memory ---
  std::fprintf(stderr, "bench: memory while the bot plays 1000 levels...\n");
  bench::MemoryResult mem = bench::measureBotMemory(game, res);
  if (mem.ok) {
    rows.push_back({"Peak resident memory after 100 levels (bot)", fmt("%.1f MB", mem.peakAt100Kb / 1024.0), "", "", "", ""});
    rows.push_back({"Resident growth, level 100 -> 1000", fmt("%+.1f MB", (mem.rssAt1000Kb - mem.rssAt100Kb) / 1024.0),
                    "", fmt("RSS %.1f", mem.rssAt100Kb / 1024.0) + fmt(" -> %.1f MB", mem.rssAt1000Kb / 1024.0), "",
                    "<= 5 MB" + met(mem.rssAt1000Kb - mem.rssAt100Kb <= 5 * 1024)});
  } else {
    rows.push_back({"Memory while the bot plays", "n/a (" + mem.error + ")", "", "", "", ""});
  }

  printTable(rows);
  return 0;
}

int framesCommand(const std::vector<std::string>& args) {
  bench::FrameRunOptions o;
  o.resources = wg::build::kSourceResources;
  o.fontRoot = WG_FONT_ROOT;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--rendered") o.rendered = true;
    else if (args[i] == "--resources" && i + 1 < args.size()) o.resources = args[++i];
    else if (args[i] == "--fonts" && i + 1 < args.size()) o.fontRoot = args[++i];
    else if (args[i] == "--levels" && i + 1 < args.size()) o.levels = std::max(1, std::atoi(args[++i].c_str()));
  }
  bench::FrameRun run = bench::runLevelCompleteFrames(o);
  const std::vector<double>& us = run.us;
  if (us.empty()) {
    std::printf("frames n=0\n");
    return 1;
  }
  std::printf("frames n=%zu median_us=%.1f p99_us=%.1f max_us=%.1f max_particles=%zu max_tweens=%zu max_nodes=%zu\n",
              us.size(), bench::median(us), bench::percentile(us, 99), bench::percentile(us, 100), run.maxParticles,
              run.maxTweens, run.maxNodes);
  return 0;
}

int dataCommand(const std::vector<std::string>& args) {
  std::string res = wg::build::kSourceResources;
  int runs = 10;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--resources") res = args[++i];
    else if (args[i] == "--runs") runs = std::max(1, std::atoi(args[++i].c_str()));
  }
  bench::LevelDataResult r = bench::loadEnglishLevelData(res, runs);
  std::printf("data median_ms=%.2f levels=%zu runs=%d\n", bench::median(r.ms), r.levels, runs);
  return r.levels > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::fprintf(stderr, "usage: wg_bench table --game PATH --sdl-min PATH [--fonts DIR] [--runs N]\n"
                         "       wg_bench frames [--rendered] [--levels N] | wg_bench data [--runs N]\n");
    return 2;
  }
  const std::string cmd = args.front();
  args.erase(args.begin());
  if (cmd == "table") return table(args);
  if (cmd == "frames") return framesCommand(args);
  if (cmd == "data") return dataCommand(args);
  std::fprintf(stderr, "wg_bench: unknown command %s\n", cmd.c_str());
  return 2;
}
