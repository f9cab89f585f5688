// The benchmark program. `wg_bench table ...` measures everything (start-up of the game to its
// first drawn frame and to an interactive start screen beside the minimal SDL2 program, with
// and without a configuration server; frame cost of the busiest screens, the game's update
// apart from the draw; English level data against unzip; memory while the bots play) and
// prints one table; the other commands are the parts it runs in child processes of its own:
//   wg_bench frames --screen NAME [--rendered] [--size WxH]   frame CPU times of one screen
//   wg_bench data                                              the game's load of all English level data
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
#include "bench/level_data_run.h"
#include "bench/memory_run.h"
#include "bench/screen_frames_run.h"
#include "bench/stats.h"
#include "build_settings.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "platform/prefs.h"

namespace {

// The path behind the running program's link, so the child processes run this same binary whatever
// the working directory. Empty when the link cannot be read.
std::string selfPath() {
  std::error_code ec;
  auto target = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : target.string();
}

std::string tempDir() {
  // mkdtemp replaces the six X characters inside the string itself, so on success the pattern
  // holds the name of the new folder.
  std::string pattern = (std::filesystem::temp_directory_path() / "wg_bench_XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

// A data folder for start-up runs: a returning player's, whose welcome gift was collected, who
// has seen the weekend quest's introduction, has started the game several times today and
// has been past the level offers of the first fifty starts (a fresh folder opens the gift over
// the start screen, a weekend the introduction, the day's second start and some of the first
// fifty an offer; Play cannot be tapped under any of them).
std::string startupDir() {
  const std::string dir = tempDir();
  if (dir.empty()) return dir;
  plat::Prefs& store = plat::Prefs::shared();
  // Opened, written and closed in this process before any child starts; flush and close come first
  // so that the game finds the values in the file.
  store.open((std::filesystem::path(dir) / "prefs.db").string());
  store.SetString(game::keys::kGiftDay, "01/01/2030");
  store.SetInt(game::keys::kOfferDay, 0);  // the install day
  store.SetInt(game::keys::kOfferRunsToday, 5);
  store.SetInt(game::keys::kWeekendIntroShown, 1);
  store.SetInt(game::keys::kLevelOfferCount, 60);
  store.flush();
  store.close();
  return dir;
}

// Value of "key=" in a line of "a=1 b=2", or nullopt.
std::optional<double> field(const std::string& line, const std::string& key) {
  std::istringstream words(line);
  std::string word;
  // The key must start the word and be followed by "=": in "frames n=120 draw_median_us=85.0" the
  // key "n" gives 120, and "median_us" gives nothing. Text that is not a number reads as 0.
  while (words >> word)
    if (word.rfind(key + "=", 0) == 0) return std::atof(word.c_str() + key.size() + 1);
  return std::nullopt;
}

// Runs the program `runs` times; the wall time from its start to its first line beginning
// with `marker`, the virtual time the line reports, and the wall time to its "first_frame"
// line before it (the game prints one when its first frame is done).
struct StartupSample {
  // ms has one entry per run that reached its marker. firstFrameMs can also hold runs that failed
  // afterwards, so the two may differ in length.
  std::vector<double> ms, virtualS, firstFrameMs;
  int failures = 0;
};

// Runs follow one another, each in its own child. Reading stops at the marker because the callback
// returns false there, and the time taken is the one ChildProcess gives for that line.
StartupSample startup(const std::vector<std::string>& argv, const std::string& marker, int runs,
                      const std::vector<std::string>& env = {}) {
  StartupSample sample;
  for (int i = 0; i < runs; ++i) {
    bench::ChildProcess child(argv, env);
    // Stays negative when the marker never came, which is how a failed run is told apart below.
    double markerMs = -1;
    std::string seen;
    child.readLines(
        [&](const std::string& line, double lineMs) {
          // The second test keeps the marker's own time out of firstFrameMs when the marker is
          // itself "first_frame".
          if (line.rfind("first_frame ", 0) == 0 && marker != "first_frame") sample.firstFrameMs.push_back(lineMs);
          if (line.rfind(marker, 0) != 0) return true;
          markerMs = lineMs;
          seen = line;
          return false;
        },
        60000);
    if (markerMs < 0) child.kill();  // a window that never became interactive stays open
    else child.wait();
    if (markerMs < 0) {
      // A failed run is counted but adds no time, so the median covers the runs that got through.
      ++sample.failures;
      continue;
    }
    sample.ms.push_back(markerMs);
    if (auto seconds = field(seen, "virtual_s")) sample.virtualS.push_back(*seconds);
  }
  return sample;
}

std::string formatted(const char* format, double value) {
  // Longer text is cut to 63 characters, so the format should stay short and take exactly one
  // double.
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Cells are finished text; an empty one means the column does not apply to that row.
struct Row {
  std::string what, headless, window, reference, ratio, goal;
};

void printTable(const std::vector<Row>& rows) {
  std::printf("| %-44s | %-22s | %-22s | %-24s | %-14s | %-30s |\n", "Measure", "Headless", "Window (Xvfb, software)",
              "Reference", "Ratio", "Goal");
  // Each dash count is the column width plus the two spaces around it: 44 + 2 = 46. A change of a
  // width in the formats needs the same change here. Longer cells are not cut, they push the line
  // out.
  std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(24, '-').c_str(),
              std::string(24, '-').c_str(), std::string(26, '-').c_str(), std::string(16, '-').c_str(),
              std::string(32, '-').c_str());
  for (const auto& row : rows)
    std::printf("| %-44s | %-22s | %-22s | %-24s | %-14s | %-30s |\n", row.what.c_str(), row.headless.c_str(),
                row.window.c_str(), row.reference.c_str(), row.ratio.c_str(), row.goal.c_str());
}

std::string goalMark(bool ok) { return ok ? " (met)" : " (missed)"; }

// Frame CPU times of one screen from a child `wg_bench frames`, in microseconds.
struct FrameStats {
  double updateMedian = 0, updateP99 = 0, drawMedian = 0, drawP99 = 0, frameMedian = 0, frameP99 = 0;
  int n = 0;
};

// Runs this same program as a child for one screen and reads its report. A failing child prints
// "failed ..." and then "frames n=0", so the error is filled and the result stays empty.
std::optional<FrameStats> frames(const std::string& self, const std::string& res, const std::string& fonts,
                                 bench::Screen screen, bool rendered, std::string& error) {
  std::vector<std::string> argv{self, "frames", "--screen", bench::screenName(screen), "--resources", res, "--fonts", fonts};
  if (rendered) argv.insert(argv.end(), {"--rendered", "--size", "1080x1920"});
  bench::ChildProcess child(argv);
  std::optional<FrameStats> result;
  child.readLines(
      [&](const std::string& line, double) {
        // Seven characters are the length of "failed ". Reading goes on after this line, up to the
        // "frames " line that ends the report.
        if (line.rfind("failed ", 0) == 0) error = line.substr(7);
        if (line.rfind("frames ", 0) != 0) return true;
        FrameStats stats;
        stats.n = static_cast<int>(field(line, "n").value_or(0));
        stats.updateMedian = field(line, "update_median_us").value_or(0);
        stats.updateP99 = field(line, "update_p99_us").value_or(0);
        stats.drawMedian = field(line, "draw_median_us").value_or(0);
        stats.drawP99 = field(line, "draw_p99_us").value_or(0);
        stats.frameMedian = field(line, "frame_median_us").value_or(0);
        stats.frameP99 = field(line, "frame_p99_us").value_or(0);
        if (stats.n > 0) result = stats;
        return false;
      },
      600000);
  child.wait();
  return result;
}

// Two rows of one bot run's memory: its peak after the warm-up, its growth to the end.
void memoryRows(std::vector<Row>& rows, const std::string& what, const std::string& unit, const bench::MemoryResult& mem) {
  // A failed run gives a single row that carries its reason in place of a value.
  if (!mem.ok) {
    rows.push_back({"Memory, " + what, "n/a (" + mem.error + ")", "", "", "", ""});
    return;
  }
  // From 102400 KB to 104448 KB the growth is 2048 KB, printed as "+2.0 MB" and within the 5120 KB
  // goal. The peak is shown but not judged.
  const long growthKb = mem.rssAtLastKb - mem.rssAtEarlyKb;
  rows.push_back({"Resident growth, " + what, formatted("%+.1f MB", growthKb / 1024.0), "",
                  unit + " " + std::to_string(mem.early) + formatted(": RSS %.1f", mem.rssAtEarlyKb / 1024.0) + " -> " + unit + " " +
                      std::to_string(mem.last) + formatted(": %.1f MB", mem.rssAtLastKb / 1024.0),
                  formatted("peak %.1f MB", mem.peakAtLastKb / 1024.0) + formatted(", %.0f s", mem.seconds),
                  "<= 5 MB" + goalMark(growthKb <= 5 * 1024)});
}

int table(const std::vector<std::string>& args) {
  std::string game, sdlMin, res = wg::build::kSourceResources, fonts = WG_FONT_ROOT;
  int runs = 10;
  // The loop stops one short of the end, so args[++i] always has a value to take; an option
  // standing last is ignored.
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--game") game = args[++i];
    else if (args[i] == "--sdl-min") sdlMin = args[++i];
    else if (args[i] == "--resources") res = args[++i];
    else if (args[i] == "--fonts") fonts = args[++i];
    else if (args[i] == "--runs") runs = std::max(1, std::atoi(args[++i].c_str()));
  }
  const std::string self = selfPath();
  // Without a display the window and SDL2 runs are skipped and their cells say n/a.
  const bool display = std::getenv("DISPLAY") != nullptr;
  std::vector<Row> rows;

  // --- start-up: the game alone (no configuration server), headless and in the window ---
  std::fprintf(stderr, "bench: start-up (%d runs each)...\n", runs);
  // The window run draws in software, like the SDL2 program it is compared with.
  auto gameArgv = [&](bool inWindow, const std::string& dir, const std::string& url) {
    return std::vector<std::string>{game, inWindow ? "--software" : "--headless", "--exit-when-interactive", "--scene", "Splash",
                                    "--data-dir", dir, "--config-url", url};
  };
  // The first run of a data folder makes the store (and, with a server up, the cache).
  auto startupWith = [&](bool inWindow, const std::string& url, int n) {
    // Each series gets a fresh folder, shared by its warm-up run and its measured runs.
    const std::string dir = startupDir();
    // The result is thrown away on purpose: this run only fills the folder.
    startup(gameArgv(inWindow, dir, url), "interactive", 1);
    StartupSample sample = startup(gameArgv(inWindow, dir, url), "interactive", n);
    std::error_code e;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // end the benchmark.
    std::filesystem::remove_all(dir, e);
    return sample;
  };
  const StartupSample headlessRuns = startupWith(false, "none", runs);
  StartupSample windowRuns, sdlRuns;
  if (display) {
    windowRuns = startupWith(true, "none", runs);
    sdlRuns = startup({sdlMin, "--software"}, "presented", runs);
  }
  const double sdlMs = bench::median(sdlRuns.ms);
  // The median of the runs that got through, with the number of failures behind it; n/a when none
  // did.
  auto msCell = [](const std::vector<double>& ms, int failures) {
    if (ms.empty()) return std::string("n/a");
    return formatted("%.0f ms", bench::median(ms)) + (failures ? " (" + std::to_string(failures) + " failed)" : "");
  };
  const std::string sdlCell = display ? "minimal SDL2: " + msCell(sdlRuns.ms, sdlRuns.failures) : "n/a";
  // 0 stands for "no ratio", when there is no SDL2 time or no window time. The rows test for it
  // before they print a ratio or a goal mark.
  auto ratioTo = [&](const std::vector<double>& ms) {
    return (sdlMs > 0 && !ms.empty()) ? bench::median(ms) / sdlMs : 0.0;
  };
  {
    const double ratio = ratioTo(windowRuns.firstFrameMs);
    rows.push_back({"Start-up to first drawn frame (median)", msCell(headlessRuns.firstFrameMs, headlessRuns.failures),
                    display ? msCell(windowRuns.firstFrameMs, windowRuns.failures) : "n/a (no DISPLAY)", sdlCell,
                    ratio > 0 ? formatted("%.2fx", ratio) : "n/a", "<= 1.2x" + (ratio > 0 ? goalMark(ratio <= 1.2) : std::string())});
  }
  {
    const double ratio = ratioTo(windowRuns.ms);
    rows.push_back({"Start-up to interactive start screen (median)", msCell(headlessRuns.ms, headlessRuns.failures),
                    display ? msCell(windowRuns.ms, windowRuns.failures) : "n/a (no DISPLAY)", sdlCell,
                    ratio > 0 ? formatted("%.1fx", ratio) : "n/a", "<= 1.5x" + (ratio > 0 ? goalMark(ratio <= 1.5) : std::string())});
    // The animation time the game reported, from the window runs if there are any, else from the
    // headless ones.
    const double anim = bench::median(windowRuns.virtualS.empty() ? headlessRuns.virtualS : windowRuns.virtualS);
    if (ratio > 0) {
      // Wall time less animation time: a median of 3000 ms with 2.5 s of animation leaves 500 ms,
      // which beside an SDL2 median of 250 ms prints as 2.0x.
      const double left = bench::median(windowRuns.ms) - anim * 1000;
      rows.push_back({"  of which splash + entrance animations", formatted("%.2f s virtual", anim), formatted("%.0f ms left", left),
                      sdlCell, formatted("%.1fx", left / sdlMs), "(animations are timed by design)"});
    }
  }

  // --- start-up against the configuration server: up (nginx; the first run fetches, the measured
  // ones get 304), refusing connections, never answering (the splash waits the time-out) ---
  std::fprintf(stderr, "bench: start-up with the configuration server up, refusing, silent...\n");
  {
    // Kept in scope for the whole block, since the runs below connect to its addresses.
    bench::BenchConfigServers servers(WG_SOURCE_ROOT);
    // Half the runs, but at least one: 10 gives 5, and 1 stays 1.
    const int n = std::max(1, runs / 2);
    // "first frame / interactive" of one way of starting.
    auto cell = [&](const StartupSample& sample) {
      if (sample.ms.empty()) return std::string("n/a");
      return formatted("%.0f", bench::median(sample.firstFrameMs)) + formatted(" / %.0f ms", bench::median(sample.ms));
    };
    const StartupSample noneHeadless = headlessRuns, noneWindow = windowRuns;
    const std::string reference = "no server: " + cell(noneHeadless) + (display ? ", window " + cell(noneWindow) : std::string());
    // The difference of the medians with its sign, so a start faster than without a server shows
    // as negative.
    auto extra = [&](const StartupSample& sample, const StartupSample& none) {
      return sample.ms.empty() || none.ms.empty() ? std::string("n/a")
                                                  : formatted("%+.0f ms", bench::median(sample.ms) - bench::median(none.ms));
    };
    struct Case {
      std::string what, url, goal;
    };
    std::vector<Case> cases;
    // When nginx has no address, its row gives the reason and the other two cases are still
    // measured.
    if (!servers.nginxUrl().empty()) cases.push_back({"config server up (nginx, 304)", servers.nginxUrl(), "about the same as no server"});
    else rows.push_back({"Start-up, config server up (nginx, 304)", "n/a (" + servers.nginxError() + ")", "", reference, "", ""});
    cases.push_back({"config server refusing", servers.refusingUrl(), "about the same as no server"});
    cases.push_back({"config server never answering", servers.silentUrl(), "the time-out (4 s) and no more"});
    for (const Case& each : cases) {
      const StartupSample inHeadless = startupWith(false, each.url, n);
      const StartupSample inWindow = display ? startupWith(true, each.url, n) : StartupSample{};
      std::string goal = each.goal;
      // Only the silent server gets a mark, from the headless runs.
      if (each.url == servers.silentUrl() && !inHeadless.ms.empty()) {
        const double late = bench::median(inHeadless.ms) - bench::median(noneHeadless.ms);
        // The delay has limits on both sides: 2600 ms without a server and 6650 ms with the silent
        // one give 4050 ms, which meets the goal. A delay under 3900 ms misses it too, as the
        // time-out was then not waited out.
        goal += goalMark(late >= 3900 && late <= 4300);
      }
      rows.push_back({"Start-up, " + each.what + " (first frame / interactive)", cell(inHeadless),
                      display ? cell(inWindow) : "n/a (no DISPLAY)", reference,
                      extra(inHeadless, noneHeadless) + (display ? ", window " + extra(inWindow, noneWindow) : std::string()), goal});
    }
  }

  // --- frame cost of the busiest screens ---
  for (bench::Screen screen : {bench::Screen::LevelComplete, bench::Screen::DailyCalendar, bench::Screen::Shop,
                               bench::Screen::QuestPanel}) {
    const std::string name = bench::screenName(screen);
    std::fprintf(stderr, "bench: frame cost of %s...\n", name.c_str());
    std::string headlessError, drawnError;
    const auto headlessFrames = frames(self, res, fonts, screen, false, headlessError);
    const auto drawnFrames = frames(self, res, fonts, screen, true, drawnError);
    // The child's own reason when it printed one, else a general text.
    auto failed = [](const std::string& error) { return "n/a (" + (error.empty() ? std::string("script failed") : error) + ")"; };
    auto ms = [](double us) { return formatted("%.3f", us / 1000.0); };
    const std::string headlessUpdate =
        headlessFrames ? ms(headlessFrames->updateMedian) + " / " + ms(headlessFrames->updateP99) + " ms" : failed(headlessError);
    const std::string drawnUpdate =
        drawnFrames ? ms(drawnFrames->updateMedian) + " / " + ms(drawnFrames->updateP99) + " ms" : failed(drawnError);
    // The slower of the two p99 values is judged, in microseconds: 850 headless and 1200 drawn
    // give 1200, over the limit of 1000. A run that failed counts as 0, and with both failed no
    // mark is printed.
    const double worstUpdate = std::max(headlessFrames ? headlessFrames->updateP99 : 0, drawnFrames ? drawnFrames->updateP99 : 0);
    rows.push_back({"Game update per frame, " + name + " (median / p99)", headlessUpdate, drawnUpdate,
                    headlessFrames ? std::to_string(headlessFrames->n) + " frames" : "", "",
                    "p99 <= 1 ms" + (headlessFrames || drawnFrames ? goalMark(worstUpdate <= 1000) : std::string())});
    // The draw share divides two separate p99 values, 6000 of 12000 giving 50%; they need not come
    // from the same frame.
    if (drawnFrames)
      rows.push_back({"  drawn 1080x1920 software: draw, whole frame", "", 
                      ms(drawnFrames->drawMedian) + " / " + ms(drawnFrames->drawP99) + " ms",
                      "frame " + ms(drawnFrames->frameMedian) + " / " + ms(drawnFrames->frameP99) + " ms",
                      formatted("draw %.0f%%", drawnFrames->frameP99 > 0 ? 100.0 * drawnFrames->drawP99 / drawnFrames->frameP99 : 0.0),
                      "frame p99 <= 16 ms" + goalMark(drawnFrames->frameP99 <= 16000)});
  }

  // --- level data ---
  std::fprintf(stderr, "bench: English level data...\n");
  // Stays empty when the child prints no "data " line; the row then shows n/a and no mark.
  std::optional<double> ours;
  std::size_t levels = 0;
  {
    bench::ChildProcess child({self, "data", "--resources", res, "--runs", std::to_string(runs)});
    child.readLines(
        [&](const std::string& line, double) {
          if (line.rfind("data ", 0) != 0) return true;
          // The child times its own loads, so its process start is not part of this figure.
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
  // The last "sh" becomes $0, so the archives appended below are $1 onwards, which "for f" walks
  // through without a list. As separate arguments, their paths need no quoting in the script. All
  // archives feed one wc, which prints one total.
  std::vector<std::string> unzipArgv{"/bin/sh", "-c", "for f; do unzip -p -P \"$WG_ARCHIVE_PW\" \"$f\"; done | wc -l", "sh"};
  for (const auto& archive : bench::englishArchives(res)) unzipArgv.push_back(archive);
  for (int i = 0; i < runs; ++i) {
    const double startMs = bench::nowMs();
    // The password travels in the environment, so it need not be escaped into the script text.
    bench::ChildProcess child(unzipArgv, {std::string("WG_ARCHIVE_PW=") + wg::build::kArchivePassword});
    child.readLines(
        [&](const std::string& line, double) {
          unzipLines = line;
          // Reads on to the end of the output; unzipLines keeps the total of the last run.
          return true;
        },
        60000);
    child.wait();
    unzipMs.push_back(bench::nowMs() - startMs);
  }
  const double unzipMedian = bench::median(unzipMs);
  rows.push_back({"English level data (5 archives), median", ours ? formatted("%.1f ms", *ours) + " (" + std::to_string(levels) + " levels)" : "n/a", "",
                  "unzip -p, wc -l: " + formatted("%.1f ms", unzipMedian) + " (" + unzipLines + " lines)",
                  ours && unzipMedian > 0 ? formatted("%.2fx", *ours / unzipMedian) : "n/a",
                  "faster than unzip" + (ours ? goalMark(*ours < unzipMedian) : std::string())});

  // --- memory over long bot runs (the soak's stand-in) ---
  for (int lang : {0, 1, 4, 9, 16}) {
    // An empty name in this table is shown as English below.
    const std::string language = game::SharedState::kLanguageNames[static_cast<std::size_t>(lang)];
    std::fprintf(stderr, "bench: memory while the bot plays 1000 levels of language %d...\n", lang);
    memoryRows(rows, "bot --bot 1000 --lang " + std::to_string(lang) + " (" + (language.empty() ? "English" : language) + ")",
               "level", bench::measureBotMemory(game, res, lang));
  }
  std::fprintf(stderr, "bench: memory while the daily bot plays 60 puzzles...\n");
  memoryRows(rows, "bot --bot-daily 60", "puzzle", bench::measureDailyBotMemory(game, res));

  // The table goes to standard output only at the end, while progress goes to standard error, so
  // redirected output holds just the table.
  printTable(rows);
  return 0;
}

int framesCommand(const std::vector<std::string>& args) {
  bench::ScreenRunOptions options;
  bool eachFrame = false;  // --each: one line per timed frame
  options.resources = wg::build::kSourceResources;
  options.fontRoot = WG_FONT_ROOT;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // This loop runs to the last argument because some options take no value. One that needs a
    // value but stands last matches no branch and is ignored.
    const bool hasValue = i + 1 < args.size();
    if (args[i] == "--rendered") options.rendered = true;
    else if (args[i] == "--resources" && hasValue) options.resources = args[++i];
    else if (args[i] == "--fonts" && hasValue) options.fontRoot = args[++i];
    else if (args[i] == "--levels" && hasValue) options.levels = std::max(1, std::atoi(args[++i].c_str()));
    else if (args[i] == "--seconds" && hasValue) options.seconds = std::max(0.5f, static_cast<float>(std::atof(args[++i].c_str())));
    else if (args[i] == "--screen" && hasValue) {
      // An unknown screen ends the command before anything is measured.
      if (!bench::screenFromName(args[++i], options.screen)) {
        std::fprintf(stderr, "wg_bench: unknown screen %s (level-complete, daily, shop, quests)\n", args[i].c_str());
        return 2;
      }
    } else if (args[i] == "--each") {
      eachFrame = true;
    } else if (args[i] == "--size" && hasValue) {
      int width = 0, height = 0;
      // Both numbers must be read: "1080x1920" gives two, while "1080" gives one and is refused.
      if (std::sscanf(args[++i].c_str(), "%dx%d", &width, &height) != 2 || width < 16 || height < 16 || width > 8192 ||
          height > 8192) {
        std::fprintf(stderr, "wg_bench: --size wants WIDTHxHEIGHT (16 to 8192), not %s\n", args[i].c_str());
        return 2;
      }
      options.width = width;
      options.height = height;
    }
  }
  const bench::ScreenRun run = bench::runScreenFrames(options);
  // These lines begin with "frame " and not "frames ", so the reader in frames() passes over them.
  // The three lists are read with one index and must be equally long.
  if (eachFrame)
    for (std::size_t i = 0; i < run.frameUs.size(); ++i)
      std::printf("frame %zu update_us=%.1f draw_us=%.1f\n", i, run.updateUs[i], run.drawUs[i]);
  if (run.frameUs.empty()) {
    // Must come before the "frames" line, where the reader in frames() stops; printed after it,
    // the reason would be lost.
    std::printf("failed %s\n", run.error.empty() ? "no frame was timed" : run.error.c_str());
    std::printf("frames n=0\n");
    return 1;
  }
  // frames() picks these values out by name, and a key it cannot find reads as 0, so a rename has
  // to be made in both places. The 100th percentile is the maximum.
  std::printf("frames n=%zu update_median_us=%.1f update_p99_us=%.1f draw_median_us=%.1f draw_p99_us=%.1f "
              "frame_median_us=%.1f frame_p99_us=%.1f frame_max_us=%.1f\n",
              run.frameUs.size(), bench::median(run.updateUs), bench::percentile(run.updateUs, 99), bench::median(run.drawUs),
              bench::percentile(run.drawUs, 99), bench::median(run.frameUs), bench::percentile(run.frameUs, 99),
              bench::percentile(run.frameUs, 100));
  return 0;
}

int dataCommand(const std::vector<std::string>& args) {
  std::string res = wg::build::kSourceResources;
  int runs = 10;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--resources") res = args[++i];
    else if (args[i] == "--runs") runs = std::max(1, std::atoi(args[++i].c_str()));
  }
  bench::LevelDataResult result = bench::loadEnglishLevelData(res, runs);
  // table() looks for the word "data " and the keys median_ms and levels. The line is printed even
  // when no level was loaded; the exit code then tells the failure.
  std::printf("data median_ms=%.2f levels=%zu runs=%d\n", bench::median(result.ms), result.levels, runs);
  return result.levels > 0 ? 0 : 1;
}

}  // namespace

// Exit codes: 2 for a wrong command line, 1 for a frames or data run that measured nothing, 0
// otherwise.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::fprintf(stderr, "usage: wg_bench table --game PATH --sdl-min PATH [--fonts DIR] [--runs N]\n"
                         "       wg_bench frames --screen level-complete|daily|shop|quests [--rendered] [--size WxH] [--levels N] [--each]\n"
                         "         [--seconds S] | wg_bench data [--runs N]\n");
    return 2;
  }
  const std::string cmd = args.front();
  // The command word is removed, so the functions below see only their options.
  args.erase(args.begin());
  if (cmd == "table") return table(args);
  if (cmd == "frames") return framesCommand(args);
  if (cmd == "data") return dataCommand(args);
  std::fprintf(stderr, "wg_bench: unknown command %s\n", cmd.c_str());
  return 2;
}
