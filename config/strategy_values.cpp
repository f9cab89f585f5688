#include "config/strategy_values.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "config/player_strategy.h"
#include "config/config_text.h"
#include "config/strategy_defaults.h"
#include "core/level_data.h"
#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace d = strategy_defaults;

namespace {

std::unique_ptr<StrategyValues>& processObject() {
  static std::unique_ptr<StrategyValues> object;
  return object;
}

plat::Prefs& prefs() { return plat::Prefs::shared(); }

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

int finishedLevels() { return prefs().GetInt(SharedState::FINISHNUM()); }

}  // namespace

StrategyValues::StrategyValues() { single = this; }

StrategyValues::~StrategyValues() {
  if (single == this) single = nullptr;
}

StrategyValues& StrategyValues::current() {
  if (single) return *single;
  auto& object = processObject();
  object = std::make_unique<StrategyValues>();
  return *object;
}

bool StrategyValues::install(ConfigDocument doc) {
  if (config) {
    eng::log::warn("configuration: a document is already installed; the new one is ignored");
    return false;
  }
  config = std::move(doc);
  init();
  return true;
}

void StrategyValues::init() {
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

void StrategyValues::initReviewType() {
  const auto* review = strategies() ? ptr(strategies()->Review) : nullptr;
  std::string group0;
  if (review && review->TypeArr && !review->TypeArr->empty()) group0 = (*review->TypeArr)[0].Country.value_or("");
  if (configtext::countrySetHas(group0, contry, true))
    Rtype = 0;
  else
    Rtype = ContryA ? 1 : 2;
}

void StrategyValues::initUsertype() {
  const auto* types = strategies() ? ptr(strategies()->User_type) : nullptr;
  UserTypeValues.reset();
  if (!types) return;
  const auto& chosen = PlayerStrategy::usertype ? types->Pay_User : types->NoPay_User;
  if (chosen) UserTypeValues = *chosen;
}

void StrategyValues::initVedio() {
  auto& p = prefs();
  if (p.HasKey("videonumber5_0")) {
    PlayerStrategy::freetime = p.GetInt("videotimeinterval5_0");
    PlayerStrategy::freenumb = p.GetInt("videotimes5_0");
    PlayerStrategy::freecoin = p.GetInt("videocoins5_0");
    return;
  }
  const auto* video = strategies() ? ptr(strategies()->Video) : nullptr;
  if (!video) return;
  PlayerStrategy::freecoin = PlayerStrategy::usertype ? video->Paycoin.value_or(d::kFreeVideoCoins)
                                      : video->NoPaycoin.value_or(d::kFreeVideoCoins);
  const auto& list = PlayerStrategy::usertype ? video->Pay : video->NoPay;
  if (!list) return;
  const int days = PlayerStrategy::dayanz();
  for (const auto& e : *list) {
    if (e.Days.value_or(0) > days) {
      PlayerStrategy::freetime = e.Time_Interval.value_or(d::kFreeVideoMinutes);
      PlayerStrategy::freenumb = e.Times.value_or(d::kFreeVideoCap);
      return;
    }
  }
}

void StrategyValues::initEnableEnglishLevels() { LevelData::extendEnglishLevels(EnglishLevelCount()); }

// --- helpers ---

const StrategySettings* StrategyValues::strategies() const { return config ? ptr(config->Strategies) : nullptr; }

int StrategyValues::group() const { return prefs().GetInt("usertype4_0"); }

int StrategyValues::priceOf(PriceSetInt field, int fallback) const { return orDefault(ptr(UserTypeValues), field, fallback); }

// --- feature switches ---

bool StrategyValues::questActive() const {
  return group() < orDefault(strategies(), &StrategySettings::Quest_enable, d::kQuestEnable);
}

bool StrategyValues::fbactive() const {
  return group() < orDefault(strategies(), &StrategySettings::Facebook_enable, d::kFacebookEnable);
}

bool StrategyValues::dailyChallengeForGroup() const {
  return group() < orDefault(strategies(), &StrategySettings::DailyChallenge_enable, d::kDailyChallengeEnable);
}

bool StrategyValues::MulActive() const {
  if (group() > orDefault(strategies(), &StrategySettings::LetterHints_enable, d::kLetterHintsEnable)) return false;
  const int guan = SharedState::guan;
  if (guan < 30) return false;
  auto& p = prefs();
  return !(p.HasKey("mulhintLV") && p.GetInt("mulhintLV") == guan);
}

namespace {
struct FrogRule {
  std::string singles;
  int start = 0, interval = 0;
};

FrogRule frogRule(const StrategySettings* s, bool english) {
  FrogRule r{d::kUfoSingleLevels, d::kUfoRegularStart, d::kUfoRegularInterval};
  const UfoLevels* ufo = s ? ptr(s->UFO_Levels) : nullptr;
  const UfoLevelRule* item = ufo ? ptr(english ? ufo->EN : ufo->Other) : nullptr;
  if (!item) return r;
  r.singles = item->SingleLevels.value_or(r.singles);
  r.start = item->Regular_StartLevel.value_or(r.start);
  r.interval = item->Regular_LevelIntervel.value_or(r.interval);
  return r;
}
}  // namespace

bool StrategyValues::frogQuest() const {
  if (group() > orDefault(strategies(), &StrategySettings::UFO_Enable, d::kUfoEnable)) return false;
  const auto singles = configtext::intList(frogRule(strategies(), true).singles).value_or(std::vector<int>{});
  // Without a first single level there is no threshold, and no quest.
  return !singles.empty() && finishedLevels() >= singles.front();
}

bool StrategyValues::FrogActive() const {
  if (group() > orDefault(strategies(), &StrategySettings::UFO_Enable, d::kUfoEnable)) return false;
  const int guan = SharedState::guan;
  if (guan < finishedLevels()) return false;
  const auto rule = frogRule(strategies(), SharedState::languenow == 0);
  const int n = guan + 1;
  for (const auto& item : plat::text::split(rule.singles, ','))
    if (item == std::to_string(n)) return true;
  if (n < rule.start) return false;
  if (rule.interval == 0) return n == rule.start;
  return (n - rule.start) % rule.interval == 0;
}

bool StrategyValues::SkipLevelActive(int letters) const {
  if (letters <= 4) return false;
  const auto* s = skip();
  if (group() >= orDefault(s, &LevelSkipSettings::SkipLevelsEnable, d::kSkipLevelsEnable)) return false;
  return SharedState::guan < SharedState::Guannum() - 1;
}

// --- prices and rewards ---

int StrategyValues::GethintPrice() const {
  int price = priceOf(&PriceSet::Hint_Price, d::kHintPrice);
  auto& p = prefs();
  if (p.HasKey("hintpirce5_0")) price = p.GetInt("hintpirce5_0");
  if (luckyHintFactor) {
    if (auto factor = luckyHintFactor()) return static_cast<int>(*factor * static_cast<float>(price));
  }
  return price;
}

int StrategyValues::GetLetterHintsCoins(int letters) const {
  if (letters <= 3) return d::kLetterHintsCoins3;
  const int i = std::min(letters, 7) - 4;   // longer words pay the 7-letter price
  const auto* set = ptr(UserTypeValues);
  if (set && set->LetterHints_Coins4_7) return (*set->LetterHints_Coins4_7)[static_cast<std::size_t>(i)];
  return d::kLetterHintsCoins4_7[i];
}

int StrategyValues::GetDefinition(int index) const {
  const int i = std::clamp(index, 0, 7);
  const auto* set = ptr(UserTypeValues);
  if (set && set->Definition0_7) return (*set->Definition0_7)[static_cast<std::size_t>(i)];
  return d::kDefinition0_7[i];
}

int StrategyValues::GetKeyNumPrice() const { return priceOf(&PriceSet::Number_Price, d::kNumberPrice); }
int StrategyValues::UfoCoin() const { return priceOf(&PriceSet::UFO_Coins, d::kUfoCoins); }
int StrategyValues::GetInitCoins() const { return priceOf(&PriceSet::Init_Coins, d::kInitCoins); }

int StrategyValues::GetPackageReward() const {
  auto& rng = eng::Random::shared();
  const auto* set = ptr(UserTypeValues);
  if (set && set->Package_reward) {
    for (const auto& entry : *set->Package_reward) {
      auto r = configtext::packageReward(entry);
      if (r && r->bound >= SharedState::Pack) return rng.range(r->min, r->max);
    }
  }
  return rng.range(d::kPackageRewardMin, d::kPackageRewardMax);
}

const LevelSkipSettings* StrategyValues::skip() const { return strategies() ? ptr(strategies()->SkipLevel) : nullptr; }

int StrategyValues::skipCoin() const { return orDefault(skip(), &LevelSkipSettings::SkipLevelsCoins, d::kSkipLevelsCoins); }

std::vector<int> StrategyValues::skipnum(int letters, int words) const {
  std::vector<int> factors(std::begin(d::kSkipTimes), std::end(d::kSkipTimes));
  if (const auto* s = skip(); s && s->SkipLevelsTimes_Letter_Words_X) factors = *s->SkipLevelsTimes_Letter_Words_X;
  std::vector<int> out;
  for (int x : factors) out.push_back(x * letters * words);
  return out;
}

int StrategyValues::getSpewCoin() const {
  const auto* sw = strategies() ? ptr(strategies()->SpecialWord) : nullptr;
  if (!sw) return d::kSpecialWordCoins;
  const std::string testCountry = sw->TestCountry.value_or("x");
  const bool test = plat::text::toLower(testCountry) != "x" && configtext::countrySetHas(testCountry, contry, true) &&
                    configtext::inDateRange(sw->TestTime.value_or(""), eng::date::today());
  const auto& list = test ? sw->Test : sw->Set;
  if (list) {
    for (const auto& e : *list)
      if (e.Level.value_or(0) > SharedState::guan) return e.Coins.value_or(d::kSpecialWordCoins);
  }
  return d::kSpecialWordCoins;
}

int StrategyValues::ToSpecialCoin() {
  const bool bought = prefs().GetInt("hsales") != 0;
  specialTime = bought ? 1200 : 1500;
  return bought ? 500 : 200;
}

eng::DateTime StrategyValues::DiscountStoptime() const {
  int v = orDefault(strategies(), &StrategySettings::Test_India_HintDiscount_V4_6, d::kHintDiscountEnd);
  auto day = configtext::yyyymmdd(v);
  if (!day) day = configtext::yyyymmdd(d::kHintDiscountEnd);
  auto t = *day;
  t.hour = 23;
  t.minute = 59;
  t.second = 59;
  return t;
}

// --- texts and prompts ---

int StrategyValues::getRtype() const {
  auto& p = prefs();
  if (p.HasKey("rted")) return -1;
  const auto* review = strategies() ? ptr(strategies()->Review) : nullptr;
  if (!review || !review->TypeArr || review->TypeArr->size() != 3) return -1;
  const auto& entry = (*review->TypeArr)[static_cast<std::size_t>(std::clamp(Rtype, 0, 2))];
  const auto levels = intItems(entry.Level);
  const auto types = intItems(entry.Type);
  const int level = SharedState::guan + 1;
  for (std::size_t i = 0; i < levels.size() && i < types.size(); ++i) {
    if (levels[i] != level) continue;
    return p.GetInt(SharedState::RATEL()) < SharedState::guan ? types[i] : -1;
  }
  return -1;
}

std::string StrategyValues::getRcontent(int n) const {
  if (SharedState::languenow == 0) {
    const auto* review = strategies() ? ptr(strategies()->Review) : nullptr;
    if (review && review->Content && n >= 0 && n < static_cast<int>(review->Content->size()))
      return (*review->Content)[static_cast<std::size_t>(n)];
    return {};
  }
  auto* engine = eng::Engine::get();
  return engine ? engine->strings().GetStringByKey("Ratetext" + std::to_string(n), "") : std::string{};
}

int StrategyValues::getRemindTimes() const {
  const UpdateSettings* update = config ? ptr(config->Update) : nullptr;
  if (!update) return 0;
  float version = 0.f;
  if (!plat::text::parseFloat(SharedState::appVersion, version)) return 0;
  const double v = static_cast<double>(version) * 10.0;
  auto& p = prefs();
  if (update->Current_Version && std::lround(v) == *update->Current_Version) p.DeleteKey("remindversion4_0");
  if (update->Type) {
    for (const auto& entry : *update->Type)
      for (int item : intItems(entry.RemindVersion))
        if (std::fabs(v - item) < 0.1) return entry.RemindTimes.value_or(0);
  }
  p.SetInt("remindversion4_0", 0);
  return 0;
}

std::array<std::string, 3> StrategyValues::getUpdateContent() const {
  std::array<std::string, 3> out;
  const UpdateSettings* update = config ? ptr(config->Update) : nullptr;
  if (!update || !update->Popup) return out;
  const auto& popup = *update->Popup;
  if (popup.Title) out[0] = plat::text::toUpper(popup.Title->getValue());
  if (popup.Content) out[1] = popup.Content->getValue();
  if (popup.Button) out[2] = popup.Button->getValue();
  return out;
}

std::string StrategyValues::GetAppid() const {
  const UpdateSettings* update = config ? ptr(config->Update) : nullptr;
  return update ? update->NewAppID.value_or("") : std::string{};
}

std::string StrategyValues::getAskFrendcontent() const {
  const auto* s = strategies();
  const std::string text = s && s->AskFriends_words ? s->AskFriends_words->getValue() : std::string{};
  return text + shareLink;
}

std::string StrategyValues::getAskFrendImcontent() const {
  const std::string text = getAskFrendcontent();
  const auto cut = text.find(" #");
  return cut == std::string::npos ? text : text.substr(0, cut);
}

// --- English levels ---

int StrategyValues::LevelEnglishEnable() const {
  return orDefault(strategies(), &StrategySettings::Level_English_enable_NEW, d::kEnglishBaseLevels);
}

int StrategyValues::EnglishLevelCount() const {
  const int n = LevelEnglishEnable();
  if (n <= 0) return d::kEnglishBaseLevels;
  // A document may promise more levels than the game ships; the count never passes them.
  return std::clamp(n, d::kEnglishBaseLevels, std::max(SharedState::MaxEnglishLevel, d::kEnglishBaseLevels));
}

void StrategyValues::resetForTests() {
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
