/*
 * Writes labelled lines to stderr and passes each message to an optional sink. One mutex guards
 * the output, the sink and the quiet flag, and the tagged form builds its prefix and then goes
 * through the plain one.
 */
#include "engine/log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace eng::log {
namespace {
// Recursive, so that a sink may log from inside its own call without deadlocking. The static is
// built on first use, which lets static initialisers elsewhere log too.
std::recursive_mutex& mutex() {
  static std::recursive_mutex m;
  return m;
}
std::function<void(Level, std::string_view)>& sink() {
  static std::function<void(Level, std::string_view)> s;
  return s;
}
bool& quiet() {
  static bool q = false;
  return q;
}
const char* label(Level l) {
  switch (l) {
    case Level::Info: return "info";
    case Level::Warn: return "warn";
    case Level::Error: return "error";
  }
  return "?";
}
}  // namespace

void write(Level level, std::string_view msg) {
  std::lock_guard lock(mutex());
  if (!quiet()) {
    std::string line = "[" + std::string(label(level)) + "] " + std::string(msg) + "\n";
    std::fputs(line.c_str(), stderr);
  }
  // The sink gets the message without level label or newline. The view may point into a temporary
  // string, so a sink must copy what it keeps.
  if (sink()) sink()(level, msg);
}

void write(Level level, std::string_view tag, std::string_view msg) {
  std::string line;
  // The 3 covers the two brackets and the space.
  line.reserve(tag.size() + msg.size() + 3);
  line.append("[").append(tag).append("] ").append(msg);
  write(level, line);
}

void setSink(std::function<void(Level, std::string_view)> s) {
  std::lock_guard lock(mutex());
  sink() = std::move(s);
}

void setQuiet(bool q) {
  std::lock_guard lock(mutex());
  quiet() = q;
}

}  // namespace eng::log
