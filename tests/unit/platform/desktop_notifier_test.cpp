// Reminders over D-Bus: a private session bus (dbus-daemon) with a stand-in notification
// service (python3-dbusmock's notification template) started by the test, so the reminders
// really travel over the bus; and the same bus without the service, where a reminder costs
// one log line and nothing else.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../engine/temp_dir.h"
#include "../sdl/soft_target.h"
#include "platform/desktop_notifier.h"

// Each test gets its own message bus in a temporary folder, and the notifier finds it through
// DBUS_SESSION_BUS_ADDRESS. The fixture starts the daemon, waits for its socket and only then sets
// the variable, so a notifier must be created after SetUp. A test that needs deliveries calls
// startService first; the others schedule against a bus on which the test has started no service.
// Processes and the notifier work at their own pace, so the tests poll for a state before they
// check results.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A child process with its output in `logFile`, stopped when this goes.
class Child {
 public:
  // The first argument must be a full path, as posix_spawn does not search PATH. The pointer
  // arrays refer into args and env_, so both must stay unchanged until the spawn; env_ is
  // therefore complete before its pointers are taken, since a growing vector would move the
  // strings.
  Child(std::vector<std::string> args, const std::vector<std::string>& extraEnv, const fs::path& logFile) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (char** e = environ; *e; ++e) env_.emplace_back(*e);
    env_.insert(env_.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (auto& e : env_) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard error joins standard output after the file is opened, so both share one file
    // position and do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    // A pid of 0 means nothing was started, and kill with 0 would signal the test's own process
    // group.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = 0;
  std::vector<std::string> env_;
};

// Polls up to 200 times with 50 ms pauses, so it gives up after about 10 seconds plus the time the
// checks take.
bool waitFor(const std::function<bool()>& ready) {
  for (int i = 0; i < 200; ++i) {
    if (ready()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

// Whether `name` has an owner on the bus at `address`.
bool nameOwned(const std::string& address, const char* name) {
  sd_bus* bus = nullptr;
  if (sd_bus_new(&bus) < 0) return false;
  sd_bus_set_address(bus, address.c_str());
  // Makes the start send the Hello call a message bus expects before other calls.
  sd_bus_set_bus_client(bus, 1);
  bool owned = false;
  if (sd_bus_start(bus) >= 0) {
    sd_bus_message* reply = nullptr;
    if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                           nullptr, &reply, "s", name) >= 0) {
      // sd-bus stores a "b" value as an int, so a C++ bool would be too small here.
      int has = 0;
      if (sd_bus_message_read(reply, "b", &has) >= 0) owned = has != 0;
      sd_bus_message_unref(reply);
    }
  }
  sd_bus_flush_close_unref(bus);
  return owned;
}

std::string fileText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class DesktopNotifierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string, because the later setenv may invalidate the pointer getenv returned.
    if (const char* v = std::getenv("DBUS_SESSION_BUS_ADDRESS")) saved_ = v;
    socket_ = fs::path(dir_.path()) / "bus";
    address_ = "unix:path=" + socket_.string();
    bus_ = std::make_unique<Child>(std::vector<std::string>{"/usr/bin/dbus-daemon", "--session", "--nofork",
                                                            "--address=" + address_},
                                   std::vector<std::string>{}, fs::path(dir_.path()) / "bus.log");
    ASSERT_TRUE(bus_->started()) << "dbus-daemon (package dbus-daemon) is needed";
    // A successful spawn does not yet mean the daemon listens; the socket file shows that it has
    // bound its address.
    ASSERT_TRUE(waitFor([this] { return fs::exists(socket_); })) << "the private bus did not come up";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
  }
  void TearDown() override {
    // An unset variable is told apart from an empty one, so the environment returns exactly to
    // what it was.
    if (saved_) ::setenv("DBUS_SESSION_BUS_ADDRESS", saved_->c_str(), 1);
    else ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  // The stand-in notification service on the private bus, logging every call it gets.
  void startService() {
    service_ = std::make_unique<Child>(
        std::vector<std::string>{"/usr/bin/python3", "-m", "dbusmock", "--template", "notification_daemon", "-l",
                                 serviceLog().string()},
        std::vector<std::string>{"DBUS_SESSION_BUS_ADDRESS=" + address_}, fs::path(dir_.path()) / "service.out");
    ASSERT_TRUE(service_->started()) << "python3-dbusmock is needed";
    ASSERT_TRUE(waitFor([this] { return nameOwned(address_, "org.freedesktop.Notifications"); }))
        << "the stand-in notification service did not come up";
  }
  fs::path serviceLog() const { return fs::path(dir_.path()) / "service.log"; }

  engtest::TempDir dir_;
  fs::path socket_;
  std::string address_;
  std::optional<std::string> saved_;
  // Members go in reverse order: the service stops before the bus it is connected to, and both
  // before dir_, which holds their logs and socket.
  std::unique_ptr<Child> bus_, service_;
};

TEST_F(DesktopNotifierTest, AReminderIsDeliveredWhenDueAndABannerIsClosedAgain) {
  startService();
  plat::DesktopNotifier notifier("Word Wheel");
  notifier.schedule({1, false, "Word Wheel", "Your daily puzzle is waiting", "", 0ms});
  notifier.schedule({2, true, "", "Can you find SPARK?", "PLAY", 100ms});
  notifier.schedule({3, false, "Word Wheel", "Never shown", "", std::chrono::hours(48)});
  // The reminders due at 0 and 100 ms make two; the one 48 hours away stays pending.
  ASSERT_TRUE(waitFor([&] { return notifier.delivered() == 2; }));
  ASSERT_TRUE(notifier.waitIdle(5s));
  EXPECT_EQ(notifier.pending(), 1u);
  notifier.closeShownBanners();
  ASSERT_TRUE(notifier.waitIdle(5s));
  // The service writes its log in its own process, so the close call may appear there a little
  // later.
  ASSERT_TRUE(waitFor([&] { return fileText(serviceLog()).find("CloseNotification") != std::string::npos; }));
  const std::string calls = fileText(serviceLog());
  EXPECT_NE(calls.find("\"Your daily puzzle is waiting\""), std::string::npos) << calls;
  EXPECT_NE(calls.find("\"Can you find SPARK?\" [\"default\", \"PLAY\"]"), std::string::npos) << calls;
  EXPECT_EQ(calls.find("Never shown"), std::string::npos);
  EXPECT_FALSE(notifier.serviceMissing());
}

TEST_F(DesktopNotifierTest, ARescheduledKeyReplacesItsPendingReminder) {
  plat::DesktopNotifier notifier("Word Wheel");
  for (int round = 0; round < 3; ++round) {
    notifier.cancelPending(false);
    // Key 1 serves both a day reminder and a banner, and the two count separately: 3 + 1 = 4 after
    // three rounds, not 12. The delays of a day or more keep anything from falling due during the
    // test.
    for (int day : {1, 2, 3}) notifier.schedule({day, false, "Word Wheel", "day", "", std::chrono::hours(24 * day)});
    notifier.schedule({1, true, "", "banner", "PLAY", std::chrono::hours(30)});
  }
  EXPECT_EQ(notifier.pending(), 4u) << "going to the background again does not pile reminders up";
  // Passing true removes the banner and leaves the three day reminders.
  notifier.cancelPending(true);
  EXPECT_EQ(notifier.pending(), 3u);
}

TEST_F(DesktopNotifierTest, WithoutANotificationServiceOneLogLineAndNothingElse) {
  eng::test::LogCapture logs;
  plat::DesktopNotifier notifier("Word Wheel");
  notifier.schedule({1, false, "Word Wheel", "first", "", 0ms});
  ASSERT_TRUE(waitFor([&] { return notifier.serviceMissing(); }));
  // Scheduled only once the service is known to be missing: this reminder too must leave the queue
  // undelivered, without a second log line.
  notifier.schedule({2, false, "Word Wheel", "second", "", 0ms});
  ASSERT_TRUE(notifier.waitIdle(5s));
  EXPECT_EQ(notifier.delivered(), 0);
  EXPECT_EQ(notifier.pending(), 0u);
  EXPECT_EQ(logs.count("no desktop notification service"), 1) << testing::PrintToString(logs.lines);
}

}  // namespace
