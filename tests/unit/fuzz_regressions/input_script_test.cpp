// Script arguments with control characters (kept fuzz input: a stray carriage return before the
// line end, NULs inside node names) are refused with the line, instead of becoming steps that
// read differently once the file is saved again; a tab inside typed text stays allowed.
#include <gtest/gtest.h>

#include <string>

#include "app/input_script.h"
#include "fuzz_inputs.h"

namespace {

TEST(InputScriptRegression, ControlCharactersInArgumentsAreRefused) {
  const std::string kept = fuzzreg::keptInput("input_script_carriage_return.bytes");
  ASSERT_FALSE(kept.empty());
  struct Case { const char* name; std::string text; std::string error; std::string argument; };
  const Case cases[] = {
      {"kept input", kept, "s.txt:2: tap: the text has a control character", ""},
      {"carriage return before the line end", "at 1 tap Start\r\r\n", "s.txt:1: tap: the text has a control character", ""},
      {"NUL in a node name", std::string("at 1 tap Sta\0rt\n", 15), "s.txt:1: tap: the text has a control character", ""},
      {"delete character", "at 1 type ab\x7f\n", "s.txt:1: type: the text has a control character", ""},
      {"line ending CRLF", "at 1 tap Start\r\n", "", "Start"},
      {"tab inside typed text", "at 1 type a\tb\n", "", "a\tb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto script = app::InputScript::read(c.text, "s.txt");
    EXPECT_EQ(script.error(), c.error);
    if (c.error.empty()) {
      ASSERT_EQ(script.steps().size(), 1u);
      EXPECT_EQ(script.steps()[0].argument, c.argument);
    } else {
      EXPECT_TRUE(script.steps().empty());
    }
  }
}

}  // namespace
