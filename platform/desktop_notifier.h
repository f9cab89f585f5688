// Reminders on the desktop: the freedesktop notification service ("org.freedesktop.Notifications"
// on the session bus), reached over D-Bus. A reminder is scheduled with a delay and shown
// when it is due, by a worker thread of its own, so neither the wait nor a slow bus ever
// holds up a frame (and reminders come while the window is minimised and the game's loop
// sleeps). When no notification service is there, one log line says so and reminders are
// dropped from then on; nothing else happens.
//
// Two channels, as the game schedules them: status-bar reminders (title and text) and
// floating banners (text and a button). A reminder scheduled with the key of a pending one
// replaces it; cancelPending() drops those not shown yet; closeShownBanners() takes banners on
// screen away again.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace plat {

class DesktopNotifier {
 public:
  struct Reminder {
    int key = 0;               // the game's id of the reminder, per channel
    bool banner = false;       // a floating banner (else a status-bar reminder)
    std::string title;         // status-bar reminders: the game's name
    std::string text;
    std::string button;        // banners: the text of their button ("" = none)
    std::chrono::milliseconds delay{0};
  };

  // `appName` is the name the desktop shows for the game. The bus is the session bus of the
  // environment (DBUS_SESSION_BUS_ADDRESS), reached at the first reminder that is due.
  explicit DesktopNotifier(std::string appName);
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  void schedule(Reminder reminder);
  // Drops the reminders of one channel that are not shown yet.
  void cancelPending(bool banners);
  // Closes the banners on screen.
  void closeShownBanners();

  // Reminders waiting for their time.
  std::size_t pending() const;
  // Reminders handed to the notification service so far.
  int delivered() const;
  // True once the bus or the service was found missing (reminders are then dropped).
  bool serviceMissing() const;
  // Waits (up to `limit`) until nothing is due and the worker is idle; for tests.
  bool waitIdle(std::chrono::milliseconds limit) const;

 private:
  struct Bus;
  using Clock = std::chrono::steady_clock;
  struct Pending {
    Reminder reminder;
    Clock::time_point due;
  };
  void run();
  void deliver(const Reminder& r);
  void closeBanners(const std::vector<std::uint32_t>& ids);

  const std::string appName_;
  mutable std::mutex mutex_;
  mutable std::condition_variable wake_;
  std::vector<Pending> pending_;
  std::vector<std::uint32_t> toClose_;
  std::vector<std::uint32_t> shownBanners_;
  bool stop_ = false;
  bool busy_ = false;
  bool missing_ = false;
  int delivered_ = 0;
  std::unique_ptr<Bus> bus_;  // used on the worker thread only
  std::thread worker_;
};

}  // namespace plat
