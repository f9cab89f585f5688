// The input script of a run (--script FILE). A script that reads has steps in the order of its
// lines and of time, each within 0 and the longest run, with an argument exactly when its
// action takes one (whole UTF-8, no spaces at its ends, one word for a swipe, a known key);
// written back as lines it reads the same. A script that does not read names the file and the
// line, and has no steps.
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/input_script.h"
#include "app/options.h"
#include "fuzz_support.h"

namespace {

const char* verb(app::ScriptStep::Action a) {
  using A = app::ScriptStep::Action;
  switch (a) {
    case A::Tap: return "tap";
    case A::Swipe: return "swipe";
    case A::Key: return "key";
    case A::Type: return "type";
    case A::Shot: return "shot";
    case A::Open: return "open";
    case A::Quit: return "quit";
  }
  return "?";
}

bool sameSteps(const std::vector<app::ScriptStep>& a, const std::vector<app::ScriptStep>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].at != b[i].at || a[i].action != b[i].action || a[i].argument != b[i].argument ||
        a[i].backKey != b[i].backKey || a[i].key != b[i].key)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wgfuzz::quietLogs();
  const std::string_view text = wgfuzz::asText(data, size);
  const auto script = app::InputScript::read(text, "fuzz.txt");
  FUZZ_CHECK(script.ok() == script.error().empty());
  if (!script.ok()) {
    FUZZ_CHECK(script.steps().empty());
    FUZZ_CHECK(script.error().rfind("fuzz.txt:", 0) == 0);
    return 0;
  }
  std::string written;
  int previousLine = 0;
  float previousAt = 0;
  for (const auto& step : script.steps()) {
    FUZZ_CHECK(step.line > previousLine);
    FUZZ_CHECK(step.at >= previousAt && step.at <= app::kMaxSeconds);
    previousLine = step.line;
    previousAt = step.at;
    const bool takesNothing = step.action == app::ScriptStep::Action::Quit;
    FUZZ_CHECK(step.argument.empty() == takesNothing);
    if (!step.argument.empty()) {
      FUZZ_CHECK(step.argument.front() != ' ' && step.argument.back() != ' ');
      for (char ch : step.argument) FUZZ_CHECK(static_cast<unsigned char>(ch) >= 0x20 || ch == '\t');
    }
    if (step.action == app::ScriptStep::Action::Swipe) FUZZ_CHECK(step.argument.find(' ') == std::string::npos);
    char at[32];
    std::snprintf(at, sizeof at, "%.9g", static_cast<double>(step.at));
    written += std::string("at ") + at + " " + verb(step.action) + (takesNothing ? "" : " " + step.argument) + "\n";
  }
  const auto again = app::InputScript::read(written, "again.txt");
  FUZZ_CHECK(again.ok() && sameSteps(again.steps(), script.steps()));
  return 0;
}
