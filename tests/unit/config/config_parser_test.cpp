/*
 * Feeds configuration texts to ConfigParser::parse and checks which of three outcomes follows: the
 * document is accepted, refused as a whole with a reason, or kept with one unrunnable test
 * switched off. Most inputs start as the packaged default, have one member changed through a JSON
 * pointer, and are dumped back to text, so the parser sees what a real document would give it. A
 * result holds either a config or an error text. One test goes through ConfigLoader::installText
 * to see that a refusal leaves the shared strategy object and the preferences alone, and the last
 * one exercises the small text formats directly.
 */
#include "config/config_parser.h"

#include <functional>

#include "config/config_loader.h"
#include "config/config_text.h"
#include "config_env.h"

namespace game::test {
namespace {

using nlohmann::json;
using ConfigParserTest = ConfigEnv;

TEST_F(ConfigParserTest, PackagedDefaultIsAcceptedAndComplete) {
  auto r = ConfigParser::parse(packagedText());
  ASSERT_TRUE(r.config) << r.error;
  // Parsing succeeds even when a test is switched off, so the log is the place where that would
  // show.
  EXPECT_EQ(logsWith("switched off"), 0) << "the packaged tests must all be runnable";
  const auto& u = *r.config->Update;
  const auto& s = *r.config->Strategies;
  // The flags are worked out before the loop, and && stops at the first missing parent, so an
  // absent member is reported by name instead of being read through an empty optional.
  struct Member {
    const char* name;
    bool present;
  };
  const Member members[] = {
      {"Update.Popup", u.Popup && u.Popup->Title && u.Popup->Content && u.Popup->Button},
      {"Update.Type", u.Type && !u.Type->empty()},
      {"Update.Current_Version", u.Current_Version.has_value()},
      {"Update.NewAppID", u.NewAppID.has_value()},
      {"DailyChallenge_enable", s.DailyChallenge_enable.has_value()},
      {"Quest_enable", s.Quest_enable.has_value()},
      {"Facebook_enable", s.Facebook_enable.has_value()},
      {"LetterHints_enable", s.LetterHints_enable.has_value()},
      {"UFO_Enable", s.UFO_Enable.has_value()},
      {"UFO_Levels", s.UFO_Levels && s.UFO_Levels->EN && s.UFO_Levels->Other},
      {"SkipLevel", s.SkipLevel && s.SkipLevel->SkipLevelsTimes_Letter_Words_X},
      {"AskFriends_words", s.AskFriends_words && s.AskFriends_words->TH},
      {"FullScreenADS", s.FullScreenADS && s.FullScreenADS->PayCountry && s.FullScreenADS->Other &&
                            s.FullScreenADS->Test && s.FullScreenADS->TestCountry && s.FullScreenADS->TestTime},
      {"Video", s.Video && s.Video->Pay && s.Video->NoPay && s.Video->PayCountry},
      {"SpecialOffer", s.SpecialOffer && s.SpecialOffer->price19_99},
      {"Special_Offer_LargePayUser", s.Special_Offer_LargePayUser && s.Special_Offer_LargePayUser->price49_99},
      {"SpecialWord", s.SpecialWord && s.SpecialWord->Set && s.SpecialWord->Test},
      {"Review", s.Review && s.Review->Content && s.Review->TypeArr},
      {"Notification", s.Notification && s.Notification->Content && s.Notification->BarDays &&
                           s.Notification->BannerDays},
      {"User_type", s.User_type && s.User_type->Pay_User && s.User_type->NoPay_User &&
                        s.User_type->NoPay_User->Package_reward && s.User_type->Pay_User->Definition0_7},
      {"Test_India_HintDiscount_V4_6", s.Test_India_HintDiscount_V4_6.has_value()},
      {"zTest_Words_V5_1", s.zTest_Words_V5_1.has_value()},
      {"Test_FADStartLevel_Country", s.Test_FADStartLevel_Country.has_value()},
      {"Test_HintPirce", s.Test_HintPirce.has_value()},
      {"Test_FullADS", s.Test_FullADS.has_value()},
      {"Test_Video", s.Test_Video.has_value()},
      {"Test_Items", s.Test_Items.has_value()},
      {"SpecialOfferTime_Test", s.SpecialOfferTime_Test.has_value()},
      {"zTest_5_2VS4_3", s.zTest_5_2VS4_3.has_value()},
      {"Level_English_enable_NEW", s.Level_English_enable_NEW.has_value()},
      {"zTest_5_6LevelsVideo", s.zTest_5_6LevelsVideo.has_value()},
  };
  for (const auto& m : members) EXPECT_TRUE(m.present) << m.name;
}

// One member of the packaged default replaced (or removed): the whole document is refused, and
// the reason names the member.
TEST_F(ConfigParserTest, BadMemberRejectsWholeDocument) {
  struct Case {
    const char* pointer;
    json value;   // null = remove the member
    // Part of the expected reason, looked up as a substring, so the text around it may differ.
    const char* reasonHas;
  };
  // Many values are nearly right: "10" is a number in quotes and is not converted, 99999999999
  // does not fit 32 bits, 20190231 and 2019/02/30 are days that do not exist, and 10:150-100 has
  // its minimum above its maximum. Others break a rule between members, such as three prompt types
  // with two levels.
  const Case cases[] = {
      {"/Strategies/Quest_enable", "10", "Strategies.Quest_enable: expected a whole number"},
      {"/Strategies/Quest_enable", 2.5, "Quest_enable: expected a whole number"},
      {"/Strategies/Quest_enable", 11, "Quest_enable: value 11 outside"},
      {"/Strategies/UFO_Enable", -2, "UFO_Enable: value -2"},
      {"/Strategies/Level_English_enable_NEW", 99999999999LL, "Level_English_enable_NEW"},
      {"/Strategies/User_type/NoPay_User/Hint_Price", -5, "NoPay_User.Hint_Price"},
      {"/Strategies/User_type/NoPay_User/LetterHints_Coins4_7", json::array({1, 2, 3}), "expected 4 entries, got 3"},
      {"/Strategies/User_type/Pay_User/Definition0_7", json::array({1, 2, 3, 4, 5, 6, 7, 8, 9}), "expected 8 entries"},
      {"/Strategies/User_type/Pay_User/Definition0_7/2", "30", "Definition0_7[2]"},
      {"/Strategies/User_type/Pay_User/Package_reward/0", "10:150-100", "Package_reward[0]"},
      {"/Strategies/User_type/Pay_User/Package_reward/0", "10-60:80", "Package_reward[0]"},
      {"/Strategies/Review/TypeArr", json::array({json::object(), json::object()}), "TypeArr: expected 3 entries"},
      {"/Strategies/Review/TypeArr/1/Type", "1,4,3", "prompt type 4 has no text"},
      {"/Strategies/Review/TypeArr/2/Level", "20,60", "Level has 2 items but Type has 3"},
      {"/Strategies/UFO_Levels/EN/SingleLevels", "5,x", "SingleLevels: \"5,x\" is not a comma list"},
      {"/Strategies/Notification/BarDays", "1;2", "BarDays"},
      {"/Strategies/SpecialWord/TestTime", "2019-01-01", "SpecialWord.TestTime"},
      {"/Strategies/FullScreenADS/TestTime", "2019/02/30-2019/03/01", "FullScreenADS.TestTime"},
      {"/Strategies/Test_India_HintDiscount_V4_6", 20190231, "not a date"},
      {"/Strategies/SpecialOffer/price0_99/0/Prob", 11, "price0_99[0].Prob"},
      {"/Strategies/Video/Pay", json::object(), "Video.Pay: expected a list"},
      {"/Strategies/Video/NoPay/0", 3, "NoPay[0]: expected an object"},
      {"/Strategies/SkipLevel", json::array(), "SkipLevel: expected an object"},
      {"/Update/Popup/Title/US", 5, "Update.Popup.Title.US: expected a text"},
      {"/Update/Type/0/RemindVersion", "5.5", "RemindVersion"},
      {"/Strategies", nullptr, "Strategies: missing"},
      {"/Update", nullptr, "Update: missing"},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case keeps an earlier change from causing the refusal.
    json doc = packagedJson();
    const json::json_pointer ptr(c.pointer);
    // Null has to mean removal here, since the parser treats a null member as absent. The erase
    // goes by key, so a removal case must name a member of an object, not a list entry. In the
    // other branch a mistyped key would quietly add a new member.
    if (c.value.is_null())
      doc[ptr.parent_pointer()].erase(ptr.back());
    else
      doc[ptr] = c.value;
    auto r = ConfigParser::parse(doc.dump());
    EXPECT_FALSE(r.config) << c.pointer;
    EXPECT_NE(r.error.find(c.reasonHas), std::string::npos) << c.pointer << " -> " << r.error;
  }
}

// The fixture starts with empty preferences, so a level count found at the end could only have
// come from the refused document. The source name passed to installText appears in the log line.
TEST_F(ConfigParserTest, RejectedTextLeavesStrategyObjectUntouched) {
  json doc = packagedJson();
  doc["Strategies"]["Quest_enable"] = "all";
  EXPECT_FALSE(ConfigLoader::installText(doc.dump(), "the server"));
  EXPECT_FALSE(StrategyValues::current().hasDocument());
  EXPECT_EQ(logsWith("configuration from the server rejected: Strategies.Quest_enable"), 1);
  EXPECT_FALSE(prefs().HasKey("MaxEnglishLevels_5_3"));
}

// A test that cannot draw a variant is switched off; the rest of the document is kept.
TEST_F(ConfigParserTest, UnrunnableTestIsSwitchedOffNotFatal) {
  struct Case {
    const char* pointer;
    json value;
    // Tells whether the parsed settings lack the test, which is how a switched-off test appears to
    // the code that reads them.
    std::function<bool(const StrategySettings&)> gone;
  };
  const Case cases[] = {
      {"/Strategies/Test_Video/TestType", 0, [](const StrategySettings& s) { return !s.Test_Video; }},
      {"/Strategies/Test_Items/TestType", 2, [](const StrategySettings& s) { return !s.Test_Items; }},
      {"/Strategies/SpecialOfferTime_Test/Type", json::array(), [](const StrategySettings& s) { return !s.SpecialOfferTime_Test; }},
      {"/Strategies/Test_HintPirce/Price", json::array(), [](const StrategySettings& s) { return !s.Test_HintPirce; }},
      {"/Strategies/Test_FullADS/Test/0/LevelADsFrequency", "2", [](const StrategySettings& s) { return !s.Test_FullADS; }},
  };
  for (const auto& c : cases) {
    // Log lines pile up across cases, and the check below expects exactly one from this document.
    logs.clear();
    json doc = packagedJson();
    doc[json::json_pointer(c.pointer)] = c.value;
    auto r = ConfigParser::parse(doc.dump());
    ASSERT_TRUE(r.config) << c.pointer << ": " << r.error;
    EXPECT_TRUE(c.gone(*r.config->Strategies)) << c.pointer;
    // User_type stands in for the rest of the document, which must survive the loss of one test.
    EXPECT_TRUE(r.config->Strategies->User_type.has_value()) << c.pointer;
    EXPECT_EQ(logsWith("switched off"), 1) << c.pointer;
  }
}

TEST_F(ConfigParserTest, GarbageNeverThrowsAndIsRejected) {
  // 100000 unclosed brackets check that deep nesting ends in an error and not in an exhausted
  // stack.
  const std::string deep(100000, '[');
  // The padding alone reaches kMaxTextBytes, so the wrapper pushes the text over the limit.
  // Unknown members such as pad are otherwise accepted, which leaves size as the reason for
  // refusal.
  const std::string big = "{\"Update\":{},\"Strategies\":{},\"pad\":\"" + std::string(ConfigParser::kMaxTextBytes, 'a') + "\"}";
  // The numbers cover NaN, which JSON does not have, 1e400, which is beyond a double, and 2^64 -
  // 1, which is beyond an int. The text with an embedded zero byte is built with an explicit
  // length, because construction from a plain literal would stop at that byte.
  const std::string cases[] = {
      "",
      "   ",
      "{",
      "null",
      "[]",
      "42",
      "\"Update\"",
      "{\"Update\":",
      "\xEF\xBB\xBF",
      "{\"Update\":{\"NewAppID\":\"\xFF\xFE\"},\"Strategies\":{}}",
      "{\"Update\":{},\"Strategies\":[]}",
      "{\"Update\":1,\"Strategies\":{}}",
      "{\"Update\":{},\"Strategies\":{\"Quest_enable\":NaN}}",
      "{\"Update\":{},\"Strategies\":{\"Quest_enable\":1e400}}",
      "{\"Update\":{},\"Strategies\":{\"Quest_enable\":18446744073709551615}}",
      "{\"Update\":{},\"Strategies\":{\"Video\":{\"Pay\":[null,1]}}}",
      std::string("{\"Update\":{}\0,\"Strategies\":{}}", sizeof("{\"Update\":{}\0,\"Strategies\":{}}") - 1),
      deep,
      big,
  };
  for (const auto& text : cases) {
    // Declared outside the macro so that the checks after it can read the result.
    ConfigParser::Result r;
    EXPECT_NO_THROW(r = ConfigParser::parse(text)) << text.substr(0, 60);
    EXPECT_FALSE(r.config) << text.substr(0, 60);
    EXPECT_FALSE(r.error.empty()) << text.substr(0, 60);
  }
}

// A byte order mark by itself is refused above; in front of a document it is skipped. Null members
// come out as empty optionals, and the unknown "Extra" does no harm.
TEST_F(ConfigParserTest, ByteOrderMarkAndNullMembersAreAccepted) {
  auto r = ConfigParser::parse("\xEF\xBB\xBF{\"Update\":{\"NewAppID\":null},\"Strategies\":{\"Video\":null},\"Extra\":[1]}");
  ASSERT_TRUE(r.config) << r.error;
  EXPECT_FALSE(r.config->Update->NewAppID);
  EXPECT_FALSE(r.config->Strategies->Video);
}

TEST_F(ConfigParserTest, TextFormats) {
  using configtext::intList;
  // An empty text is a valid list with no entries. A failed parse would be an empty optional,
  // which does not equal an empty vector.
  EXPECT_EQ(intList(""), std::vector<int>{});
  EXPECT_EQ(intList("3,10,-2"), (std::vector<int>{3, 10, -2}));
  EXPECT_FALSE(intList("3,,4"));
  EXPECT_FALSE(intList("3.5"));
  auto range = configtext::dateRange("2019/03/01-2019/03/15");
  ASSERT_TRUE(range);
  // The last day counts in full: 23:00 on the 15th is inside, midnight at the start of the 16th is
  // outside. An empty range holds no date.
  EXPECT_TRUE(configtext::inDateRange("2019/03/01-2019/03/15", {2019, 3, 15, 23, 0, 0}));
  EXPECT_FALSE(configtext::inDateRange("2019/03/01-2019/03/15", {2019, 3, 16, 0, 0, 0}));
  EXPECT_FALSE(configtext::inDateRange("", {2019, 3, 10, 0, 0, 0}));
  // Country codes match regardless of case. The third argument is the answer for an empty country
  // code, as the next two checks show with false and true.
  EXPECT_TRUE(configtext::countrySetHas("US,GB", "gb", false));
  EXPECT_FALSE(configtext::countrySetHas("us,gb", "", false));
  EXPECT_TRUE(configtext::countrySetHas("us,gb", "", true));
  EXPECT_TRUE(configtext::testCountryMatches("1", "fr"));
  EXPECT_FALSE(configtext::testCountryMatches("1", ""));
  // The form is bound:min-max, so 30:200-300 gives bound 30, minimum 200 and maximum 300.
  auto reward = configtext::packageReward("30:200-300");
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->bound, 30);
  EXPECT_EQ(reward->min, 200);
  EXPECT_EQ(reward->max, 300);
}

}  // namespace
}  // namespace game::test
