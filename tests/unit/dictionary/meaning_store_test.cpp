// The meaning document reader: well-formed entries are taken, bad ones skipped with a log line,
// text that is no document taken as none; the text rules of the panel.
#include <gtest/gtest.h>

#include "../economy/economy_env.h"
#include "progress/meaning_store.h"

namespace game::test {
namespace {

// Feeds meaning documents as text to MeaningStore and checks which words are kept, how many log
// lines the rejected entries cause, and how the panel's definitions are cleaned and sorted. The
// store is one shared state, so SetUp marks it loaded to keep find() on what a test has parsed.
// The test of the absent packaged document resets that state on purpose, so that find() tries to
// load.
class MeaningStoreTest : public EconomyEnv {
 protected:
  void SetUp() override {
    EconomyEnv::SetUp();
    MeaningStore::state().loaded = true;  // never the packaged document here
  }
};

struct Doc {
  const char* name;
  const char* text;
  std::size_t taken;
  int warnings;
};

TEST_F(MeaningStoreTest, BadEntriesAreSkippedAndTheRestKept) {
  const Doc docs[] = {
      {"not JSON", "[{\"word\":", 0, 1},
      {"not an array", "{\"word\":\"CAT\"}", 0, 1},
      {"empty", "[]", 0, 0},
      {"one good", R"([{"word":"CAT","meanPart":[{"type":"noun","mean":[{"meanAndex":["a cat"]}]}]}])", 1, 0},
      {"word not a string, then a good one",
       R"([{"word":5,"meanPart":[]},{"word":"DOG","meanPart":[{"type":"noun","mean":[{"meanAndex":["a dog"]}]}]}])", 1, 1},
      {"no definitions", R"([{"word":"CAT","meanPart":[{"type":"noun","mean":[]}]}])", 0, 1},
      {"definition not a string", R"([{"word":"CAT","meanPart":[{"type":"noun","mean":[{"meanAndex":[7]}]}]}])", 0, 1},
      {"empty definition list", R"([{"word":"CAT","meanPart":[{"type":"noun","mean":[{"meanAndex":[]}]}]}])", 0, 1},
      {"type missing", R"([{"word":"CAT","meanPart":[{"mean":[{"meanAndex":["x"]}]}]}])", 0, 1},
      {"a comma in the word", R"([{"word":"C,T","meanPart":[{"type":"n","mean":[{"meanAndex":["x"]}]}]}])", 0, 1},
      {"entry not an object", R"([null, 3, "CAT"])", 0, 3},
  };
  // The rows share one store and one list of captured lines. Without emptying both, a warning from
  // one row would count towards the next.
  for (const Doc& d : docs) {
    SCOPED_TRACE(d.name);
    MeaningStore::state().byWord.clear();
    logs.clear();
    EXPECT_EQ(MeaningStore::parse(d.text), d.taken);
    EXPECT_EQ(MeaningStore::state().byWord.size(), d.taken);
    EXPECT_EQ(logsWith("[meaning]"), d.warnings);
  }
}

TEST_F(MeaningStoreTest, ALaterEntryReplacesAnEarlierOne) {
  MeaningStore::parse(R"([{"word":"CAT","meanPart":[{"type":"noun","mean":[{"meanAndex":["first"]}]}]},
                          {"word":"CAT","meanPart":[{"type":"verb","mean":[{"meanAndex":["second"]}]}]}])");
  // The parts of the two entries are not merged: one part is left, the verb of the later entry.
  const auto* parts = MeaningStore::find("CAT");
  ASSERT_NE(parts, nullptr);
  ASSERT_EQ(parts->size(), 1u);
  EXPECT_EQ((*parts)[0].type, "verb");
  EXPECT_EQ(MeaningStore::find("DOG"), nullptr);
}

TEST_F(MeaningStoreTest, ManySkippedEntriesGiveFewLogLines) {
  // The closing 2 ends the array without a trailing comma, so the document is valid JSON with 101
  // entries, none of them an object.
  std::string doc = "[";
  for (int i = 0; i < 100; ++i) doc += "1,";
  doc += "2]";
  EXPECT_EQ(MeaningStore::parse(doc), 0u);
  EXPECT_EQ(logsWith("[meaning]"), 6);  // five entries named, then the count
}

TEST_F(MeaningStoreTest, TheMissingPackagedDocumentGivesNoMeaningsAndOneLine) {
  engine->resources().setRoot("/nonexistent");
  // This clears the loaded flag set in SetUp, so the first find() goes to the resources under the
  // bad root. The second find() must not try and log again, hence one line for two lookups.
  MeaningStore::state() = {};
  EXPECT_EQ(MeaningStore::find("CAT"), nullptr);
  EXPECT_EQ(MeaningStore::find("DOG"), nullptr);
  EXPECT_EQ(logsWith("no meanings"), 1);
}

// Spaces around a hyphen or slash go, the first letter becomes a capital (also the two-byte é),
// and a full stop is added unless the text ends in ? or !. Empty text stays empty and gets no full
// stop.
TEST_F(MeaningStoreTest, DefinitionsAreCleanedUp) {
  const std::pair<const char*, const char*> cases[] = {
      {"new - york / city", "New-york/city."}, {"big?", "Big?"}, {"", ""}, {"a", "A."}, {"3 dogs", "3 dogs."},
      {"éte", "Éte."}, {"ok!", "Ok!"},
  };
  for (auto& [in, out] : cases) EXPECT_EQ(MeaningStore::cleanDefinition(in), out) << in;
}

TEST_F(MeaningStoreTest, PartsWithMoreDefinitionsComeFirst) {
  auto part = [](const char* type, int n) {
    MeaningPart p;
    p.type = type;
    // Only the number of definitions matters to the order, so they are all the same text.
    p.definitions.assign(static_cast<std::size_t>(n), {"d"});
    return p;
  };
  // The counts 2, 1, 3 go in and must come out as 3, 2, 1, that is c, a, b.
  const auto sorted = MeaningStore::ordered({part("a", 2), part("b", 1), part("c", 3)});
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0].type, "c");
  EXPECT_EQ(sorted[1].type, "a");
  EXPECT_EQ(sorted[2].type, "b");
}

}  // namespace
}  // namespace game::test
