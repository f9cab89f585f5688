// Kills the game program with SIGKILL at random moments while its bot plays English levels on
// one data folder, many times over, and checks after each kill that the preference store opens,
// passes SQLite's integrity check and holds at least the progress of the last frame whose
// commit the bot reported ("committed finishnum=F nowl=L words=a;b", printed after the frame's
// store commit): the level count, and on an unfinished level every word found so far.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/shared_state.h"
#include "platform/prefs.h"
#include "platform/text.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Progress as the bot's trace line or the store states it.
struct Progress {
  int finishnum = 0;
  int nowl = 0;
  std::vector<std::string> words;  // found words of the unfinished level `nowl`
  // The level count the game starts from (it lifts FINISHNUM to NOWL at start-up).
  int levels() const { return std::max(finishnum, nowl); }
};

// Parses "committed finishnum=F nowl=L words=a;b"; false for any other line.
bool parseTrace(const std::string& line, Progress& out) {
  if (line.rfind("committed ", 0) != 0) return false;
  std::istringstream in(line.substr(10));
  std::string tok;
  Progress p;
  while (in >> tok) {
    if (tok.rfind("finishnum=", 0) == 0 && !plat::text::parseInt(tok.substr(10), p.finishnum)) return false;
    if (tok.rfind("nowl=", 0) == 0 && !plat::text::parseInt(tok.substr(5), p.nowl)) return false;
    if (tok.rfind("words=", 0) == 0)
      for (auto& w : plat::text::split(tok.substr(6), ';'))
        if (!w.empty()) p.words.push_back(w);
  }
  out = p;
  return true;
}

// The English progress the store holds; the found words from its saved-level string
// ("found,found;letters").
Progress storedProgress(const plat::Prefs& store) {
  Progress p;
  p.finishnum = store.GetInt(game::keys::kFinishedLevels[0]);
  p.nowl = store.GetInt(game::keys::kCurrentLevel[0]);
  const std::string saved = store.GetString(game::keys::kFoundWords[0]);
  auto parts = plat::text::split(saved, ';');
  if (!parts.empty())
    for (auto& w : plat::text::split(parts[0], ','))
      if (!w.empty()) p.words.push_back(w);
  return p;
}

// Empty when `stored` holds at least `traced`; else what is missing.
std::string missing(const Progress& traced, const Progress& stored) {
  if (stored.levels() > traced.levels()) return {};
  if (stored.levels() < traced.levels())
    return "levels " + std::to_string(stored.levels()) + " < " + std::to_string(traced.levels());
  if (traced.words.empty()) return {};
  if (stored.nowl != traced.nowl) return "saved level " + std::to_string(stored.nowl) + " != " + std::to_string(traced.nowl);
  for (const auto& w : traced.words)
    if (std::find(stored.words.begin(), stored.words.end(), w) == stored.words.end()) return "word " + w + " lost";
  return {};
}

TEST(BotKillTraceParse, ReadsTheBotsLines) {
  struct Case {
    const char* line;
    bool ok;
    int finishnum, nowl;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"committed finishnum=3 nowl=3 words=WON;OWN", true, 3, 3, {"WON", "OWN"}},
      {"committed finishnum=0 nowl=1 words=", true, 0, 1, {}},
      {"bot: levels played=2", false, 0, 0, {}},
      {"committed finishnum=x nowl=1 words=", false, 0, 0, {}},
  };
  for (const auto& c : cases) {
    Progress p;
    ASSERT_EQ(parseTrace(c.line, p), c.ok) << c.line;
    if (!c.ok) continue;
    EXPECT_EQ(p.finishnum, c.finishnum) << c.line;
    EXPECT_EQ(p.nowl, c.nowl) << c.line;
    EXPECT_EQ(p.words, c.words) << c.line;
  }
}

TEST(BotKillTraceParse, ComparesStoredProgressWithTheTrace) {
  struct Case {
    Progress traced, stored;
    bool held;
  };
  const Case cases[] = {
      {{3, 3, {"WON", "OWN"}}, {3, 3, {"OWN", "WON", "NOW"}}, true},  // more words stored
      {{3, 3, {"WON", "OWN"}}, {3, 3, {"WON"}}, false},               // a word lost
      {{3, 3, {"WON"}}, {3, 4, {}}, true},                            // the level was finished since
      {{3, 3, {"WON"}}, {2, 2, {}}, false},                           // a level lost
      {{3, 3, {"WON"}}, {3, 2, {"WON"}}, false},                      // words of another level
      {{3, 4, {}}, {4, 4, {}}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(missing(c.traced, c.stored).empty(), c.held) << missing(c.traced, c.stored);
}

// The game's bot as a child on `dataDir`, its stdout on a pipe.
struct BotChild {
  pid_t pid = -1;
  int fd = -1;
  std::string pending;
  Progress last;
  bool traced = false;

  explicit BotChild(const std::string& dataDir) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addclose(&fa, fds[1]);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args{WG_GAME_PROGRAM, "--bot", "1000", "--lang", "0", "--data-dir", dataDir, "--bot-trace"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid, WG_GAME_PROGRAM, &fa, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    ::close(fds[1]);
    fd = fds[0];
  }
  ~BotChild() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    if (fd >= 0) ::close(fd);
  }

  // Takes every whole line available now; a line cut by the kill is not a report.
  void drain(int waitMs) {
    char buf[4096];
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, waitMs) > 0) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) break;
      pending.append(buf, static_cast<std::size_t>(n));
      waitMs = 0;
    }
    for (auto nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n')) {
      Progress pr;
      if (parseTrace(pending.substr(0, nl), pr)) {
        last = pr;
        traced = true;
      }
      pending.erase(0, nl + 1);
    }
  }

  void killNow() {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
  }
};

TEST(BotKill, StoreHoldsTheLastCommittedProgressAfterEveryKill) {
  const fs::path dir = fs::temp_directory_path() / ("wg_bot_kill_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::mt19937 rng(20240611u);
  std::uniform_int_distribution<int> delayMs(0, 350);
  constexpr int kKills = 25;
  int withProgress = 0;
  Progress before;  // what the store held before this run
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    BotChild bot(dir.string());
    ASSERT_GT(bot.pid, 0) << "could not start " << WG_GAME_PROGRAM;
    // Start-up speed differs a lot between builds (sanitizers), so the random moment is taken
    // after the bot's first committed word: every run then kills a game in the middle of play.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!bot.traced && std::chrono::steady_clock::now() < giveUp) bot.drain(5);
    const auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs(rng));
    while (std::chrono::steady_clock::now() < killAt) bot.drain(5);
    bot.killNow();
    bot.drain(0);  // lines written before the kill are all in the pipe now

    plat::Prefs store;
    ASSERT_TRUE(store.open((dir / "prefs.db").string())) << "the store does not open after the kill";
    EXPECT_TRUE(store.integrityOk());
    const Progress stored = storedProgress(store);
    store.close();
    // Nothing already kept may be lost by a run, traced or not.
    EXPECT_GE(stored.levels(), before.levels());
    if (bot.traced) {
      ++withProgress;
      const std::string gap = missing(bot.last, stored);
      EXPECT_TRUE(gap.empty()) << gap << " (last trace: finishnum=" << bot.last.finishnum << " nowl=" << bot.last.nowl
                               << ", stored finishnum=" << stored.finishnum << " nowl=" << stored.nowl << ")";
    }
    before = stored;
  }
  // The bot must have got far enough to report progress in most runs, or the test proved little.
  EXPECT_GE(withProgress, kKills / 2);
  EXPECT_GT(before.levels(), 0);
  fs::remove_all(dir);
}

}  // namespace
