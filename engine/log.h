// Plain log lines on stderr ("[info] ...", "[warn] ...", "[error] ..."). Tests can capture
// the lines. Never log secrets.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng::log {
enum class Level { Info, Warn, Error };
void write(Level level, std::string_view msg);
inline void info(std::string_view m) { write(Level::Info, m); }
inline void warn(std::string_view m) { write(Level::Warn, m); }
inline void error(std::string_view m) { write(Level::Error, m); }
// Installs a sink that receives every line (tests); pass nullptr to restore stderr only.
void setSink(std::function<void(Level, std::string_view)> sink);
void setQuiet(bool quiet);  // suppresses stderr output (sink still called)
}  // namespace eng::log
