// Plain log lines on stderr ("[info] ...", "[warn] ...", "[error] ..."). Tests can capture
// the lines. Never log secrets.
//
// Game code tags each line with its subsystem, so the log can be searched by it:
//   eng::log::warn("board", "level line without words")  ->  "[warn] [board] level line ..."
// Tags are short lower-case words: state, data, config, assets, board, wallet, hints, tree,
// complete, popup, start, app, bot.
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
// The same with a subsystem tag in front of the message ("[tag] message").
void write(Level level, std::string_view tag, std::string_view msg);
inline void info(std::string_view tag, std::string_view m) { write(Level::Info, tag, m); }
inline void warn(std::string_view tag, std::string_view m) { write(Level::Warn, tag, m); }
inline void error(std::string_view tag, std::string_view m) { write(Level::Error, tag, m); }
// Installs a sink that receives every line (tests); pass nullptr to restore stderr only.
void setSink(std::function<void(Level, std::string_view)> sink);
void setQuiet(bool quiet);  // suppresses stderr output (sink still called)
}  // namespace eng::log
