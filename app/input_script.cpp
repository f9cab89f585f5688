/*
 * Turns the text of an input script into timed steps, or into one error and no steps. load() takes
 * the whole file and hands it to read(), which cuts it into lines, skips blank and # lines and
 * passes the others to readStep(). That peels words off the front of the line, looks up the verb
 * and key name in two tables and returns a message, empty when the step is good. read() then puts
 * file and line before the message and checks that times do not go backwards.
 */
#include "app/input_script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/options.h"
#include "platform/text.h"

namespace app {

namespace {

constexpr std::string_view kSpaces = " \t";

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kSpaces);
  return text.substr(first, last - first + 1);
}

// The next word of `rest` (taken off it), or empty at the end.
std::string_view nextWord(std::string_view& rest) {
  rest = trimmed(rest);
  // Without a space end is npos, and substr takes the whole rest. From "at 2.5 quit" the word is
  // "at" and " 2.5 quit" stays, its leading space going at the next call's trim.
  const std::size_t end = rest.find_first_of(kSpaces);
  const std::string_view word = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  return word;
}

// True when `text` is whole UTF-8 (no stray or cut-off bytes, no over-long forms).
bool wholeUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int more = 0;
    char32_t code = 0;
    if (lead < 0x80) { ++i; continue; }
    if ((lead & 0xE0) == 0xC0) { more = 1; code = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { more = 2; code = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { more = 3; code = lead & 0x07; }
    else return false;
    // The character's last byte sits at i + more and has to lie inside the text: a two-byte lead
    // as the final byte gives i + 1 == size and is refused before the loop reads past the end.
    if (i + static_cast<std::size_t>(more) >= text.size()) return false;
    for (int k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Indexed by the number of following bytes, the smallest code that needs that many: C0 80
    // decodes to 0, below 0x80, and is refused as over-long. Entry 0 is not reached, as one-byte
    // characters have already gone on.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

// True when `text` holds a control character other than a tab (a NUL, a stray carriage
// return): no node name, word, text or file name has one.
bool hasControlCharacter(std::string_view text) {
  for (char c : text) {
    // Where char is signed, bytes of 0x80 and up are negative and would count as below 0x20, so
    // non-ASCII letters would be refused without this cast.
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && u != '\t') || u == 0x7F) return true;
  }
  return false;
}

struct KeyName {
  std::string_view name;
  bool backKey;
  eng::Key key;
};
constexpr KeyName kKeyNames[] = {
    {"Escape", true, eng::Key::Enter},       {"Backspace", false, eng::Key::Backspace},
    {"Enter", false, eng::Key::Enter},       {"Space", false, eng::Key::Space},
    {"Tab", false, eng::Key::Tab},
};

struct ActionName {
  std::string_view name;
  ScriptStep::Action action;
  std::string_view needs;  // what the argument is, for errors; empty = none taken
};
// The verbs are also spelled out in readStep()'s messages, so a new row needs those changed too.
// Empty needs makes readStep() refuse an argument.
constexpr ActionName kActions[] = {
    {"tap", ScriptStep::Action::Tap, "a node path or name"},
    {"swipe", ScriptStep::Action::Swipe, "a word"},
    {"key", ScriptStep::Action::Key, "a key name (Escape, Backspace, Enter, Space or Tab)"},
    {"type", ScriptStep::Action::Type, "the text to type"},
    {"shot", ScriptStep::Action::Shot, "a picture file"},
    {"open", ScriptStep::Action::Open, "a popup template name"},
    {"quit", ScriptStep::Action::Quit, ""},
};

// Reads one step; an error message (without the file and line) when the line is wrong.
std::string readStep(std::string_view line, ScriptStep& step) {
  std::string_view rest = line;
  if (nextWord(rest) != "at") return "a step starts with \"at SECONDS\"";
  const std::string_view seconds = nextWord(rest);
  if (seconds.empty()) return "\"at\" needs the seconds";
  std::string_view number = seconds;  // one leading '+' is taken, as from_chars does not
  // "+5" is read as 5, while "+-5" and "++5" keep their plus and fail below.
  if (number.size() > 1 && number.front() == '+' && number[1] != '-' && number[1] != '+') number.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value,
                                         std::chars_format::general);
  // from_chars stops at the first character it cannot use, so "5s" leaves end short and is no
  // number. It does read "nan" and "inf": the first is refused here, the second as out of range
  // below, as is 1e999.
  if (end != number.data() + number.size() || ec == std::errc::invalid_argument || std::isnan(value))
    return "not a number of seconds: " + std::string(seconds);
  if (ec != std::errc() || !std::isfinite(value) || value < 0 || value > kMaxSeconds)
    return "seconds out of range (0 to " + std::to_string(static_cast<long long>(kMaxSeconds)) +
           ", 31 days): " + std::string(seconds);
  step.at = static_cast<float>(value);
  const std::string_view verb = nextWord(rest);
  if (verb.empty()) return "the step has no action (tap, swipe, key, type, shot, open or quit)";
  const ActionName* action = nullptr;
  for (const ActionName& a : kActions)
    if (a.name == verb) action = &a;
  if (!action) return "unknown action \"" + std::string(verb) + "\" (tap, swipe, key, type, shot, open or quit)";
  step.action = action->action;
  // The argument runs to the end of the line, inner spaces kept; spaces at its ends are not
  // part of it (typed spaces are "key Space").
  const std::string_view argument = trimmed(rest);
  if (action->needs.empty()) {
    if (!argument.empty()) return std::string(verb) + " takes nothing after it: " + std::string(argument);
    return {};
  }
  if (argument.empty()) return std::string(verb) + " needs " + std::string(action->needs);
  if (!wholeUtf8(argument)) return std::string(verb) + ": the text is not valid UTF-8";
  if (hasControlCharacter(argument)) return std::string(verb) + ": the text has a control character";
  // A copy, since line is only a view of text that the caller may drop once read() returns.
  step.argument = std::string(argument);
  if (step.action == ScriptStep::Action::Swipe && argument.find_first_of(kSpaces) != std::string_view::npos)
    return "swipe needs one word: " + step.argument;
  if (step.action == ScriptStep::Action::Key) {
    for (const KeyName& k : kKeyNames)
      if (k.name == argument) {
        step.backKey = k.backKey;
        step.key = k.key;
        return {};
      }
    return "unknown key \"" + step.argument + "\" (Escape, Backspace, Enter, Space or Tab)";
  }
  return {};
}

}  // namespace

InputScript InputScript::read(std::string_view text, const std::string& fileName) {
  InputScript script;
  script.fileName_ = fileName;
  int number = 0;
  const ScriptStep* previous = nullptr;
  while (!text.empty() || number == 0) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before blank and # lines are skipped, so the number matches the line in the file.
    ++number;
    // Has to go before trimming, which takes only spaces and tabs: otherwise "quit" in a file with
    // CRLF line ends would be an unknown action.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = trimmed(line);
    if (line.empty() || line.front() == '#') {
      if (text.empty()) break;
      continue;
    }
    ScriptStep step;
    step.line = number;
    std::string problem = readStep(line, step);
    // Equal times pass, so several steps can share a moment and keep their file order.
    if (problem.empty() && previous && step.at < previous->at)
      problem = "time goes backwards: at " + plat::text::fromFloat(step.at) + " comes after at " +
                plat::text::fromFloat(previous->at) + " (line " + std::to_string(previous->line) + ")";
    if (!problem.empty()) {
      script.error_ = fileName + ":" + std::to_string(number) + ": " + problem;
      // Good steps before the wrong line go too, so an error comes with an empty list.
      script.steps_.clear();
      return script;
    }
    script.steps_.push_back(std::move(step));
    // Taken anew after each push_back, which may move the steps and leave the old pointer
    // dangling.
    previous = &script.steps_.back();
    if (text.empty()) break;
  }
  return script;
}

InputScript InputScript::load(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) {
    InputScript script;
    script.fileName_ = fileName;
    script.error_ = fileName + ": the script cannot be read";
    return script;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    InputScript script;
    script.fileName_ = fileName;
    script.error_ = fileName + ": the script cannot be read";
    return script;
  }
  return read(text.str(), fileName);
}

std::string InputScript::where(const ScriptStep& step) const { return fileName_ + ":" + std::to_string(step.line); }

}  // namespace app
