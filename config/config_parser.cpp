/*
 * Turns JSON text into typed configuration records and refuses the whole document when a value it
 * reads has the wrong type, range or form. Small readers fetch one member each; fill functions
 * combine them per record and nest through readObject() and readObjectList() along the shape of
 * the document. One error context and the path of the current member travel with them, so the
 * error can name the exact place. Absent or null members leave their optional unset; only the two
 * top-level sections are required. Tests with unusable data are removed last, before the document
 * is handed out.
 */
#include "config/config_parser.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "config/config_text.h"
#include "engine/log.h"

namespace game {

namespace {

using json = nlohmann::json;

// The full int range, for a member that has no narrower limit. The upper end also guards the
// unsigned conversion in asInt().
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
// The limits are inclusive, as asInt() rejects only values below lo or above hi: 1000000 coins
// pass, 1000001 reject the document.
constexpr int kCoinsMax = 1'000'000;
constexpr int kCountMax = 1'000'000;
constexpr int kLevelMax = 10'000'000;

// Collects the first error with the path of the member it concerns.
struct Context {
  std::string error;
  bool ok() const { return error.empty(); }
  // Keeps the first error and ignores later ones, because the readers of sibling members go on
  // after a failure. The stored text contains at least ": " and so is not empty, which lets ok()
  // use emptiness as its flag.
  void fail(const std::string& path, const std::string& what) {
    if (error.empty()) error = path + ": " + what;
  }
};

// Top-level members have an empty parent path, so "Update" gets no leading dot, while "Strategies"
// and "Review" give "Strategies.Review".
std::string join(const std::string& path, const char* name) {
  return path.empty() ? std::string(name) : path + "." + name;
}

// The member `name` of `obj`, or null when it is absent or JSON null.
const json* member(const json& obj, const char* name) {
  auto it = obj.find(name);
  if (it == obj.end() || it->is_null()) return nullptr;
  // The pointer refers into the parsed document and stays valid because parse() keeps that
  // document unchanged until all readers have returned.
  return &*it;
}

// Writes out only on success. On failure it records the reason in ctx, so callers need no message
// of their own. A number written as 5.0 is a floating-point value in the JSON library and is
// refused, just like the text "5".
bool asInt(const json& v, int lo, int hi, int& out, const std::string& path, Context& ctx) {
  if (!v.is_number_integer()) {
    ctx.fail(path, "expected a whole number");
    return false;
  }
  // Both signed and unsigned JSON integers land here; compare in the widest type first.
  long long x = 0;
  if (v.is_number_unsigned()) {
    const auto u = v.get<unsigned long long>();
    // This comparison has to come before the cast. 18446744073709551615 would turn into -1 as a
    // long long and then pass the range of a member that admits -1.
    if (u > static_cast<unsigned long long>(kIntMax)) {
      ctx.fail(path, "number out of range");
      return false;
    }
    x = static_cast<long long>(u);
  } else {
    x = v.get<long long>();
  }
  // The narrowing to int further down loses nothing as long as lo and hi are ints themselves,
  // since x then lies between them.
  if (x < lo || x > hi) {
    ctx.fail(path, "value " + std::to_string(x) + " outside " + std::to_string(lo) + ".." + std::to_string(hi));
    return false;
  }
  out = static_cast<int>(x);
  return true;
}

void readInt(const json& obj, const char* name, std::optional<int>& out, int lo, int hi,
             const std::string& path, Context& ctx) {
  const json* v = member(obj, name);
  // An absent member leaves out unset, so the user of the record can tell "not given" from a given
  // 0.
  if (!v) return;
  int x = 0;
  if (asInt(*v, lo, hi, x, join(path, name), ctx)) out = x;
}

// The extra syntax a text must have. Any checks the length alone; the other two also run the text
// through the matching configtext parser.
enum class Form { Any, IntList, DateRange };

bool checkForm(const std::string& s, Form form, const std::string& path, Context& ctx) {
  // The length comes first, so the form parsers see only text of limited size and the messages
  // below, which quote the text, stay limited too. The size counts bytes, so an accented letter in
  // UTF-8 uses more than one.
  if (s.size() > ConfigParser::kMaxStringLength) {
    ctx.fail(path, "text longer than " + std::to_string(ConfigParser::kMaxStringLength) + " bytes");
    return false;
  }
  // The parsed list is dropped and the text is kept as it is. Code that needs the numbers parses
  // the text again, as fillReviewSettings() and switchOffBrokenTests() do.
  if (form == Form::IntList && !configtext::intList(s)) {
    ctx.fail(path, "\"" + s + "\" is not a comma list of whole numbers");
    return false;
  }
  // An empty text is accepted as a date range and stored as a present but empty value, which
  // differs from an absent member.
  if (form == Form::DateRange && !s.empty() && !configtext::dateRange(s)) {
    ctx.fail(path, "\"" + s + "\" is not a date range yyyy/MM/dd-yyyy/MM/dd");
    return false;
  }
  return true;
}

void readString(const json& obj, const char* name, std::optional<std::string>& out, const std::string& path,
                Context& ctx, Form form = Form::Any) {
  const json* v = member(obj, name);
  if (!v) return;
  const std::string p = join(path, name);
  if (!v->is_string()) {
    ctx.fail(p, "expected a text");
    return;
  }
  auto s = v->get<std::string>();
  // The text is moved out only after the check, so a refused text leaves out unset.
  if (checkForm(s, form, p, ctx)) out = std::move(s);
}

// An array member: nothing when absent, false when it is not an array of an allowed length.
const json* arrayMember(const json& obj, const char* name, std::size_t minLen, std::size_t maxLen,
                        const std::string& p, Context& ctx) {
  // Null stands for both "absent" and "refused". Callers return in either case and leave their
  // output unset; only ctx tells the two apart.
  const json* v = member(obj, name);
  if (!v) return nullptr;
  if (!v->is_array()) {
    ctx.fail(p, "expected a list");
    return nullptr;
  }
  // Both limits are inclusive. Equal limits ask for an exact length: with 4 and 4, a list of three
  // gives "expected 4 entries, got 3".
  if (v->size() < minLen || v->size() > maxLen) {
    ctx.fail(p, minLen == maxLen ? "expected " + std::to_string(minLen) + " entries, got " + std::to_string(v->size())
                                 : "expected " + std::to_string(minLen) + ".." + std::to_string(maxLen) +
                                       " entries, got " + std::to_string(v->size()));
    return nullptr;
  }
  return v;
}

void readIntList(const json& obj, const char* name, std::optional<std::vector<int>>& out, int lo, int hi,
                 const std::string& path, Context& ctx, std::size_t minLen = 0,
                 std::size_t maxLen = ConfigParser::kMaxListLength) {
  // Elements extend this path with their index, so a bad third price is reported at
  // "Strategies.Test_HintPirce.Price[2]".
  const std::string p = join(path, name);
  const json* v = arrayMember(obj, name, minLen, maxLen, p, ctx);
  if (!v) return;
  // Items are gathered in a local list and moved out at the end, so one bad element leaves the
  // member unset instead of half filled. With a minimum of 0, an empty JSON list gives a present,
  // empty vector.
  std::vector<int> items;
  for (std::size_t i = 0; i < v->size(); ++i) {
    int x = 0;
    if (!asInt((*v)[i], lo, hi, x, p + "[" + std::to_string(i) + "]", ctx)) return;
    items.push_back(x);
  }
  out = std::move(items);
}

void readStringList(const json& obj, const char* name, std::optional<std::vector<std::string>>& out,
                    const std::string& path, Context& ctx) {
  const std::string p = join(path, name);
  const json* v = arrayMember(obj, name, 0, ConfigParser::kMaxListLength, p, ctx);
  if (!v) return;
  std::vector<std::string> items;
  for (std::size_t i = 0; i < v->size(); ++i) {
    const std::string ip = p + "[" + std::to_string(i) + "]";
    if (!(*v)[i].is_string()) {
      ctx.fail(ip, "expected a text");
      return;
    }
    auto s = (*v)[i].get<std::string>();
    // List entries get the length check only. A caller that needs more structure, as for
    // Package_reward, checks the entries itself after reading.
    if (!checkForm(s, Form::Any, ip, ctx)) return;
    items.push_back(std::move(s));
  }
  out = std::move(items);
}

template <class T, class Fill>
void readObject(const json& obj, const char* name, std::optional<T>& out, const std::string& path, Context& ctx,
                Fill fill) {
  const json* v = member(obj, name);
  if (!v) return;
  const std::string p = join(path, name);
  if (!v->is_object()) {
    ctx.fail(p, "expected an object");
    return;
  }
  // The record starts with its default values and is filled in place. An empty JSON object is
  // therefore accepted and counts as present, with its members as the defaults left them.
  T t{};
  fill(*v, t, p, ctx);
  // The context is shared by the whole parse, so an error in an earlier sibling also keeps this
  // object from being stored. That costs nothing, since parse() refuses the document anyway.
  if (ctx.ok()) out = std::move(t);
}

template <class T, class Fill>
void readObjectList(const json& obj, const char* name, std::optional<std::vector<T>>& out,
                    const std::string& path, Context& ctx, Fill fill, std::size_t minLen = 0,
                    std::size_t maxLen = ConfigParser::kMaxListLength) {
  const std::string p = join(path, name);
  const json* v = arrayMember(obj, name, minLen, maxLen, p, ctx);
  if (!v) return;
  std::vector<T> items;
  // The loop stops once any error is recorded, including one from before this list, as nothing
  // read afterwards could be used.
  for (std::size_t i = 0; i < v->size() && ctx.ok(); ++i) {
    const std::string ip = p + "[" + std::to_string(i) + "]";
    if (!(*v)[i].is_object()) {
      ctx.fail(ip, "expected an object");
      return;
    }
    T t{};
    fill((*v)[i], t, ip, ctx);
    items.push_back(std::move(t));
  }
  if (ctx.ok()) out = std::move(items);
}

// --- the records ---
// The readers below share their parameters: j the JSON object being read, b the record it fills,
// p the path of j in the document (for error texts), c the error context.

// The head of a test definition: the countries it runs in, its statistics number (the member is
// "GA_number" in some tests, "GA_Number" in others) and the variant it draws.
template <class Test>
void readTestHead(const json& j, const char* statisticsName, std::optional<int>& statisticsNumber, Test& b,
                  const std::string& p, Context& c) {
  // statisticsNumber is a field of the same record b. It is passed separately because its C++ name
  // varies with the test type, just as the JSON name does.
  readString(j, "Country", b.Country, p, c);
  readInt(j, statisticsName, statisticsNumber, 0, kCountMax, p, c);
  readInt(j, "TestType", b.TestType, 0, 100, p, c);
}

// No language is required here. A missing one stays unset, and the choice of a replacement is left
// to the code that shows the text.
void fillLocalizedText(const json& j, LocalizedText& b, const std::string& p, Context& c) {
  readString(j, "US", b.US, p, c);
  readString(j, "DE", b.DE, p, c);
  readString(j, "FR", b.FR, p, c);
  readString(j, "IT", b.IT, p, c);
  readString(j, "ES", b.ES, p, c);
  readString(j, "DK", b.DK, p, c);
  readString(j, "NL", b.NL, p, c);
  readString(j, "PT", b.PT, p, c);
  readString(j, "PL", b.PL, p, c);
  readString(j, "SE", b.SE, p, c);
  readString(j, "HU", b.HU, p, c);
  readString(j, "CZ", b.CZ, p, c);
  readString(j, "NO", b.NO, p, c);
  readString(j, "FI", b.FI, p, c);
  readString(j, "JP", b.JP, p, c);
  readString(j, "RU", b.RU, p, c);
  readString(j, "TH", b.TH, p, c);
}

void fillUpdateSettings(const json& j, UpdateSettings& b, const std::string& p, Context& c) {
  readObject(j, "Popup", b.Popup, p, c, [](const json& jj, PopupTexts& pb, const std::string& pp, Context& cc) {
    readObject(jj, "Title", pb.Title, pp, cc, fillLocalizedText);
    readObject(jj, "Content", pb.Content, pp, cc, fillLocalizedText);
    readObject(jj, "Button", pb.Button, pp, cc, fillLocalizedText);
  });
  readObjectList(j, "Type", b.Type, p, c, [](const json& jj, UpdateReminder& t, const std::string& pp, Context& cc) {
    readInt(jj, "RemindTimes", t.RemindTimes, 0, 1000, pp, cc);
    // The version list stays text but has to parse as whole numbers, so a malformed one rejects
    // the document here instead of surfacing later.
    readString(jj, "RemindVersion", t.RemindVersion, pp, cc, Form::IntList);
  });
  readInt(j, "Current_Version", b.Current_Version, 0, 100'000, p, c);
  readString(j, "NewAppID", b.NewAppID, p, c);
}

void fillUfoLevelRule(const json& j, UfoLevelRule& b, const std::string& p, Context& c) {
  readString(j, "SingleLevels", b.SingleLevels, p, c, Form::IntList);
  readInt(j, "Regular_StartLevel", b.Regular_StartLevel, 0, kLevelMax, p, c);
  readInt(j, "Regular_LevelIntervel", b.Regular_LevelIntervel, 0, kLevelMax, p, c);
}

// --- the entries of the rule lists (read with readObjectList) ---

void fillInterstitialRule(const json& j, InterstitialRule& b, const std::string& p, Context& c) {
  readInt(j, "LevelRange", b.LevelRange, 0, kLevelMax, p, c);
  readInt(j, "Show_PerLevel", b.Show_PerLevel, 0, 100'000, p, c);
}

void fillFreeCoinVideoRule(const json& j, FreeCoinVideoRule& b, const std::string& p, Context& c) {
  readInt(j, "Time_Interval", b.Time_Interval, 0, kCountMax, p, c);
  readInt(j, "Times", b.Times, 0, kCountMax, p, c);
  readInt(j, "Days", b.Days, 0, kCountMax, p, c);
}

void fillPriceChance(const json& j, PriceChance& b, const std::string& p, Context& c) {
  // Each chance is limited to 0..10 by itself. The sum over the tiers is not checked.
  readInt(j, "Prob", b.Prob, 0, 10, p, c);
}

void fillSpecialWordRule(const json& j, SpecialWordRule& b, const std::string& p, Context& c) {
  readInt(j, "Level", b.Level, 0, kLevelMax, p, c);
  readInt(j, "Coins", b.Coins, 0, kCoinsMax, p, c);
}

// The price lists of a special offer, cheapest tier first; the offer of the large paying users
// has the 49.99 tier as well.
template <class OfferPrices>
void fillOfferPrices(const json& j, OfferPrices& b, const std::string& p, Context& c) {
  readObjectList(j, "price0_99", b.price0_99, p, c, fillPriceChance);
  readObjectList(j, "price1_99", b.price1_99, p, c, fillPriceChance);
  readObjectList(j, "price2_99", b.price2_99, p, c, fillPriceChance);
  readObjectList(j, "price4_99", b.price4_99, p, c, fillPriceChance);
  readObjectList(j, "price9_99", b.price9_99, p, c, fillPriceChance);
  readObjectList(j, "price19_99", b.price19_99, p, c, fillPriceChance);
  // The test depends on the template type, so for a record without this field the condition is
  // false and the read is dropped at compile time. For the other record it is an ordinary list
  // read.
  if constexpr (requires { b.price49_99; }) readObjectList(j, "price49_99", b.price49_99, p, c, fillPriceChance);
}

void fillReviewSettings(const json& j, ReviewSettings& b, const std::string& p, Context& c) {
  readStringList(j, "Content", b.Content, p, c);
  readObjectList(
      j, "TypeArr", b.TypeArr, p, c,
      [](const json& jj, ReviewRule& t, const std::string& pp, Context& cc) {
        readString(jj, "Country", t.Country, pp, cc);
        readString(jj, "Level", t.Level, pp, cc, Form::IntList);
        readString(jj, "Type", t.Type, pp, cc, Form::IntList);
      },
      3, 3);
  // The cross-checks below need TypeArr and Content read without error. Without TypeArr there is
  // nothing to compare.
  if (!c.ok() || !b.TypeArr) return;
  // Level and Type are parallel lists, and a prompt type t shows Content[t - 1].
  const auto contentCount = static_cast<int>(b.Content ? b.Content->size() : 0);
  for (std::size_t i = 0; i < b.TypeArr->size(); ++i) {
    const auto& e = (*b.TypeArr)[i];
    const std::string ep = p + ".TypeArr[" + std::to_string(i) + "]";
    const auto levels = configtext::intList(e.Level.value_or("")).value_or(std::vector<int>{});
    const auto types = configtext::intList(e.Type.value_or("")).value_or(std::vector<int>{});
    // Level "5,10,20" with Type "1,2" fails with 3 items against 2. When both members are absent
    // the lists are equal in length and the entry passes.
    if (levels.size() != types.size()) {
      c.fail(ep, "Level has " + std::to_string(levels.size()) + " items but Type has " + std::to_string(types.size()));
      return;
    }
    for (int t : types) {
      // Type 0 is allowed although it has no text of its own. With two texts in Content, "0,1,2"
      // passes and 3 is refused, so Content[t - 1] stays in bounds for each t from 1 up.
      if (t < 0 || t > contentCount) {
        c.fail(ep + ".Type", "prompt type " + std::to_string(t) + " has no text in Content");
        return;
      }
    }
  }
}

void fillReminderSettings(const json& j, ReminderSettings& b, const std::string& p, Context& c) {
  readObjectList(j, "Content", b.Content, p, c,
                 [](const json& jj, ReminderText& t, const std::string& pp, Context& cc) {
                   readObject(jj, "Sentence", t.Sentence, pp, cc, fillLocalizedText);
                   readString(jj, "Days", t.Days, pp, cc, Form::IntList);
                 });
  readString(j, "BarDays", b.BarDays, p, c, Form::IntList);
  readString(j, "BannerDays", b.BannerDays, p, c, Form::IntList);
}

void fillUserTypeValues(const json& j, UserTypeValues& b, const std::string& p, Context& c) {
  readInt(j, "UFO_Coins", b.UFO_Coins, 0, kCoinsMax, p, c);
  readInt(j, "Init_Coins", b.Init_Coins, 0, kCoinsMax, p, c);
  readInt(j, "Hint_Price", b.Hint_Price, 0, kCoinsMax, p, c);
  readInt(j, "Number_Price", b.Number_Price, 0, kCoinsMax, p, c);
  // The exact lengths let code index these lists by position, provided it first checks that the
  // member is present.
  readIntList(j, "LetterHints_Coins4_7", b.LetterHints_Coins4_7, 0, kCoinsMax, p, c, 4, 4);
  readIntList(j, "Definition0_7", b.Definition0_7, 0, kCoinsMax, p, c, 8, 8);
  readStringList(j, "Package_reward", b.Package_reward, p, c);
  if (!c.ok() || !b.Package_reward) return;
  for (std::size_t i = 0; i < b.Package_reward->size(); ++i) {
    const auto& s = (*b.Package_reward)[i];
    auto r = configtext::packageReward(s);
    // The entry is parsed only to check it and stays stored as text. The coin limit applies to the
    // upper end of the range, which also holds the lower end down.
    if (!r || r->min < 0 || r->max > kCoinsMax) {
      c.fail(p + ".Package_reward[" + std::to_string(i) + "]", "\"" + s + "\" is not bound:min-max with 0 <= min < max");
      return;
    }
  }
}

// Fills the whole strategy section. Members are looked up by name, so an unknown or misspelt one
// in the JSON is ignored and the field it was meant for stays unset. A failure in one member does
// not stop the reads after it, but it does refuse the document.
void fillStrategySettings(const json& j, StrategySettings& b, const std::string& p, Context& c) {
  // The switches here admit -1 besides 0..10, unlike the counts and prices, which start at 0.
  readInt(j, "DailyChallenge_enable", b.DailyChallenge_enable, -1, 10, p, c);
  readInt(j, "Quest_enable", b.Quest_enable, -1, 10, p, c);
  readInt(j, "Facebook_enable", b.Facebook_enable, -1, 10, p, c);
  readInt(j, "LetterHints_enable", b.LetterHints_enable, -1, 10, p, c);
  readInt(j, "UFO_Enable", b.UFO_Enable, -1, 10, p, c);
  readObject(j, "UFO_Levels", b.UFO_Levels, p, c, [](const json& jj, UfoLevels& u, const std::string& pp, Context& cc) {
    readObject(jj, "EN", u.EN, pp, cc, fillUfoLevelRule);
    readObject(jj, "Other", u.Other, pp, cc, fillUfoLevelRule);
  });
  readObject(j, "SkipLevel", b.SkipLevel, p, c, [](const json& jj, LevelSkipSettings& s, const std::string& pp, Context& cc) {
    readInt(jj, "SkipLevelsEnable", s.SkipLevelsEnable, -1, 10, pp, cc);
    readInt(jj, "SkipLevelsCoins", s.SkipLevelsCoins, 0, kCoinsMax, pp, cc);
    readIntList(jj, "SkipLevelsTimes_Letter_Words_X", s.SkipLevelsTimes_Letter_Words_X, 0, 1000, pp, cc);
  });
  readObject(j, "AskFriends_words", b.AskFriends_words, p, c, fillLocalizedText);
  readObject(j, "FullScreenADS", b.FullScreenADS, p, c,
             [](const json& jj, InterstitialSettings& f, const std::string& pp, Context& cc) {
               readObjectList(jj, "PayCountry", f.PayCountry, pp, cc, fillInterstitialRule);
               readObjectList(jj, "Other", f.Other, pp, cc, fillInterstitialRule);
               readObjectList(jj, "Test", f.Test, pp, cc, fillInterstitialRule);
               readString(jj, "TestCountry", f.TestCountry, pp, cc);
               readString(jj, "TestTime", f.TestTime, pp, cc, Form::DateRange);
             });
  readObject(j, "Video", b.Video, p, c, [](const json& jj, FreeCoinVideoSettings& v, const std::string& pp, Context& cc) {
    readString(jj, "PayCountry", v.PayCountry, pp, cc);
    readInt(jj, "LevelReach", v.LevelReach, 0, kLevelMax, pp, cc);
    readInt(jj, "OpenStoreTimes", v.OpenStoreTimes, 0, kCountMax, pp, cc);
    readInt(jj, "Paycoin", v.Paycoin, 0, kCoinsMax, pp, cc);
    readInt(jj, "NoPaycoin", v.NoPaycoin, 0, kCoinsMax, pp, cc);
    readObjectList(jj, "Pay", v.Pay, pp, cc, fillFreeCoinVideoRule);
    readObjectList(jj, "NoPay", v.NoPay, pp, cc, fillFreeCoinVideoRule);
  });
  // The template argument is written out because a template name alone gives readObject() no type
  // from which to deduce its Fill parameter.
  readObject(j, "SpecialOffer", b.SpecialOffer, p, c, fillOfferPrices<SpecialOfferPrices>);
  readObject(j, "Special_Offer_LargePayUser", b.Special_Offer_LargePayUser, p, c,
             fillOfferPrices<LargeSpecialOfferPrices>);
  readObject(j, "SpecialWord", b.SpecialWord, p, c,
             [](const json& jj, SpecialWordSettings& s, const std::string& pp, Context& cc) {
               readObjectList(jj, "Set", s.Set, pp, cc, fillSpecialWordRule);
               readObjectList(jj, "Test", s.Test, pp, cc, fillSpecialWordRule);
               readString(jj, "TestCountry", s.TestCountry, pp, cc);
               readString(jj, "TestTime", s.TestTime, pp, cc, Form::DateRange);
             });
  readObject(j, "Review", b.Review, p, c, fillReviewSettings);
  readObject(j, "Notification", b.Notification, p, c, fillReminderSettings);
  readObject(j, "User_type", b.User_type, p, c, [](const json& jj, UserTypes& u, const std::string& pp, Context& cc) {
    readObject(jj, "Pay_User", u.Pay_User, pp, cc, fillUserTypeValues);
    readObject(jj, "NoPay_User", u.NoPay_User, pp, cc, fillUserTypeValues);
  });
  readInt(j, "Test_India_HintDiscount_V4_6", b.Test_India_HintDiscount_V4_6, 0, 99'991'231, p, c);
  // The range above still lets through numbers such as 20241399, so the calendar check follows. 0
  // is accepted without being a date.
  if (c.ok() && b.Test_India_HintDiscount_V4_6 && *b.Test_India_HintDiscount_V4_6 != 0 &&
      !configtext::yyyymmdd(*b.Test_India_HintDiscount_V4_6))
    c.fail(join(p, "Test_India_HintDiscount_V4_6"), "not a date written as yyyymmdd");
  readString(j, "zTest_Words_V5_1", b.zTest_Words_V5_1, p, c);
  readString(j, "Test_FADStartLevel_Country", b.Test_FADStartLevel_Country, p, c);
  readObject(j, "Test_HintPirce", b.Test_HintPirce, p, c,
             [](const json& jj, HintPriceTest& t, const std::string& pp, Context& cc) {
               readString(jj, "Country", t.Country, pp, cc);
               readInt(jj, "GA_number", t.GA_number, 0, kCountMax, pp, cc);
               readIntList(jj, "Price", t.Price, 0, kCoinsMax, pp, cc);
             });
  readObject(j, "Test_FullADS", b.Test_FullADS, p, c,
             [](const json& jj, InterstitialTest& t, const std::string& pp, Context& cc) {
               // The number of variants is not compared with TestType here. That happens in
               // switchOffBrokenTests(), where a mismatch costs only the test and not the
               // document.
               readTestHead(jj, "GA_number", t.GA_number, t, pp, cc);
               readString(jj, "TestLevelRange", t.TestLevelRange, pp, cc, Form::IntList);
               readObjectList(jj, "Test", t.Test, pp, cc,
                              [](const json& j3, InterstitialTestRule& s, const std::string& p3, Context& c3) {
                                readInt(j3, "TimeInterval", s.TimeInterval, 0, kCountMax, p3, c3);
                                readString(j3, "LevelADsFrequency", s.LevelADsFrequency, p3, c3, Form::IntList);
                              });
             });
  readObject(j, "Test_Video", b.Test_Video, p, c, [](const json& jj, VideoTest& t, const std::string& pp, Context& cc) {
    readTestHead(jj, "GA_number", t.GA_number, t, pp, cc);
    readObjectList(jj, "Type", t.Type, pp, cc,
                   [](const json& j3, VideoTestRule& s, const std::string& p3, Context& c3) {
                     readInt(j3, "TimeInterval", s.TimeInterval, 0, kCountMax, p3, c3);
                     readInt(j3, "Coins", s.Coins, 0, kCoinsMax, p3, c3);
                     readInt(j3, "Times", s.Times, 0, kCountMax, p3, c3);
                   });
  });
  readObject(j, "Test_Items", b.Test_Items, p, c, [](const json& jj, ItemTest& t, const std::string& pp, Context& cc) {
    readTestHead(jj, "GA_Number", t.GA_Number, t, pp, cc);
    readObjectList(jj, "Type", t.Type, pp, cc,
                   [](const json& j3, ItemTestRule& s, const std::string& p3, Context& c3) {
                     readInt(j3, "LH", s.LH, 0, kCoinsMax, p3, c3);
                     readInt(j3, "LF", s.LF, 0, kCoinsMax, p3, c3);
                   });
  });
  readObject(j, "SpecialOfferTime_Test", b.SpecialOfferTime_Test, p, c,
             [](const json& jj, SpecialOfferTimeTest& t, const std::string& pp, Context& cc) {
               readTestHead(jj, "GA_Number", t.GA_Number, t, pp, cc);
               // The lower limit is 1, so a 0 anywhere in this list rejects the document.
               readIntList(jj, "Type", t.Type, 1, 100'000, pp, cc);
             });
  readString(j, "zTest_5_2VS4_3", b.zTest_5_2VS4_3, p, c);
  readInt(j, "Level_English_enable_NEW", b.Level_English_enable_NEW, -kLevelMax, kLevelMax, p, c);
  // With the full int range the remaining conditions are that the value is a whole number and fits
  // an int.
  readInt(j, "zTest_5_6LevelsVideo", b.zTest_5_6LevelsVideo, kIntMin, kIntMax, p, c);
}

// --- tests that cannot run are switched off, the rest of the document stays ---

template <class Test>
void dropTest(std::optional<Test>& test, const char* name, const std::string& why) {
  eng::log::warn("config", std::string("configuration: test ") + name + " switched off: " + why);
  // Resetting the optional makes the test look as if the document had never contained it.
  // References into the test are invalid from here on, so callers finish with them first.
  test.reset();
}

// A test with `variants` variants and the given TestType can draw a variant.
std::string variantProblem(const std::optional<int>& testType, std::size_t variants) {
  // An absent TestType counts as 0 and therefore switches the test off.
  const int t = testType.value_or(0);
  if (t < 1) return "TestType " + std::to_string(t) + " is below 1";
  // TestType counts variants from 1, so 3 needs at least three of them. t is known to be 1 or more
  // here, so the cast cannot wrap a negative number into a huge one. An empty result means no
  // problem.
  if (variants < static_cast<std::size_t>(t))
    return "TestType " + std::to_string(t) + " but only " + std::to_string(variants) + " variants";
  return {};
}

// Expects a section that was read without error. Wrong types or ranges inside a test have already
// refused the document; what is left are well-formed values that do not fit together.
void switchOffBrokenTests(StrategySettings& s) {
  if (s.Test_HintPirce && (!s.Test_HintPirce->Price || s.Test_HintPirce->Price->empty()))
    dropTest(s.Test_HintPirce, "Test_HintPirce", "no prices");
  if (s.Test_FullADS) {
    auto& t = *s.Test_FullADS;
    std::string why = variantProblem(t.TestType, t.Test ? t.Test->size() : 0);
    // Comparing the lists only makes sense once the variant count is right, and an earlier reason
    // must not be overwritten.
    if (why.empty() && t.Test) {
      const auto ranges = configtext::intList(t.TestLevelRange.value_or("")).value_or(std::vector<int>{});
      for (const auto& v : *t.Test) {
        const auto f = configtext::intList(v.LevelADsFrequency.value_or("")).value_or(std::vector<int>{});
        // All variants are checked, not just the one TestType selects. Three level ranges with a
        // variant of "1,2" give "2 frequencies for 3 level ranges" and drop the whole test.
        if (f.size() != ranges.size()) {
          why = "a variant has " + std::to_string(f.size()) + " frequencies for " + std::to_string(ranges.size()) +
                " level ranges";
          break;
        }
      }
    }
    if (!why.empty()) dropTest(s.Test_FullADS, "Test_FullADS", why);
  }
  if (s.Test_Video) {
    auto why = variantProblem(s.Test_Video->TestType, s.Test_Video->Type ? s.Test_Video->Type->size() : 0);
    if (!why.empty()) dropTest(s.Test_Video, "Test_Video", why);
  }
  if (s.Test_Items) {
    auto why = variantProblem(s.Test_Items->TestType, s.Test_Items->Type ? s.Test_Items->Type->size() : 0);
    if (!why.empty()) dropTest(s.Test_Items, "Test_Items", why);
  }
  if (s.SpecialOfferTime_Test) {
    auto& t = *s.SpecialOfferTime_Test;
    auto why = variantProblem(t.TestType, t.Type ? t.Type->size() : 0);
    if (!why.empty()) dropTest(s.SpecialOfferTime_Test, "SpecialOfferTime_Test", why);
  }
}

}  // namespace

// The result holds either a document or an error text. Each early return sets the error and leaves
// config empty.
ConfigParser::Result ConfigParser::parse(std::string_view text) {
  Result r;
  // Skips a UTF-8 byte order mark before the size is measured, so it does not count towards the
  // limit. The casts matter where char is signed, as 0xEF would otherwise compare as a negative
  // number.
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
      static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
    text.remove_prefix(3);
  // Checked before parsing, so an oversized text is refused without building a JSON tree from it.
  if (text.size() > kMaxTextBytes) {
    r.error = "document of " + std::to_string(text.size()) + " bytes is larger than " + std::to_string(kMaxTextBytes);
    return r;
  }
  // The last argument turns parse exceptions off; a syntax error comes back as a discarded value
  // instead.
  const json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    r.error = "not valid JSON";
    return r;
  }
  if (!doc.is_object()) {
    r.error = "the document is not a JSON object";
    return r;
  }
  Context ctx;
  ConfigDocument cfg;
  try {
    // The empty path marks the top level. Both sections are read even if the first fails, but the
    // first error is the one reported.
    readObject(doc, "Update", cfg.Update, "", ctx, fillUpdateSettings);
    readObject(doc, "Strategies", cfg.Strategies, "", ctx, fillStrategySettings);
  } catch (const std::exception& e) {
    // Every access above is checked; this only guards against running out of memory.
    ctx.fail("document", e.what());
  }
  // A section with a bad value is unset as well, so the check for an earlier error keeps "missing"
  // for sections that are really absent or null.
  if (ctx.ok() && !cfg.Update) ctx.fail("Update", "missing");
  if (ctx.ok() && !cfg.Strategies) ctx.fail("Strategies", "missing");
  if (!ctx.ok()) {
    r.error = ctx.error;
    return r;
  }
  // Has to follow the error check, which guarantees that Strategies is present, and to precede the
  // move, so the caller receives the document without the dropped tests.
  switchOffBrokenTests(*cfg.Strategies);
  r.config = std::move(cfg);
  return r;
}

}  // namespace game
