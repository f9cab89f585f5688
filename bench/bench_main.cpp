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
#include "bench/config_server_run.h"
#include "bench/level_complete_run.h"
#include "bench/level_data_run.h"
#include "bench/memory_run.h"
#include "bench/stats.h"
#include "build_settings.h"

namespace {

// Resolves the link Linux keeps to the running executable, so table() can start this same binary
// again whatever the working directory is. Gives an empty string when the link can't be read.
std::string selfPath() {
  std::error_code ec;
  auto target = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : target.string();
}

// mkdtemp replaces the X characters inside pattern itself, so on success pattern holds the name of
// the new directory. Gives an empty string on failure. The caller removes the directory.
std::string tempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "wg_bench_XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

// Value of "key=" in a line of "a=1 b=2", or nullopt.
std::optional<double> field(const std::string& line, const std::string& key) {
  std::istringstream words(line);
  std::string word;
  // The key must start a word and be followed by "=", so "n" finds "n=120" but not "max_nodes=7".
  // Text after the "=" that is not a number reads as 0.
  while (words >> word)
    if (word.rfind(key + "=", 0) == 0) return std::atof(word.c_str() + key.size() + 1);
  return std::nullopt;
}

// Runs the program `runs` times; the wall time from its start to its first line beginning
// with `marker`, and the virtual time the line reports.
struct StartupSample {
  // A run without the marker adds to neither list, and a marker line without virtual_s adds to ms
  // alone, so the two lists can differ in length and must not be paired by index.
  std::vector<double> ms, virtualS;
  int failures = 0;
};

StartupSample startup(const std::vector<std::string>& argv, const std::string& marker, int runs,
                      const std::vector<std::string>& env = {}) {
  StartupSample sample;
  for (int i = 0; i < runs; ++i) {
    bench::ChildProcess child(argv, env);
    // Stays negative until the marker line arrives, which is how a timeout, an early exit or a
    // program that could not start is counted as a failure below.
    double markerMs = -1;
    std::string seen;
    child.readLines(
        [&](const std::string& line, double lineMs) {
          if (line.rfind(marker, 0) != 0) return true;
          markerMs = lineMs;
          seen = line;
          // Returning false ends the reading at the marker; the time was taken when the line
          // arrived, so the child's shutdown is not part of it.
          return false;
        },
        60000);
    // Lets the child finish before the next run starts, so that two runs never compete for the
    // processor.
    child.wait();
    if (markerMs < 0) {
      ++sample.failures;
      continue;
    }
    sample.ms.push_back(markerMs);
    if (auto seconds = field(seen, "virtual_s")) sample.virtualS.push_back(*seconds);
  }
  return sample;
}

// The format must take exactly one double. Results longer than 63 characters are cut off.
std::string formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Rows are filled by position, so the order of these fields must match both the initialisers in
// table() and the columns in printTable().
struct Row {
  std::string what, headless, window, reference, ratio, goal;
};

void printTable(const std::vector<Row>& rows) {
  std::printf("| %-44s | %-22s | %-22s | %-24s | %-14s | %-30s |\n", "Measure", "Headless", "Window (Xvfb, software)",
              "Reference", "Ratio", "Goal");
  // Each dash run is two longer than its column's width, to cover the spaces beside the cell: 44
  // becomes 46.
  std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(24, '-').c_str(),
              std::string(24, '-').c_str(), std::string(26, '-').c_str(), std::string(16, '-').c_str(),
              std::string(32, '-').c_str());
  for (const auto& row : rows)
    std::printf("| %-44s | %-22s | %-22s | %-24s | %-14s | %-30s |\n", row.what.c_str(), row.headless.c_str(),
                row.window.c_str(), row.reference.c_str(), row.ratio.c_str(), row.goal.c_str());
}

std::string goalMark(bool ok) { return ok ? " (met)" : " (missed)"; }

// Frame CPU times from a child `wg_bench frames`.
struct FrameStats {
  // Both times are in microseconds, as the child prints them.
  double median = 0, p99 = 0;
  int n = 0;
};

// Measures in a fresh process by starting this program with the frames command and parsing its one
// result line. Gives nullopt when the line does not come within ten minutes or reports no frames.
std::optional<FrameStats> frames(const std::string& self, const std::string& res, const std::string& fonts,
                                 bool rendered) {
  std::vector<std::string> argv{self, "frames", "--resources", res, "--fonts", fonts};
  if (rendered) argv.push_back("--rendered");
  bench::ChildProcess child(argv);
  std::optional<FrameStats> result;
  child.readLines(
      [&](const std::string& line, double) {
        if (line.rfind("frames ", 0) != 0) return true;
        FrameStats stats;
        stats.n = static_cast<int>(field(line, "n").value_or(0));
        stats.median = field(line, "median_us").value_or(0);
        stats.p99 = field(line, "p99_us").value_or(0);
        // framesCommand() prints n=0 when it measured nothing; leaving result empty keeps a false
        // 0 ms out of the table.
        if (stats.n > 0) result = stats;
        return false;
      },
      600000);
  child.wait();
  return result;
}

int table(const std::vector<std::string>& args) {
  std::string game, sdlMin, res = wg::build::kSourceResources, fonts = WG_FONT_ROOT;
  int runs = 10;
  // Every option here takes a value, so the loop stops one short of the end and args[++i] stays in
  // range. A last argument standing alone is ignored, and so are unknown ones.
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--game") game = args[++i];
    else if (args[i] == "--sdl-min") sdlMin = args[++i];
    else if (args[i] == "--resources") res = args[++i];
    else if (args[i] == "--fonts") fonts = args[++i];
    else if (args[i] == "--runs") runs = std::max(1, std::atoi(args[++i].c_str()));
  }
  const std::string self = selfPath();
  // The window and minimal SDL2 runs need an X display; without one their cells show n/a and the
  // headless rows are still measured.
  const bool display = std::getenv("DISPLAY") != nullptr;
  std::vector<Row> rows;

  // --- start-up ---
  std::fprintf(stderr, "bench: start-up (%d runs each)...\n", runs);
  // Each mode gets its own data folder, so neither starts from a store the other has made.
  const std::string headlessDir = tempDir(), windowDir = tempDir();
  // The game alone, without a configuration server (its own rows follow).
  std::vector<std::string> headless{game,     "--headless", "--exit-when-interactive", "--scene", "Splash",
                                    "--data-dir", headlessDir, "--config-url", "none"};
  std::vector<std::string> window{game,     "--software", "--exit-when-interactive", "--scene", "Splash",
                                  "--data-dir", windowDir, "--config-url", "none"};
  startup(headless, "interactive", 1);  // the first run of a data folder makes the store
  StartupSample headlessRuns = startup(headless, "interactive", runs);
  StartupSample windowRuns, sdlRuns;
  if (display) {
    // Unmeasured, for the same reason as the headless warm-up above.
    startup(window, "interactive", 1);
    windowRuns = startup(window, "interactive", runs);
    sdlRuns = startup({sdlMin, "--software"}, "presented", runs);
  }
  std::error_code error;
  std::filesystem::remove_all(headlessDir, error);
  std::filesystem::remove_all(windowDir, error);
  const double headlessMs = bench::median(headlessRuns.ms), windowMs = bench::median(windowRuns.ms),
               sdlMs = bench::median(sdlRuns.ms);
  // Prefers the virtual time of the window runs, since it is subtracted from their wall time
  // below; the headless value stands in when there is none.
  const double anim = bench::median(windowRuns.virtualS.empty() ? headlessRuns.virtualS : windowRuns.virtualS);
  // Takes the median ready-made and adds the number of failed runs, if there are any. A sample
  // with no successful run shows n/a whatever the median says.
  auto msCell = [](const StartupSample& sample, double median) {
    if (sample.ms.empty()) return std::string("n/a");
    return formatted("%.0f ms", median) +
           (sample.failures ? " (" + std::to_string(sample.failures) + " failed)" : "");
  };
  // The ratio and its goal need both medians above zero, which also guards the division. For
  // example, 900 ms against 600 ms gives 1.5x, which is still met.
  rows.push_back({"Start-up to interactive start screen (median)", msCell(headlessRuns, headlessMs),
                  display ? msCell(windowRuns, windowMs) : "n/a (no DISPLAY)",
                  display ? "minimal SDL2: " + msCell(sdlRuns, sdlMs) : "n/a",
                  (display && sdlMs > 0 && windowMs > 0) ? formatted("%.1fx", windowMs / sdlMs) : "n/a",
                  "<= 1.5x" + ((display && sdlMs > 0 && windowMs > 0) ? goalMark(windowMs / sdlMs <= 1.5) : std::string())});
  // Takes the animation time, in virtual seconds, off the window's wall time in milliseconds: 1500
  // ms with 1.20 s of animation leaves 300 ms, and that remainder is compared with the SDL2
  // program.
  if (display && sdlMs > 0 && windowMs > 0)
    rows.push_back({"  of which splash + entrance animations", formatted("%.2f s virtual", anim),
                    formatted("%.0f ms left", windowMs - anim * 1000), "minimal SDL2: " + msCell(sdlRuns, sdlMs),
                    formatted("%.1fx", (windowMs - anim * 1000) / sdlMs), "(animations are timed by design)"});

  // --- start-up against the configuration server: up (nginx; the first run fetches, the measured
  // ones get 304), refusing connections, never answering (the splash waits the time-out) ---
  std::fprintf(stderr, "bench: start-up with the configuration server up, refusing, silent...\n");
  {
    // The servers live only inside this block, so nginx has been stopped before the frame and data
    // measurements begin.
    bench::BenchConfigServers servers(WG_SOURCE_ROOT);
    auto runWith = [&](const std::string& url, int n) {
      // A new folder for each server case keeps a cache filled from one server out of the runs
      // against another.
      const std::string dir = tempDir();
      std::vector<std::string> argv{game, "--headless", "--exit-when-interactive", "--scene", "Splash", "--data-dir", dir,
                                    "--config-url", url};
      startup(argv, "interactive", 1);   // makes the store (and, with nginx up, the cache)
      StartupSample sample = startup(argv, "interactive", n);
      std::error_code e;
      std::filesystem::remove_all(dir, e);
      return sample;
    };
    // Half the runs of the plain start-up, but at least one: 10 gives 5, and 1 gives 1.
    const int n = std::max(1, runs / 2);
    // Measured first and in the same way as the server cases, because extra() subtracts its median
    // from theirs.
    const StartupSample none = runWith("none", n);
    const double noneMs = bench::median(none.ms);
    auto cell = [&](const StartupSample& sample) {
      if (sample.ms.empty()) return std::string("n/a");
      return formatted("%.0f ms", bench::median(sample.ms)) + formatted(" / %.2f s virtual", bench::median(sample.virtualS));
    };
    auto extra = [&](const StartupSample& sample) {
      return sample.ms.empty() ? std::string("n/a") : formatted("%+.0f ms", bench::median(sample.ms) - noneMs);
    };
    const std::string reference = "no server: " + cell(none);
    if (!servers.nginxUrl().empty()) {
      const StartupSample up = runWith(servers.nginxUrl(), n);
      rows.push_back({"Start-up, config server up (nginx, 304)", cell(up), "", reference, extra(up), "about the same as no server"});
    } else {
      rows.push_back({"Start-up, config server up (nginx, 304)", "n/a (" + servers.nginxError() + ")", "", reference, "", ""});
    }
    const StartupSample refusing = runWith(servers.refusingUrl(), n);
    rows.push_back({"Start-up, config server refusing", cell(refusing), "", reference, extra(refusing), "about the same as no server"});
    const StartupSample silent = runWith(servers.silentUrl(), n);
    // The added wall time must lie near the 4 s time-out on both sides: +4050 ms is met, while
    // +1000 ms is missed because the game did not wait, and +4400 ms because it waited too long.
    const double silentExtra = silent.ms.empty() ? 0 : bench::median(silent.ms) - noneMs;
    rows.push_back({"Start-up, config server never answering", cell(silent), "", reference, extra(silent),
                    "the time-out (4 s) and no more" +
                        (silent.ms.empty() ? std::string() : goalMark(silentExtra >= 3900 && silentExtra <= 4300))});
  }

  // --- frame cost ---
  std::fprintf(stderr, "bench: frame cost of the level-complete popup...\n");
  auto headlessFrames = frames(self, res, fonts, false);
  auto renderedFrames = frames(self, res, fonts, true);
  // Turns microseconds into milliseconds, so 850 shows as 0.850 ms.
  auto frameCell = [](const std::optional<FrameStats>& stats, bool p99) {
    if (!stats) return std::string("n/a (script failed)");
    return formatted("%.3f ms", (p99 ? stats->p99 : stats->median) / 1000.0);
  };
  // The goal is judged on the headless run alone and in microseconds, so 1000 here is the 1 ms of
  // the text. The rendered figure is for information.
  rows.push_back({"Frame CPU, level-complete popup, median", frameCell(headlessFrames, false), frameCell(renderedFrames, false),
                  headlessFrames ? std::to_string(headlessFrames->n) + " frames" : "", "",
                  "<= 1 ms headless" + (headlessFrames ? goalMark(headlessFrames->median <= 1000) : std::string())});
  rows.push_back({"Frame CPU, level-complete popup, p99", frameCell(headlessFrames, true),
                  frameCell(renderedFrames, true), "(rendered: software, 540x960)", "",
                  "<= 4 ms headless" + (headlessFrames ? goalMark(headlessFrames->p99 <= 4000) : std::string())});

  // --- level data ---
  std::fprintf(stderr, "bench: English level data...\n");
  // Stays empty when the child prints no data line, which turns the time, the ratio and the goal
  // mark into n/a or nothing.
  std::optional<double> ours;
  std::size_t levels = 0;
  {
    // The load is timed inside the child and the median comes back in its result line, so process
    // start is not counted, unlike in the unzip figure below.
    bench::ChildProcess child({self, "data", "--resources", res, "--runs", std::to_string(runs)});
    child.readLines(
        [&](const std::string& line, double) {
          if (line.rfind("data ", 0) != 0) return true;
          ours = field(line, "median_ms");
          levels = static_cast<std::size_t>(field(line, "levels").value_or(0));
          return false;
        },
        300000);
    child.wait();
  }
  // unzip is timed from outside, from the start of the pipeline to its end.
  std::vector<double> unzipMs;
  std::string unzipLines;
  // The argument after the script becomes $0, so the archive paths appended next become $1
  // onwards, which is what "for f" walks through. Without that extra "sh" the first archive would
  // be skipped.
  std::vector<std::string> unzipArgv{"/bin/sh", "-c", "for f; do unzip -p -P \"$WG_ARCHIVE_PW\" \"$f\"; done | wc -l", "sh"};
  for (const auto& archive : bench::englishArchives(res)) unzipArgv.push_back(archive);
  for (int i = 0; i < runs; ++i) {
    const double startMs = bench::nowMs();
    bench::ChildProcess child(unzipArgv, {std::string("WG_ARCHIVE_PW=") + wg::build::kArchivePassword});
    child.readLines(
        [&](const std::string& line, double) {
          // The pipeline prints a single count, and each run overwrites the last. Returning true
          // keeps reading until the output ends, so the whole pipeline is timed.
          unzipLines = line;
          return true;
        },
        60000);
    child.wait();
    unzipMs.push_back(bench::nowMs() - startMs);
  }
  const double unzipMedian = bench::median(unzipMs);
  // The ratio is our time over unzip's, so smaller is better: 50 ms against 200 ms gives 0.25x. An
  // equal time does not meet the goal.
  rows.push_back({"English level data (5 archives), median", ours ? formatted("%.1f ms", *ours) + " (" + std::to_string(levels) + " levels)" : "n/a", "",
                  "unzip -p, wc -l: " + formatted("%.1f ms", unzipMedian) + " (" + unzipLines + " lines)",
                  ours && unzipMedian > 0 ? formatted("%.2fx", *ours / unzipMedian) : "n/a",
                  "faster than unzip" + (ours ? goalMark(*ours < unzipMedian) : std::string())});

  // --- memory ---
  std::fprintf(stderr, "bench: memory while the bot plays 1000 levels...\n");
  bench::MemoryResult mem = bench::measureBotMemory(game, res);
  if (mem.ok) {
    rows.push_back({"Peak resident memory after 100 levels (bot)", formatted("%.1f MB", mem.peakAt100Kb / 1024.0), "", "", "", ""});
    // The figures are in kB, hence the division for display and 5 * 1024 for the limit. Growth of
    // exactly 5120 kB is still met, and memory that shrank shows a minus sign and is met too.
    rows.push_back({"Resident growth, level 100 -> 1000", formatted("%+.1f MB", (mem.rssAt1000Kb - mem.rssAt100Kb) / 1024.0),
                    "", formatted("RSS %.1f", mem.rssAt100Kb / 1024.0) + formatted(" -> %.1f MB", mem.rssAt1000Kb / 1024.0), "",
                    "<= 5 MB" + goalMark(mem.rssAt1000Kb - mem.rssAt100Kb <= 5 * 1024)});
  } else {
    rows.push_back({"Memory while the bot plays", "n/a (" + mem.error + ")", "", "", "", ""});
  }

  printTable(rows);
  // Missed goals and n/a cells do not change the exit status; they are seen only in the printed
  // table.
  return 0;
}

// Runs the popup measurement in this process and prints the line that frames() parses.
int framesCommand(const std::vector<std::string>& args) {
  bench::FrameRunOptions options;
  options.resources = wg::build::kSourceResources;
  options.fontRoot = WG_FONT_ROOT;
  // Goes to the last argument, unlike the loop in table(), because --rendered stands alone; the
  // options with a value check for one themselves.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--rendered") options.rendered = true;
    else if (args[i] == "--resources" && i + 1 < args.size()) options.resources = args[++i];
    else if (args[i] == "--fonts" && i + 1 < args.size()) options.fontRoot = args[++i];
    else if (args[i] == "--levels" && i + 1 < args.size()) options.levels = std::max(1, std::atoi(args[++i].c_str()));
  }
  bench::FrameRun run = bench::runLevelCompleteFrames(options);
  const std::vector<double>& frameUs = run.us;
  if (frameUs.empty()) {
    std::printf("frames n=0\n");
    return 1;
  }
  // frames() looks up n, median_us and p99_us by name after the leading "frames ", so those words
  // must change in both places together. The 100th percentile serves as the maximum.
  std::printf("frames n=%zu median_us=%.1f p99_us=%.1f max_us=%.1f max_particles=%zu max_tweens=%zu max_nodes=%zu\n",
              frameUs.size(), bench::median(frameUs), bench::percentile(frameUs, 99), bench::percentile(frameUs, 100), run.maxParticles,
              run.maxTweens, run.maxNodes);
  return 0;
}

// The child side of the level data row: table() reads median_ms and levels from the line printed
// here.
int dataCommand(const std::vector<std::string>& args) {
  std::string res = wg::build::kSourceResources;
  int runs = 10;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--resources") res = args[++i];
    else if (args[i] == "--runs") runs = std::max(1, std::atoi(args[++i].c_str()));
  }
  bench::LevelDataResult result = bench::loadEnglishLevelData(res, runs);
  std::printf("data median_ms=%.2f levels=%zu runs=%d\n", bench::median(result.ms), result.levels, runs);
  // Loading no levels counts as a failure, though the line is printed either way.
  return result.levels > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::fprintf(stderr, "usage: wg_bench table --game PATH --sdl-min PATH [--fonts DIR] [--runs N]\n"
                         "       wg_bench frames [--rendered] [--levels N] | wg_bench data [--runs N]\n");
    // Status 2 marks wrong usage, as against 1 for a command that measured nothing.
    return 2;
  }
  const std::string cmd = args.front();
  // Leaves only the options, which is what the command functions expect.
  args.erase(args.begin());
  if (cmd == "table") return table(args);
  if (cmd == "frames") return framesCommand(args);
  if (cmd == "data") return dataCommand(args);
  std::fprintf(stderr, "wg_bench: unknown command %s\n", cmd.c_str());
  return 2;
}
