/*
 * Keeps a list of reminders with due times and sends the due ones to the desktop's notification
 * service from a single worker thread. Public calls only change the lists under mutex_ and signal
 * wake_; run() then picks the next job, closing banners before showing reminders, and releases the
 * lock during bus calls. The same condition variable serves waitIdle(), so signals go to all
 * waiters. The first failed connection or Notify call sets missing_, which empties the list and
 * makes schedule() ignore later reminders.
 */
#include "platform/desktop_notifier.h"

#include <systemd/sd-bus.h>

#include <algorithm>

#include "engine/log.h"

namespace plat {

namespace {
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
// In microseconds, so 2 seconds: one unanswered call can hold the worker, and with it the join in
// the destructor, about this long.
constexpr std::uint64_t kCallTimeoutMicros = 2'000'000;
}  // namespace

struct DesktopNotifier::Bus {
  sd_bus* bus = nullptr;
  ~Bus() {
    if (bus) sd_bus_flush_close_unref(bus);
  }
};

DesktopNotifier::DesktopNotifier(std::string appName) : appName_(std::move(appName)) {
  worker_ = std::thread([this] { run(); });
}

DesktopNotifier::~DesktopNotifier() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock, so the worker cannot test stop_, miss the signal and then go to sleep.
    // Reminders still waiting are not shown.
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void DesktopNotifier::schedule(Reminder reminder) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (missing_) return;
    // The key counts within its channel only: a banner with key 7 leaves a status-bar reminder
    // with key 7 in place.
    std::erase_if(pending_, [&](const Pending& p) {
      return p.reminder.key == reminder.key && p.reminder.banner == reminder.banner;
    });
    // Copied out before the reminder is moved below; a negative delay counts as due now.
    const auto delay = std::max(reminder.delay, std::chrono::milliseconds(0));
    pending_.push_back({std::move(reminder), Clock::now() + delay});
  }
  wake_.notify_all();
}

void DesktopNotifier::cancelPending(bool banners) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Does not reach a reminder that run() has already taken off the list for delivery.
  std::erase_if(pending_, [banners](const Pending& p) { return p.reminder.banner == banners; });
  wake_.notify_all();
}

void DesktopNotifier::closeShownBanners() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The ids are handed to the worker because only it may use the bus; clearing the list keeps a
    // second call from closing them again.
    toClose_.insert(toClose_.end(), shownBanners_.begin(), shownBanners_.end());
    shownBanners_.clear();
  }
  wake_.notify_all();
}

std::size_t DesktopNotifier::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_.size();
}

int DesktopNotifier::delivered() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return delivered_;
}

bool DesktopNotifier::serviceMissing() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return missing_;
}

bool DesktopNotifier::waitIdle(std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> lock(mutex_);
  // Reminders whose time is still ahead do not count, so this can return true while pending() is
  // above 0.
  return wake_.wait_for(lock, limit, [this] {
    const auto now = Clock::now();
    const bool due = std::any_of(pending_.begin(), pending_.end(), [now](const Pending& p) { return p.due <= now; });
    return !busy_ && !due && toClose_.empty();
  });
}

void DesktopNotifier::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    if (!toClose_.empty()) {
      std::vector<std::uint32_t> ids;
      // Taking the whole batch lets other threads add more ids while the lock is released.
      ids.swap(toClose_);
      busy_ = true;
      lock.unlock();
      closeBanners(ids);
      lock.lock();
      busy_ = false;
      wake_.notify_all();
      continue;
    }
    auto next = std::min_element(pending_.begin(), pending_.end(),
                                 [](const Pending& a, const Pending& b) { return a.due < b.due; });
    if (next == pending_.end()) {
      // Tells waitIdle() that nothing is left before the worker sleeps; any later wake-up just
      // runs the loop again from the top.
      wake_.notify_all();
      wake_.wait(lock);
      continue;
    }
    if (next->due > Clock::now()) {
      const Clock::time_point due = next->due;  // the list may change while this waits
      wake_.notify_all();
      wake_.wait_until(lock, due);
      continue;
    }
    // Moved out and erased before unlocking, since another thread may change the list and
    // invalidate the iterator.
    Reminder r = std::move(next->reminder);
    pending_.erase(next);
    busy_ = true;
    // deliver() locks mutex_ itself, so holding it here would deadlock; busy_ keeps waitIdle()
    // from reporting idle meanwhile.
    lock.unlock();
    deliver(r);
    lock.lock();
    busy_ = false;
    wake_.notify_all();
  }
}

void DesktopNotifier::deliver(const Reminder& r) {
  // Runs on the worker thread, the only user of bus_.
  if (!bus_) {
    bus_ = std::make_unique<Bus>();
    const int rc = sd_bus_open_user(&bus_->bus);
    if (rc < 0) {
      bus_.reset();
      std::lock_guard<std::mutex> lock(mutex_);
      if (!missing_) eng::log::info("notify", "no session bus, so no desktop notifications: reminders are not shown");
      missing_ = true;
      pending_.clear();
      return;
    }
    sd_bus_set_method_call_timeout(bus_->bus, kCallTimeoutMicros);
  }
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  const char* title = r.banner ? appName_.c_str() : r.title.c_str();
  int rc = 0;
  // An array argument is passed as its count and then its elements: 2u announces one action, as
  // the pair of its key "default" and its label. The 0u after it is an empty hint map, and -1
  // leaves the display time to the service.
  if (r.banner && !r.button.empty())
    rc = sd_bus_call_method(bus_->bus, kService, kPath, kInterface, "Notify", &error, &reply, "susssasa{sv}i",
                            appName_.c_str(), 0u, "", title, r.text.c_str(), 2u, "default", r.button.c_str(), 0u, -1);
  else
    rc = sd_bus_call_method(bus_->bus, kService, kPath, kInterface, "Notify", &error, &reply, "susssasa{sv}i",
                            appName_.c_str(), 0u, "", title, r.text.c_str(), 0u, 0u, -1);
  if (rc < 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!missing_)
      eng::log::info("notify", std::string("no desktop notification service (") + (error.name ? error.name : "no answer") +
                                   "): reminders are not shown");
    missing_ = true;
    pending_.clear();
  } else {
    std::uint32_t id = 0;
    // An unreadable id becomes 0: the reminder still counts as delivered, but it cannot be closed
    // later.
    if (sd_bus_message_read(reply, "u", &id) < 0) id = 0;
    std::lock_guard<std::mutex> lock(mutex_);
    ++delivered_;
    if (r.banner && id != 0) shownBanners_.push_back(id);
  }
  sd_bus_error_free(&error);
  if (reply) sd_bus_message_unref(reply);
}

void DesktopNotifier::closeBanners(const std::vector<std::uint32_t>& ids) {
  if (!bus_) return;
  for (std::uint32_t id : ids) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    // The result is ignored, as the banner may already be gone from the screen.
    sd_bus_call_method(bus_->bus, kService, kPath, kInterface, "CloseNotification", &error, nullptr, "u", id);
    sd_bus_error_free(&error);
  }
}

}  // namespace plat
