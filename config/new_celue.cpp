/*
 * Answers the game's questions about switches, prices, rewards and prompt texts from one installed
 * configuration document, falling back to built-in defaults or empty texts. install() stores the
 * document and runs init(), which picks the review group and the price set and fills the video
 * limits in chelue. Later queries combine those results with progress from ShareClass and the
 * stored preferences. The price set is a copy chosen in init(), so a later change of
 * chelue::usertype does not switch it.
 */
#include "config/new_celue.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "config/chelue.h"
#include "config/config_text.h"
#include "config/strategy_defaults.h"
#include "core/read_puzzle.h"
#include "core/share_class.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace d = strategy_defaults;

namespace {

std::unique_ptr<NewCelue>& processObject() {
  static std::unique_ptr<NewCelue> object;
  return object;
}

plat::Prefs& prefs() { return plat::Prefs::shared(); }

// A null bean and an absent field both give the fallback, so callers need no checks along the
// chain. The fallback's type is taken from the field, not deduced from the argument, and the
// result is a copy.
template <class T, class M>
auto orDefault(const T* bean, M T::* field, decltype((bean->*field).value()) fallback) {
  if (!bean) return fallback;
  return (bean->*field).value_or(fallback);
}

template <class T>
const T* ptr(const std::optional<T>& o) {
  return o ? &*o : nullptr;
}

std::vector<int> intItems(const std::optional<std::string>& text) {
  return configtext::intList(text.value_or("")).value_or(std::vector<int>{});
}

int finishedLevels() { return prefs().GetInt(ShareClass::FINISHNUM()); }

}  // namespace

NewCelue::NewCelue() { single = this; }

NewCelue::~NewCelue() {
  // A newer instance may have taken over `single`; destroying the older one must not clear it.
  if (single == this) single = nullptr;
}

NewCelue& NewCelue::current() {
  if (single) return *single;
  auto& object = processObject();
  object = std::make_unique<NewCelue>();
  return *object;
}

bool NewCelue::install(ConfigClass doc) {
  if (config) {
    eng::log::warn("configuration: a document is already installed; the new one is ignored");
    return false;
  }
  // The document must be in place before init(), whose steps read it through strategies().
  config = std::move(doc);
  init();
  return true;
}

void NewCelue::init() {
  // Country and user type (group assignment) come first and are added with the strategy
  // groups; until then the player counts as non-paying with no country code.
  initReviewType();
  initUsertype();
  initVedio();
  // The daily offer keeps its start values until the offer step exists.
  if (readLevelData) readLevelData();
  if (startAds) startAds();
  // The tool-price, offer-time and 5.2/4.3 tests run here once the strategy groups exist.
  initEnableEnglishLevels();
}

void NewCelue::initReviewType() {
  const auto* review = strategies() ? ptr(strategies()->Review) : nullptr;
  std::string group0;
  if (review && review->TypeArr && !review->TypeArr->empty()) group0 = (*review->TypeArr)[0].Country.value_or("");
  // An empty country code counts as a match and gives 0. A known code without a country list
  // matches nothing, so ContryA decides. getRtype() uses the number as an index into TypeArr.
  if (configtext::countrySetHas(group0, contry, true))
    Rtype = 0;
  else
    Rtype = ContryA ? 1 : 2;
}

void NewCelue::initUsertype() {
  const auto* types = strategies() ? ptr(strategies()->User_type) : nullptr;
  // Cleared first so that a missing set leaves no earlier choice behind; the price queries then
  // use the defaults.
  Usertype.reset();
  if (!types) return;
  const auto& chosen = chelue::usertype ? types->Pay_User : types->NoPay_User;
  if (chosen) Usertype = *chosen;
}

void NewCelue::initVedio() {
  auto& p = prefs();
  // This one key decides for all three values: when it exists, the document is not consulted.
  if (p.HasKey("videonumber5_0")) {
    chelue::freetime = p.GetInt("videotimeinterval5_0");
    chelue::freenumb = p.GetInt("videotimes5_0");
    chelue::freecoin = p.GetInt("videocoins5_0");
    return;
  }
  const auto* video = strategies() ? ptr(strategies()->Video) : nullptr;
  if (!video) return;
  chelue::freecoin = chelue::usertype ? video->Paycoin.value_or(d::kFreeVideoCoins)
                                      : video->NoPaycoin.value_or(d::kFreeVideoCoins);
  const auto& list = chelue::usertype ? video->Pay : video->NoPay;
  if (!list) return;
  const int days = chelue::dayanz();
  for (const auto& e : *list) {
    // The first entry whose Days exceeds the day count wins, so entries need ascending Days. With
    // 3 and 7 at a count of 3, the second applies. If none fits, freetime and freenumb keep their
    // previous values.
    if (e.Days.value_or(0) > days) {
      chelue::freetime = e.Time_Interval.value_or(d::kFreeVideoMinutes);
      chelue::freenumb = e.Times.value_or(d::kFreeVideoCap);
      return;
    }
  }
}

void NewCelue::initEnableEnglishLevels() { ReadPuzzle::extendEnglishLevels(EnglishLevelCount()); }

// --- helpers ---

const StrategyBean* NewCelue::strategies() const { return config ? ptr(config->Strategies) : nullptr; }

int NewCelue::group() const { return prefs().GetInt("usertype4_0"); }

int NewCelue::priceOf(PriceSetInt field, int fallback) const { return orDefault(ptr(Usertype), field, fallback); }

// --- feature switches ---

bool NewCelue::questActive() const {
  // The limit is exclusive: with 50, group 49 has the quest and group 50 does not.
  return group() < orDefault(strategies(), &StrategyBean::Quest_enable, d::kQuestEnable);
}

bool NewCelue::fbactive() const {
  return group() < orDefault(strategies(), &StrategyBean::Facebook_enable, d::kFacebookEnable);
}

bool NewCelue::dailyChallengeForGroup() const {
  return group() < orDefault(strategies(), &StrategyBean::DailyChallenge_enable, d::kDailyChallengeEnable);
}

bool NewCelue::MulActive() const {
  // The limit is inclusive here: with 50, group 50 still passes, unlike in questActive().
  if (group() > orDefault(strategies(), &StrategyBean::LetterHints_enable, d::kLetterHintsEnable)) return false;
  const int guan = ShareClass::guan;
  if (guan < 30) return false;
  auto& p = prefs();
  return !(p.HasKey("mulhintLV") && p.GetInt("mulhintLV") == guan);
}

namespace {
struct FrogRule {
  std::string singles;
  int start = 0, interval = 0;
};

FrogRule frogRule(const StrategyBean* s, bool english) {
  // Starts from the defaults and replaces field by field, so a partly filled item keeps the
  // default for the rest.
  FrogRule r{d::kUfoSingleLevels, d::kUfoRegularStart, d::kUfoRegularInterval};
  const UFOBean* ufo = s ? ptr(s->UFO_Levels) : nullptr;
  const UFOItemBean* item = ufo ? ptr(english ? ufo->EN : ufo->Other) : nullptr;
  if (!item) return r;
  r.singles = item->SingleLevels.value_or(r.singles);
  r.start = item->Regular_StartLevel.value_or(r.start);
  r.interval = item->Regular_LevelIntervel.value_or(r.interval);
  return r;
}
}  // namespace

bool NewCelue::frogQuest() const {
  if (group() > orDefault(strategies(), &StrategyBean::UFO_Enable, d::kUfoEnable)) return false;
  const auto singles = configtext::intList(frogRule(strategies(), true).singles).value_or(std::vector<int>{});
  // Without a first single level there is no threshold, and no quest.
  return !singles.empty() && finishedLevels() >= singles.front();
}

bool NewCelue::FrogActive() const {
  if (group() > orDefault(strategies(), &StrategyBean::UFO_Enable, d::kUfoEnable)) return false;
  const int guan = ShareClass::guan;
  if (guan < finishedLevels()) return false;
  const auto rule = frogRule(strategies(), ShareClass::languenow == 0);
  // guan counts from 0, the rule's levels from 1. Single levels are compared as text and before
  // the start level is looked at, so one may lie below it.
  const int n = guan + 1;
  for (const auto& item : plat::text::split(rule.singles, ','))
    if (item == std::to_string(n)) return true;
  if (n < rule.start) return false;
  // A zero interval means the start level alone, and the early return keeps the remainder below
  // from dividing by zero. With start 20 and interval 5 the levels are 20, 25, 30 and so on.
  if (rule.interval == 0) return n == rule.start;
  return (n - rule.start) % rule.interval == 0;
}

bool NewCelue::SkipLevelActive(int letters) const {
  if (letters <= 4) return false;
  const auto* s = skip();
  if (group() >= orDefault(s, &SkiplevelBean::SkipLevelsEnable, d::kSkipLevelsEnable)) return false;
  // Leaves out the last level: with Guannum() at 100, guan 98 passes and 99 does not.
  return ShareClass::guan < ShareClass::Guannum() - 1;
}

// --- prices and rewards ---

int NewCelue::GethintPrice() const {
  int price = priceOf(&PriceSet::Hint_Price, d::kHintPrice);
  auto& p = prefs();
  // A stored price replaces the one from the document, and the lucky factor then applies to
  // whichever was chosen. The cast drops the fraction: 0.5 * 25 gives 12.
  if (p.HasKey("hintpirce5_0")) price = p.GetInt("hintpirce5_0");
  if (luckyHintFactor) {
    if (auto factor = luckyHintFactor()) return static_cast<int>(*factor * static_cast<float>(price));
  }
  return price;
}

int NewCelue::GetLetterHintsCoins(int letters) const {
  if (letters <= 3) return d::kLetterHintsCoins3;
  const int i = std::min(letters, 7) - 4;   // longer words pay the 7-letter price
  const auto* set = ptr(Usertype);
  if (set && set->LetterHints_Coins4_7) return (*set->LetterHints_Coins4_7)[static_cast<std::size_t>(i)];
  return d::kLetterHintsCoins4_7[i];
}

int NewCelue::GetDefinition(int index) const {
  const int i = std::clamp(index, 0, 7);
  const auto* set = ptr(Usertype);
  if (set && set->Definition0_7) return (*set->Definition0_7)[static_cast<std::size_t>(i)];
  return d::kDefinition0_7[i];
}

int NewCelue::GetKeyNumPrice() const { return priceOf(&PriceSet::Number_Price, d::kNumberPrice); }
int NewCelue::UfoCoin() const { return priceOf(&PriceSet::UFO_Coins, d::kUfoCoins); }
int NewCelue::GetInitCoins() const { return priceOf(&PriceSet::Init_Coins, d::kInitCoins); }

int NewCelue::GetPackageReward() const {
  auto& rng = eng::Random::shared();
  const auto* set = ptr(Usertype);
  if (set && set->Package_reward) {
    for (const auto& entry : *set->Package_reward) {
      auto r = configtext::packageReward(entry);
      // The first readable entry whose bound reaches the current pack wins, so bounds need
      // ascending order: with 10 and 20, pack 12 takes the second. Unreadable entries are passed
      // over.
      if (r && r->bound >= ShareClass::Pack) return rng.range(r->min, r->max);
    }
  }
  return rng.range(d::kPackageRewardMin, d::kPackageRewardMax);
}

const SkiplevelBean* NewCelue::skip() const { return strategies() ? ptr(strategies()->SkipLevel) : nullptr; }

int NewCelue::skipCoin() const { return orDefault(skip(), &SkiplevelBean::SkipLevelsCoins, d::kSkipLevelsCoins); }

std::vector<int> NewCelue::skipnum(int letters, int words) const {
  std::vector<int> factors(std::begin(d::kSkipTimes), std::end(d::kSkipTimes));
  if (const auto* s = skip(); s && s->SkipLevelsTimes_Letter_Words_X) factors = *s->SkipLevelsTimes_Letter_Words_X;
  std::vector<int> out;
  for (int x : factors) out.push_back(x * letters * words);
  return out;
}

int NewCelue::getSpewCoin() const {
  const auto* sw = strategies() ? ptr(strategies()->SpecialWord) : nullptr;
  if (!sw) return d::kSpecialWordCoins;
  const std::string testCountry = sw->TestCountry.value_or("x");
  // "x" stands for no test. It needs its own check because an empty country code matches any set
  // here and would otherwise pass the country condition.
  const bool test = plat::text::toLower(testCountry) != "x" && configtext::countrySetHas(testCountry, contry, true) &&
                    configtext::inDateRange(sw->TestTime.value_or(""), eng::date::today());
  const auto& list = test ? sw->Test : sw->Set;
  if (list) {
    for (const auto& e : *list)
      if (e.Level.value_or(0) > ShareClass::guan) return e.Coins.value_or(d::kSpecialWordCoins);
  }
  return d::kSpecialWordCoins;
}

// Sets specialTime as a side effect, so that the time and the returned coins belong to the same
// hsales state.
int NewCelue::ToSpecialCoin() {
  const bool bought = prefs().GetInt("hsales") != 0;
  specialTime = bought ? 1200 : 1500;
  return bought ? 500 : 200;
}

eng::DateTime NewCelue::DiscountStoptime() const {
  int v = orDefault(strategies(), &StrategyBean::Test_India_HintDiscount_V4_6, d::kHintDiscountEnd);
  auto day = configtext::yyyymmdd(v);
  // A number that is no calendar day falls back to the built-in one, which must itself be a real
  // date because *day is read next without another check.
  if (!day) day = configtext::yyyymmdd(d::kHintDiscountEnd);
  auto t = *day;
  t.hour = 23;
  t.minute = 59;
  t.second = 59;
  return t;
}

// --- texts and prompts ---

int NewCelue::getRtype() const {
  auto& p = prefs();
  if (p.HasKey("rted")) return -1;
  const auto* review = strategies() ? ptr(strategies()->Review) : nullptr;
  // -1 means no prompt. Three entries are required because Rtype runs from 0 to 2 and selects one
  // of them.
  if (!review || !review->TypeArr || review->TypeArr->size() != 3) return -1;
  const auto& entry = (*review->TypeArr)[static_cast<std::size_t>(std::clamp(Rtype, 0, 2))];
  const auto levels = intItems(entry.Level);
  const auto types = intItems(entry.Type);
  const int level = ShareClass::guan + 1;
  // Level and Type are parallel lists, and surplus items of the longer are ignored. With Level
  // "10,30" and Type "1,2", guan 29 looks for 30 and gives 2, provided the value stored under
  // RATEL() is below 29.
  for (std::size_t i = 0; i < levels.size() && i < types.size(); ++i) {
    if (levels[i] != level) continue;
    return p.GetInt(ShareClass::RATEL()) < ShareClass::guan ? types[i] : -1;
  }
  return -1;
}

std::string NewCelue::getRcontent(int n) const {
  if (ShareClass::languenow == 0) {
    const auto* review = strategies() ? ptr(strategies()->Review) : nullptr;
    if (review && review->Content && n >= 0 && n < static_cast<int>(review->Content->size()))
      return (*review->Content)[static_cast<std::size_t>(n)];
    return {};
  }
  auto* engine = eng::Engine::get();
  return engine ? engine->strings().GetStringByKey("Ratetext" + std::to_string(n), "") : std::string{};
}

int NewCelue::getRemindTimes() const {
  const UpdateBean* update = config ? ptr(config->Update) : nullptr;
  if (!update) return 0;
  float version = 0.f;
  if (!plat::text::parseFloat(ShareClass::appVersion, version)) return 0;
  // Versions are compared in tenths. "4.6" read as a float gives about 45.999999, hence the
  // rounding here and the 0.1 tolerance below instead of equality.
  const double v = static_cast<double>(version) * 10.0;
  auto& p = prefs();
  if (update->Current_Version && std::lround(v) == *update->Current_Version) p.DeleteKey("remindversion4_0");
  if (update->Type) {
    for (const auto& entry : *update->Type)
      for (int item : intItems(entry.RemindVersion))
        if (std::fabs(v - item) < 0.1) return entry.RemindTimes.value_or(0);
  }
  // Reached when no entry names this version: the stored value goes back to 0, whereas a match
  // returns before this write.
  p.SetInt("remindversion4_0", 0);
  return 0;
}

std::array<std::string, 3> NewCelue::getUpdateContent() const {
  std::array<std::string, 3> out;
  const UpdateBean* update = config ? ptr(config->Update) : nullptr;
  if (!update || !update->Popup) return out;
  const auto& popup = *update->Popup;
  if (popup.Title) out[0] = plat::text::toUpper(popup.Title->getValue());
  if (popup.Content) out[1] = popup.Content->getValue();
  if (popup.Button) out[2] = popup.Button->getValue();
  return out;
}

std::string NewCelue::GetAppid() const {
  const UpdateBean* update = config ? ptr(config->Update) : nullptr;
  return update ? update->NewAppID.value_or("") : std::string{};
}

std::string NewCelue::getAskFrendcontent() const {
  const auto* s = strategies();
  const std::string text = s && s->AskFriends_words ? s->AskFriends_words->getValue() : std::string{};
  return text + shareLink;
}

std::string NewCelue::getAskFrendImcontent() const {
  const std::string text = getAskFrendcontent();
  // The link was appended last, so a cut at the first " #" in the text drops it too: "Join me
  // #fun" plus the link becomes "Join me".
  const auto cut = text.find(" #");
  return cut == std::string::npos ? text : text.substr(0, cut);
}

// --- English levels ---

int NewCelue::LevelEnglishEnable() const {
  return orDefault(strategies(), &StrategyBean::Level_English_enable_NEW, d::kEnglishBaseLevels);
}

int NewCelue::EnglishLevelCount() const {
  const int n = LevelEnglishEnable();
  // Zero or less means the base count. Below, the upper limit is raised to at least that count,
  // since std::clamp requires a low bound not above the high one.
  if (n <= 0) return d::kEnglishBaseLevels;
  // A document may promise more levels than the game ships; the count never passes them.
  return std::clamp(n, d::kEnglishBaseLevels, std::max(ShareClass::MaxEnglishLevel, d::kEnglishBaseLevels));
}

void NewCelue::resetForTests() {
  // The owned object goes first; the pointer is then cleared by hand because `single` may name an
  // instance not owned here. Preferences, ShareClass and chelue keep their values.
  processObject().reset();
  single = nullptr;
  adsTime = 0;
  giftday = d::kGiftDay;
  fbFlag = false;
  shareLink.clear();
  luckyHintFactor = nullptr;
  readLevelData = nullptr;
  startAds = nullptr;
}

}  // namespace game
