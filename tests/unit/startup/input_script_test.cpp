// The --script file: every kind of step is read into what the player runs, and every wrong
// line is refused with the file and the line number, and no steps at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input_script.h"

namespace {

using Action = app::ScriptStep::Action;

// One line of script and the single step it must become; argument is what is left after the action
// once the blanks around it are gone.
struct ReadCase {
  std::string line;
  float at;
  Action action;
  std::string argument;
};

// Spaces and tabs may surround the words of a step, and a closing carriage return is dropped, so
// files with Windows line ends read the same. Blanks inside the argument of type and shot are
// kept, as in "two words". Zero seconds and a leading plus sign are both accepted.
TEST(InputScript, ReadsEveryKindOfStep) {
  const ReadCase cases[] = {
      {"at 2.5 tap Start2/Canvas/playBtn", 2.5f, Action::Tap, "Start2/Canvas/playBtn"},
      {"at 3 tap playBtn", 3, Action::Tap, "playBtn"},
      {"  at\t4   swipe   WAS  ", 4, Action::Swipe, "WAS"},
      {"at 4 swipe слово", 4, Action::Swipe, "слово"},
      {"at 5 key Escape", 5, Action::Key, "Escape"},
      {"at 6 type was", 6, Action::Type, "was"},
      {"at 6 type  two words ", 6, Action::Type, "two words"},
      {"at 6 type ことば", 6, Action::Type, "ことば"},
      {"at 7 shot /tmp/a b.png", 7, Action::Shot, "/tmp/a b.png"},
      {"at 9 quit", 9, Action::Quit, ""},
      {"at 0 quit\r", 0, Action::Quit, ""},
      {"at +1.25 quit", 1.25f, Action::Quit, ""},
  };
  for (const ReadCase& c : cases) {
    // read takes the script's text itself; "s.txt" is just the name used in messages, and no such
    // file is needed.
    const app::InputScript script = app::InputScript::read(c.line, "s.txt");
    ASSERT_TRUE(script.ok()) << c.line << ": " << script.error();
    // Stops the test here if the count is wrong, since steps()[0] below needs a step to exist.
    ASSERT_EQ(script.steps().size(), 1u) << c.line;
    const app::ScriptStep& step = script.steps()[0];
    EXPECT_EQ(step.line, 1) << c.line;
    EXPECT_FLOAT_EQ(step.at, c.at) << c.line;
    EXPECT_EQ(step.action, c.action) << c.line;
    EXPECT_EQ(step.argument, c.argument) << c.line;
  }
}

TEST(InputScript, NamesEachKeyAndTellsTheBackKeyApart) {
  struct KeyCase {
    std::string name;
    bool backKey;
    eng::Key key;
  };
  // Escape is told by backKey alone. The Enter in its row only fills the field and is not
  // compared.
  const KeyCase cases[] = {{"Escape", true, eng::Key::Enter},
                           {"Backspace", false, eng::Key::Backspace},
                           {"Enter", false, eng::Key::Enter},
                           {"Space", false, eng::Key::Space},
                           {"Tab", false, eng::Key::Tab}};
  for (const KeyCase& c : cases) {
    const app::InputScript script = app::InputScript::read("at 1 key " + c.name, "s.txt");
    ASSERT_TRUE(script.ok()) << script.error();
    EXPECT_EQ(script.steps()[0].backKey, c.backKey) << c.name;
    if (!c.backKey) {
      EXPECT_EQ(script.steps()[0].key, c.key) << c.name;
    }
  }
}

TEST(InputScript, SkipsBlankAndCommentLinesAndCountsThemInLineNumbers) {
  const app::InputScript script = app::InputScript::read(
      "# a comment\n\n   \n  # indented comment\nat 1 tap playBtn\r\n\nat 1 swipe WAS\nat 2.5 quit", "s.txt");
  ASSERT_TRUE(script.ok()) << script.error();
  ASSERT_EQ(script.steps().size(), 3u);
  EXPECT_EQ(script.steps()[0].line, 5);
  EXPECT_EQ(script.steps()[1].line, 7);
  EXPECT_EQ(script.steps()[2].line, 8);
  EXPECT_EQ(script.where(script.steps()[2]), "s.txt:8");
  // An empty script is valid and has no steps, so only ok() tells it apart from a refused one.
  EXPECT_TRUE(app::InputScript::read("", "empty.txt").ok());
  EXPECT_TRUE(app::InputScript::read("", "empty.txt").steps().empty());
}

// The text may run over several lines, so the number in the message can be other than 1.
struct Refused {
  std::string text;
  std::string error;  // the whole message
};

TEST(InputScript, RefusesAWrongLineNamingTheFileAndTheLine) {
  const Refused cases[] = {
      {"tap playBtn", "s.txt:1: a step starts with \"at SECONDS\""},
      {"# fine\nat", "s.txt:2: \"at\" needs the seconds"},
      {"at soon tap playBtn", "s.txt:1: not a number of seconds: soon"},
      {"at 2s tap playBtn", "s.txt:1: not a number of seconds: 2s"},
      {"at nan quit", "s.txt:1: not a number of seconds: nan"},
      {"at -1 quit", "s.txt:1: seconds out of range (0 to 2678400, 31 days): -1"},
      {"at inf quit", "s.txt:1: seconds out of range (0 to 2678400, 31 days): inf"},
      {"at 1e400 quit", "s.txt:1: seconds out of range (0 to 2678400, 31 days): 1e400"},
      {"at 3", "s.txt:1: the step has no action (tap, swipe, key, type, shot, open or quit)"},
      {"at 3 click playBtn", "s.txt:1: unknown action \"click\" (tap, swipe, key, type, shot, open or quit)"},
      {"at 3 Tap playBtn", "s.txt:1: unknown action \"Tap\" (tap, swipe, key, type, shot, open or quit)"},
      {"at 3 tap", "s.txt:1: tap needs a node path or name"},
      {"at 3 swipe  ", "s.txt:1: swipe needs a word"},
      {"at 3 swipe WAS SAW", "s.txt:1: swipe needs one word: WAS SAW"},
      {"at 3 key", "s.txt:1: key needs a key name (Escape, Backspace, Enter, Space or Tab)"},
      {"at 3 key escape", "s.txt:1: unknown key \"escape\" (Escape, Backspace, Enter, Space or Tab)"},
      {"at 3 key F1", "s.txt:1: unknown key \"F1\" (Escape, Backspace, Enter, Space or Tab)"},
      {"at 3 type", "s.txt:1: type needs the text to type"},
      {"at 3 type   ", "s.txt:1: type needs the text to type"},
      {"at 3 type \xC3", "s.txt:1: type: the text is not valid UTF-8"},
      {"at 3 type \xC0\xAF", "s.txt:1: type: the text is not valid UTF-8"},
      {"at 3 type \xED\xA0\x80", "s.txt:1: type: the text is not valid UTF-8"},
      {"at 3 shot", "s.txt:1: shot needs a picture file"},
      {"at 3 quit now", "s.txt:1: quit takes nothing after it: now"},
      {"at 1 quit\n\nat 5 tap playBtn\nat 4.5 quit",
       "s.txt:4: time goes backwards: at 4.5 comes after at 5 (line 3)"},
      {"at 1 tap playBtn\nat 2 tap\nat 1 quit", "s.txt:2: tap needs a node path or name"},
  };
  for (const Refused& c : cases) {
    const app::InputScript script = app::InputScript::read(c.text, "s.txt");
    EXPECT_FALSE(script.ok()) << c.text;
    EXPECT_EQ(script.error(), c.error) << c.text;
    // Good lines before the wrong one are dropped as well, such as "at 1 quit" ahead of the step
    // that goes back in time, so half a script can't be run.
    EXPECT_TRUE(script.steps().empty()) << c.text;
  }
}

// No line was reached, so the message has the path but no line number.
TEST(InputScript, AFileThatCannotBeReadIsAnErrorNamingIt) {
  const app::InputScript script = app::InputScript::load("/nonexistent/folder/script.txt");
  EXPECT_FALSE(script.ok());
  EXPECT_EQ(script.error(), "/nonexistent/folder/script.txt: the script cannot be read");
}

}  // namespace
