// The soak: the whole game on one data folder over many simulated days, under faults. Each day
// (the platform clock moved on with --date) it runs the game program a few times: the bot plays
// main levels in one of several languages, the daily bot plays daily puzzles, and a scripted run
// opens the shop and buys a pack (the stand-in store completing, cancelling, declining or
// leaving the payment pending, now and then reporting everything twice) and asks for a video
// (the stand-in ad library filling and failing at random), answers the purchase dialog with a
// tap when the store asks, takes the free-coins popup's "More Offers" to the stand-in offerwall
// (a visit earns kOfferwallEarns) and, in English, buys or looks up a word's meaning. The
// configuration server is up,
// down or faulty by turns. Runs are SIGKILLed at random moments and the next run starts on the
// same folder. After every run the store and the statistics log are checked:
//   - the store opens and passes SQLite's integrity check;
//   - no language's level count is lower than after the run before;
//   - the coin ledger holds (tests/helpers/soak_ledger.h): the "CoinLedger" lines of the log
//     number the changes 1, 2, ... without a gap or a repeat, each line's balance is the one
//     before plus its amount, and the sum of all amounts is the stored "Totalcoin";
//   - every offerwall payout (a ledger line of kOfferwallEarns) is one spend the stand-in server
//     booked: never more payouts than booked spends plus the one spend still pending.
// Every run's peak resident memory (the child's rusage) is kept; the growth from the first day's
// peak to the last day's is printed.
// Prints the figures and every violation; exits 0 when there was none.
//
//   soak_driver --game PROGRAM --fault-server PROGRAM --config DOCUMENT
//               [--days N] [--seed S] [--first-day YYYY-MM-DD] [--work-dir DIR] [--keep]
// The data folder and the programs' output go to a new folder under DIR (default: the system's
// temporary folder), removed after a run without violations (unless --keep) and kept otherwise.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/stored_keys.h"
#include "platform/prefs.h"
#include "tests/helpers/soak_ledger.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Settings {
  std::string game, faultServer, config, workDir, dataDir;
  int days = 60;
  unsigned seed = 1;
  std::chrono::year_month_day firstDay{std::chrono::year{2027}, std::chrono::January, std::chrono::day{4}};
};

struct Figures {
  int days = 0, runs = 0, kills = 0, timeouts = 0;
  int levels = 0, dailyPuzzles = 0, purchases = 0, ledgerLines = 0, ledgerRepairs = 0, offerwallPayouts = 0;
  // Per kind of run (levels, daily, shop): the peak resident memory on the first and the last
  // day that had a run of that kind let be.
  std::map<std::string, long> firstDayPeakKb, lastDayPeakKb;
  long long coinsGranted = 0, coinsSpent = 0;
  std::vector<std::string> violations;
};

// What one visit to the stand-in offerwall earns: an amount no other grant of the game has, so
// that the ledger's lines of it are the offerwall's payouts.
constexpr int kOfferwallEarns = 37;

std::string dayText(std::chrono::year_month_day d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                static_cast<unsigned>(d.day()));
  return text;
}

// --- child processes ---

struct Child {
  pid_t pid = -1;
  int in = -1;   // its stdin (the fault server runs until it is closed)
  int out = -1;  // its stdout
};

Child spawn(const std::vector<std::string>& args, const std::string& logFile, bool pipes) {
  Child c;
  int inFds[2] = {-1, -1}, outFds[2] = {-1, -1};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (pipes && ::pipe(inFds) == 0 && ::pipe(outFds) == 0) {
    posix_spawn_file_actions_adddup2(&fa, inFds[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&fa, outFds[1], STDOUT_FILENO);
    for (int fd : {inFds[0], inFds[1], outFds[0], outFds[1]}) posix_spawn_file_actions_addclose(&fa, fd);
  } else {
    posix_spawn_file_actions_addopen(&fa, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  }
  posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (posix_spawn(&c.pid, copy[0].c_str(), &fa, nullptr, argv.data(), environ) != 0) c.pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  if (pipes) {
    ::close(inFds[0]);
    ::close(outFds[1]);
    c.in = inFds[1];
    c.out = outFds[0];
  }
  return c;
}

// Waits until the child ends or `deadline`; true when it ended by itself. `usage` gets the
// child's resource use when it ended.
bool waitUntil(pid_t pid, Clock::time_point deadline, int& status, rusage& usage) {
  for (;;) {
    const pid_t r = ::wait4(pid, &status, WNOHANG, &usage);
    if (r == pid) return true;
    if (r < 0) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void killNow(pid_t pid, rusage* usage = nullptr) {
  ::kill(pid, SIGKILL);
  int status = 0;
  rusage ignored{};
  ::wait4(pid, &status, 0, usage ? usage : &ignored);
}

// The configuration server of one day: up (the real document), faulty (a bad answer), or down
// (an address where nothing listens).
struct ConfigServer {
  Child child;
  std::string url;
  std::string mode;

  ConfigServer(const Settings& s, int day, std::mt19937& rng, const std::string& logFile) {
    static const std::vector<std::vector<std::string>> kFaults = {
        {"status", "500"}, {"reset"}, {"truncated"}, {"status", "404"}};
    std::vector<std::string> args{s.faultServer};
    switch (day % 3) {
      case 0:
        mode = "up";
        args.insert(args.end(), {"body", s.config});
        break;
      case 1: {
        auto fault = kFaults[std::uniform_int_distribution<std::size_t>(0, kFaults.size() - 1)(rng)];
        if (fault[0] == "truncated") fault.push_back(s.config);
        mode = "faulty (" + fault[0] + ")";
        args.insert(args.end(), fault.begin(), fault.end());
        break;
      }
      default:
        mode = "down";
        url = "http://127.0.0.1:9";  // the discard port: nothing answers
        return;
    }
    child = spawn(args, logFile, true);
    if (child.pid <= 0) return;
    std::string first;
    char ch;
    pollfd p{child.out, POLLIN, 0};
    while (first.find('\n') == std::string::npos && ::poll(&p, 1, 5000) > 0 && ::read(child.out, &ch, 1) == 1) first += ch;
    if (first.rfind("port ", 0) == 0) url = "http://127.0.0.1:" + first.substr(5, first.find('\n') - 5);
  }
  ~ConfigServer() {
    if (child.pid <= 0) return;
    ::close(child.in);
    killNow(child.pid);
    ::close(child.out);
  }
};

// --- the checks ---

class Checker {
 public:
  Checker(std::string dataDir, Figures& figures) : dir_(std::move(dataDir)), f_(figures) {}

  // After a run; `killed`: the run was SIGKILLed (its last ledger line may still be missing);
  // `countLevels`: levels gained count as played.
  void check(const std::string& what, bool killed, bool countLevels) {
    plat::Prefs store;
    if (!store.open((fs::path(dir_) / "prefs.db").string())) {
      violation(what, "the store does not open");
      return;
    }
    if (!store.integrityOk()) violation(what, "the store fails its integrity check");
    int levelsNow = 0;
    for (std::size_t l = 0; l < levels_.size(); ++l) {
      const int n = std::max(store.GetInt(game::keys::kFinishedLevels[l]), store.GetInt(game::keys::kCurrentLevel[l]));
      if (n < levels_[l])
        violation(what, "language " + std::to_string(l) + " stepped back from " + std::to_string(levels_[l]) + " to " +
                            std::to_string(n));
      else levelsNow += n - levels_[l];
      levels_[l] = std::max(levels_[l], n);
    }
    // (The daily bot lifts English to the daily challenge's level first: not played.)
    if (countLevels) f_.levels += levelsNow;
    const long long coins = store.GetInt(game::keys::kTotalCoins);
    long long storedSeq = 0;
    std::istringstream(store.GetString(game::keys::kCoinLedger)) >> storedSeq;
    const bool spendPending = !store.GetString(game::keys::kOfferwallPendingSpend).empty();
    store.close();

    readNewLines(what);
    checkOfferwall(what, spendPending);
    for (const auto& problem : ledger_.check(storedSeq, coins, killed)) violation(what, problem);
    f_.ledgerRepairs = ledger_.repairs();
  }

  const std::vector<std::string>& violations() const { return f_.violations; }

 private:
  void violation(const std::string& what, const std::string& text) {
    const std::string line = what + ": " + text;
    std::fprintf(stderr, "soak: VIOLATION %s\n", line.c_str());
    f_.violations.push_back(line);
  }

  // The log lines not seen before (by their id): ledger lines, purchases, daily puzzles.
  void readNewLines(const std::string& what) {
    std::ifstream in(fs::path(dir_) / "stats_events.jsonl");
    std::string text;
    while (std::getline(in, text)) {
      const auto j = nlohmann::json::parse(text, nullptr, false);
      if (!j.is_object() || !j.contains("id") || !j["id"].is_string()) continue;  // a line cut by a kill
      if (!seen_.insert(j["id"].get<std::string>()).second) continue;
      const std::string event = j.value("event", "");
      if (event == "Purchase") ++f_.purchases;
      if (event != "CoinLedger") continue;
      const auto& p = j["params"];
      soak::LedgerLine line;
      try {
        line.seq = std::stoll(p.at("seq").get<std::string>());
        line.amount = std::stoll(p.at("amount").get<std::string>());
        line.balance = std::stoll(p.at("balance").get<std::string>());
      } catch (...) {
        violation(what, "a ledger line that cannot be read: " + text);
        continue;
      }
      ++f_.ledgerLines;
      if (line.amount == kOfferwallEarns) ++f_.offerwallPayouts;
      (line.amount > 0 ? f_.coinsGranted : f_.coinsSpent) += line.amount > 0 ? line.amount : -line.amount;
      if (const auto problem = ledger_.add(line)) violation(what, *problem);
    }
  }

  // The payouts against the spends the stand-in server booked ("spent" in its state file).
  void checkOfferwall(const std::string& what, bool spendPending) {
    std::ifstream in(fs::path(dir_) / "offerwall_server.json");
    if (!in) {
      if (f_.offerwallPayouts > 0) violation(what, "offerwall payouts without the offerwall server's file");
      return;
    }
    std::stringstream text;
    text << in.rdbuf();
    const auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!j.is_object() || !j.contains("spent") || !j["spent"].is_array()) return;  // a file cut by a kill
    const int booked = static_cast<int>(j["spent"].size());
    if (f_.offerwallPayouts > booked + (spendPending ? 1 : 0))
      violation(what, std::to_string(f_.offerwallPayouts) + " offerwall payouts for " + std::to_string(booked) +
                          " booked spends" + (spendPending ? " and one pending" : ""));
  }

  std::string dir_;
  Figures& f_;
  std::array<int, game::keys::kLanguageCount> levels_{};
  std::set<std::string> seen_;
  soak::LedgerCheck ledger_;
};

// --- the days ---

class Soak {
 public:
  explicit Soak(Settings s) : s_(std::move(s)), rng_(s_.seed), checker_(s_.dataDir, f_) {}

  int run() {
    fs::create_directories(s_.dataDir);
    logFile_ = (fs::path(s_.dataDir).parent_path() / "runs.log").string();
    scriptFile_ = (fs::path(s_.dataDir).parent_path() / "shop.txt").string();
    static const int kLanguages[] = {0, 1, 16, 2, 5};
    for (int day = 0; day < s_.days; ++day) {
      const std::string date = dayAfter(day);
      ConfigServer server(s_, day, rng_, logFile_);
      const std::string url = server.url.empty() ? "http://127.0.0.1:9" : server.url;
      const int lang = kLanguages[pick(0, 4)];
      std::printf("soak: day %d (%s), configuration server %s, language %d\n", day + 1, date.c_str(), server.mode.c_str(), lang);
      std::fflush(stdout);
      // Main levels.
      runGame("day " + std::to_string(day + 1) + " levels",
              {"--bot", std::to_string(pick(1, 4)), "--lang", std::to_string(lang), "--bot-seed", std::to_string(pick(1, 1000))},
              date, url, 0.4);
      // Daily puzzles.
      const int daily = pick(1, 2);
      if (runGame("day " + std::to_string(day + 1) + " daily", {"--bot-daily", std::to_string(daily)}, date, url, 0.3))
        f_.dailyPuzzles += daily;
      // The shop and a video, the stand-ins failing at random.
      static const char* kModes[] = {"buy", "cancel", "pending", "fail", "ask", "ask"};
      std::vector<std::string> shop{"--headless", "--script", scriptFile_, "--lang", std::to_string(lang), "--store-mode",
                                    kModes[pick(0, 5)], "--store-pending-seconds", "5", "--ads", "--ad-fill-rate",
                                    pick(0, 1) ? "1" : "0.5", "--ad-show-failure-rate", pick(0, 2) ? "0" : "0.5",
                                    "--ad-seconds", "2", "--offerwall-earns", std::to_string(kOfferwallEarns)};
      if (pick(0, 2) == 0) shop.push_back("--store-repeat-callbacks");
      if (pick(0, 2) == 0) shop.push_back("--ad-repeat-callbacks");
      writeShopScript();
      runGame("day " + std::to_string(day + 1) + " shop", shop, date, url, 0.3);
      ++f_.days;
      for (const auto& [kind, kb] : dayPeakKb_) {
        f_.firstDayPeakKb.try_emplace(kind, kb);
        f_.lastDayPeakKb[kind] = kb;
      }
      dayPeakKb_.clear();
    }
    // A last start that is not killed writes a change a kill kept out of the log.
    {
      const std::string date = dayAfter(s_.days);
      runGame("last start", {"--headless", "--quit-after", "3"}, date, "none", 0);
    }
    // The memory figures per kind of run; the daily runs do the same work in the same language
    // every day, so their growth is the one the figures line carries.
    const auto megabytes = [](const std::map<std::string, long>& m, const std::string& kind) {
      const auto it = m.find(kind);
      return it == m.end() ? 0.0 : it->second / 1024.0;
    };
    for (const auto& [kind, name] : {std::pair{"--bot", "levels"}, {"--bot-daily", "daily"}, {"--headless", "shop"}})
      std::printf("soak: memory of the %s runs (peak resident): first day %.1f MB, last day %.1f MB, growth %+.1f MB\n",
                  name, megabytes(f_.firstDayPeakKb, kind), megabytes(f_.lastDayPeakKb, kind),
                  megabytes(f_.lastDayPeakKb, kind) - megabytes(f_.firstDayPeakKb, kind));
    std::printf("soak: days=%d runs=%d levels=%d daily=%d purchases=%d offerwall-payouts=%d kills=%d timeouts=%d "
                "ledger-lines=%d repaired=%d granted=%lld spent=%lld violations=%zu memory-growth=%+.1fMB\n",
                f_.days, f_.runs, f_.levels, f_.dailyPuzzles, f_.purchases, f_.offerwallPayouts, f_.kills, f_.timeouts,
                f_.ledgerLines, f_.ledgerRepairs, f_.coinsGranted, f_.coinsSpent, f_.violations.size(),
                megabytes(f_.lastDayPeakKb, "--bot-daily") - megabytes(f_.firstDayPeakKb, "--bot-daily"));
    return f_.violations.empty() ? 0 : 1;
  }

 private:
  std::string dayAfter(int days) const {
    return dayText(std::chrono::year_month_day(std::chrono::sys_days(s_.firstDay) + std::chrono::days(days)));
  }
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  // The free gift, the seven-day box and the special offer on the start screen when they are up (the box's
  // Open and close, the offer's Buy and the store's dialog), Play, the box again when the board
  // opened it, the board's coin shop (a pack, the store's dialog), and the board's video button
  // with its card's Close and the reward's Collect, the quest panel (a Collect, when a quest is
  // done), the shop again and its back button (the free-coins popup: "More Offers", the
  // offerwall box's Open), and in English a grid cell's meaning (bought). The store's
  // mode answers the dialog (a tap on its Buy for "fail"). Steps whose node is not on screen
  // are skipped by the game with a warning.
  void writeShopScript() {
    std::ofstream out(scriptFile_);
    // The start screen's popups come one after another (the box, then an offer), in either order.
    out << "at 4.5 tap giftiamge\n"  // the free gift, on the days it is due (it closes by itself)
           "at 6 tap giftboxIm\n"
           "at 7.5 tap guanbtn\n"
           "at 9 tap buybtn\n"
           "at 10.5 tap storeBuy\n"
           "at 12 tap giftboxIm\n"
           "at 13.5 tap guanbtn\n"
           "at 15 tap buybtn\n"
           "at 16.5 tap storeBuy\n"
           "at 19 tap playBtn\n"
           "at 23 tap giftboxIm\n"
           "at 24.5 tap guanbtn\n"
           "at 26 tap shop\n"
           "at 27 tap buy" << pick(0, 7) << "\n"  // a pack the shop may not list (a bought-before player)
           "at 27.8 tap buy2\n"                    // in both pack sets (the shown one is tapped)
           "at 28.6 tap storeBuy\n"
           "at 34 tap ADbtn\n"
           "at 39 tap closebtn\n"
           "at 40.5 tap collectbtn\n"  // the reward popup after a watched video
           "at 42 tap Taskbtn\n"
           "at 43.5 tap button\n"  // the first quest row's Collect, when one is reached
           "at 45 tap guanbtn\n"
           // The shop closed by its back button offers free coins with "More Offers": the
           // stand-in wall's visit and the box that pays it out.
           "at 46.5 tap shop\n"
           "at 48 tap guanbtn\n"
           "at 49.5 tap offerwallbtn\n"
           "at 55 tap openbtn\n"
           // In English a cell of the grid offers its word's meaning: bought, or shown when it was.
           "at 56.5 tap Valuebtn\n"
           "at 58 tap buybtn\n"
           "at 59.5 tap guanbtn\n"
           "at 61 quit\n";
  }

  // One run of the game; killed at a random moment with chance `killChance`. True when it
  // ran to its end.
  bool runGame(const std::string& what, std::vector<std::string> extra, const std::string& date, const std::string& url,
               double killChance) {
    std::vector<std::string> args{s_.game, "--data-dir", s_.dataDir, "--date", date, "--config-url", url};
    args.insert(args.end(), extra.begin(), extra.end());
    {
      std::ofstream log(logFile_, std::ios::app);
      log << "=== " << what << ":";
      for (const auto& a : args) log << " " << a;
      log << "\n";
    }
    ++f_.runs;
    Child child = spawn(args, logFile_, false);
    if (child.pid <= 0) {
      f_.violations.push_back(what + ": the game could not be started");
      return false;
    }
    const bool kill = std::uniform_real_distribution<double>(0, 1)(rng_) < killChance;
    const auto start = Clock::now();
    // A random moment within the time this kind of run took when it was let be.
    const std::string kind = extra.empty() ? std::string() : extra[0];
    const int usual = lastMs_.contains(kind) ? lastMs_[kind] : 500;
    const auto deadline = kill ? start + std::chrono::milliseconds(pick(0, usual + usual / 5))
                               : start + std::chrono::seconds(120);
    int status = 0;
    rusage usage{};
    bool ended = waitUntil(child.pid, deadline, status, usage);
    if (ended)
      lastMs_[kind] = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    if (!ended) {
      killNow(child.pid, &usage);
      if (kill) ++f_.kills;
      else ++f_.timeouts;
    }
    // Only runs let be count for memory: a kill cuts a run short of its peak.
    if (ended)
      dayPeakKb_[kind] = std::max(dayPeakKb_[kind], static_cast<long>(usage.ru_maxrss));
    checker_.check(what, !ended, kind == "--bot");
    return ended;
  }

  Settings s_;
  std::mt19937 rng_;
  Figures f_;
  Checker checker_;
  std::string logFile_, scriptFile_;
  std::map<std::string, int> lastMs_;  // per kind of run: how long it took when not killed
  std::map<std::string, long> dayPeakKb_;  // per kind: the highest peak resident memory of today's runs
};

bool parseDay(const std::string& text, std::chrono::year_month_day& out) {
  int y = 0;
  unsigned m = 0, d = 0;
  if (std::sscanf(text.c_str(), "%d-%u-%u", &y, &m, &d) != 3) return false;
  out = std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
  return out.ok();
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  bool keep = false;
  for (int i = 1; i < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--keep") {
      keep = true;
      --i;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "soak: %s wants a value\n", name.c_str());
      return 2;
    }
    const std::string value = argv[i + 1];
    if (name == "--game") s.game = value;
    else if (name == "--fault-server") s.faultServer = value;
    else if (name == "--config") s.config = value;
    else if (name == "--work-dir") s.workDir = value;
    else if (name == "--days") s.days = std::max(1, std::atoi(value.c_str()));
    else if (name == "--seed") s.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
    else if (name == "--first-day") {
      if (!parseDay(value, s.firstDay)) {
        std::fprintf(stderr, "soak: --first-day wants YYYY-MM-DD, not %s\n", value.c_str());
        return 2;
      }
    } else {
      std::fprintf(stderr, "soak: unknown option %s\n", name.c_str());
      return 2;
    }
  }
  if (s.game.empty() || s.faultServer.empty() || s.config.empty()) {
    std::fprintf(stderr, "usage: soak_driver --game PROGRAM --fault-server PROGRAM --config DOCUMENT "
                         "[--days N] [--seed S] [--first-day YYYY-MM-DD] [--work-dir DIR] [--keep]\n");
    return 2;
  }
  std::string folder = ((s.workDir.empty() ? fs::temp_directory_path() : fs::path(s.workDir)) / "soak-XXXXXX").string();
  if (!::mkdtemp(folder.data())) {
    std::fprintf(stderr, "soak: cannot make a folder like %s\n", folder.c_str());
    return 2;
  }
  s.dataDir = (fs::path(folder) / "data").string();
  ::signal(SIGPIPE, SIG_IGN);
  const int result = Soak(std::move(s)).run();
  if (result == 0 && !keep) fs::remove_all(folder);
  else std::printf("soak: the data folder and the programs' output are kept in %s\n", folder.c_str());
  return result;
}
