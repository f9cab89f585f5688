// The desktop opener: only web and mail links, started without a shell, and reaped once it
// ends, so that no zombie of it stays behind while the game runs.
#include "core/desktop_opener.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"

extern char** environ;

namespace game::test {
namespace {

// The state letter of a process in /proc ('Z' for a zombie), or 0 once it is gone.
char processState(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return 0;
  const auto close = line.rfind(')');  // the name may hold spaces and brackets
  return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
}

// Waits until `pid` is gone or `until(state)` holds; the deadline is only there so that a
// broken build fails instead of hanging, not to measure anything.
template <class Until>
char waitForState(pid_t pid, Until until) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  char state = processState(pid);
  while (state != 0 && !until(state) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    state = processState(pid);
  }
  return state;
}

TEST(DesktopOpener, OnlyWebAndMailLinksAreOpened) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {{"https://example.org/privacy", true}, {"http://example.org", true},
                        {"mailto:support@example.org", true}, {"file:///etc/passwd", false},
                        {"javascript:alert(1)", false},        {"", false},
                        {" https://example.org", false}};
  eng::log::setQuiet(true);
  for (const auto& c : cases) {
    EXPECT_EQ(DesktopOpener::allowedLink(c.url), c.allowed) << c.url;
    if (!c.allowed) {
      EXPECT_FALSE(DesktopOpener::open(c.url)) << c.url;
    }
  }
  eng::log::setQuiet(false);
}

// The probe itself: a child that nobody waits for is seen as a zombie.
TEST(DesktopOpener, AChildNobodyWaitsForIsSeenAsAZombie) {
  char prog[] = "/bin/true";
  char* argv[] = {prog, nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, prog, nullptr, nullptr, argv, environ), 0);
  EXPECT_EQ(waitForState(pid, [](char s) { return s == 'Z'; }), 'Z');
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_EQ(processState(pid), 0);
}

TEST(DesktopOpener, TheOpenerIsReapedWhenItEnds) {
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    pid_t pid = 0;
    ASSERT_TRUE(DesktopOpener::launch("/bin/true", "https://example.org", &pid));
    ASSERT_GT(pid, 0);
    EXPECT_EQ(waitForState(pid, [](char) { return false; }), 0) << "the ended opener must not stay a zombie";
  }
}

TEST(DesktopOpener, AProgramThatCannotStartIsReported) {
  std::vector<std::string> lines;
  eng::log::setQuiet(true);
  eng::log::setSink([&](eng::log::Level, std::string_view l) { lines.emplace_back(l); });
  EXPECT_FALSE(DesktopOpener::launch("/nonexistent/opener", "https://example.org"));
  eng::log::setSink(nullptr);
  eng::log::setQuiet(false);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("could not start the desktop opener"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace game::test
