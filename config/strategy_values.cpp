/*
 * Answers the game's strategy questions from one installed document, falling back to compiled-in
 * defaults. install() stores the document and runs init(), which derives the review type, price
 * set, video limits and interstitial ranges once. The later queries combine those members with the
 * stored preferences, the player's group and the current level in SharedState, so their answers
 * can change while the document stays the same. Stored test values, such as the hint price or the
 * free-video numbers, take precedence over the document.
 */
#include "config/strategy_values.h"

#include <algorithm>
#include <cmath>

#include "config/player_strategy.h"
#include "config/strategy_groups.h"
#include "config/config_text.h"
#include "config/strategy_defaults.h"
#include "core/game_state.h"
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

plat::Prefs& prefs() { return plat::Prefs::shared(); }

// Reads an optional member through a member pointer. The fallback serves both a missing parent and
// an unset member; a member set to 0 counts as set and is kept.
template <class T, class M>
auto orDefault(const T* bean, M T::* field, decltype((bean->*field).value()) fallback) {
  if (!bean) return fallback;
  return (bean->*field).value_or(fallback);
}

// Lets a chain of optional members be walked with null checks. The pointer refers into the
// optional, so it is valid only until that optional is reset or assigned.
template <class T>
const T* ptr(const std::optional<T>& o) {
  return o ? &*o : nullptr;
}

std::vector<int> intItems(const std::optional<std::string>& text) {
  return configtext::intList(text.value_or("")).value_or(std::vector<int>{});
}

int finishedLevels() { return prefs().GetInt(SharedState::finishedLevelsKey()); }

}  // namespace

StrategyValues& StrategyValues::current() {
  if (StrategyValues* inUse = eng::Current<StrategyValues>::current()) return *inUse;
  // None is current: an object made later took over and is gone. The game state's own object
  // starts afresh (and is current from its making on).
  resetGameState<StrategyValues>();
  return gameState<StrategyValues>();
}

StrategyState& StrategyValues::state() { return gameState<StrategyState>(); }

// The document is stored before init() because the set-up steps read it through strategies(). A
// refused second document leaves the derived values untouched and does not run the set-up again.
bool StrategyValues::install(ConfigDocument doc) {
  if (config) {
    eng::log::warn("config", "configuration: a document is already installed; the new one is ignored");
    return false;
  }
  config = std::move(doc);
  init();
  return true;
}

// The order matters: the country step comes before initReviewType, which reads country and
// countryGroupA, and the user type is decided before initUserType and initVideo, which choose by
// payingUser.
void StrategyValues::init() {
  StrategyGroups::assignCountry(*this);
  StrategyGroups::decideUserType(*this);
  initReviewType();
  initUserType();
  initVideo();
  StrategyGroups::dailyOfferStep(*this);
  if (auto& readLevelData = state().readLevelData) readLevelData();
  if (auto& startAds = state().startAds) startAds();
  StrategyGroups::assignToolPriceTest(*this);
  StrategyGroups::assignOfferTimeTest(*this);
  StrategyGroups::assignFeatureSetTest(*this);
  initEnableEnglishLevels();
  StrategyGroups::assignLevelVideoTest(*this);
  loadInterstitialTest();
}

void StrategyValues::loadInterstitialTest() {
  auto& p = prefs();
  // Cleared first, so that each early return below leaves the test off, with -1 and two empty
  // lists, even when values were loaded before.
  adTimeInterval = -1;
  adLevelRanges.clear();
  adLevelFrequencies.clear();
  if (!p.HasKey(keys::kInterstitialTestNumber)) return;
  auto ranges = configtext::intList(p.GetString(keys::kInterstitialLevelRanges));
  auto frequencies = configtext::intList(p.GetString(keys::kInterstitialLevelFrequencies));
  // The two lists are paired by position, so an unequal length would give some range no frequency.
  // Stored starts 1 and 10 end up as indices 0 and 9.
  if (!ranges || !frequencies || ranges->size() != frequencies->size()) {
    eng::log::warn("config", "interstitial test: the stored level ranges and frequencies do not match; the test is off");
    return;
  }
  adTimeInterval = p.GetInt(keys::kInterstitialMinutes);
  // The ranges are stored 1-based; the ad layer compares level indices.
  for (int start : *ranges) adLevelRanges.push_back(start - 1);
  adLevelFrequencies = std::move(*frequencies);
}

// Zero, negative, infinite and NaN factors count as inactive. hintPrice() converts the product to
// int, which is undefined for a value that is not finite.
std::optional<float> StrategyValues::luckyTimeFactor() const {
  auto& factor = state().luckyHintFactor;
  if (!factor) return std::nullopt;
  const auto value = factor();
  if (!value || !std::isfinite(*value) || *value <= 0.f) return std::nullopt;
  return value;
}

// The result is the index that reviewPromptType() uses into TypeArr: 0 for a country in the first
// entry's set, otherwise 1 for country group A and 2 for the rest.
void StrategyValues::initReviewType() {
  const auto* review = strategies() ? ptr(strategies()->Review) : nullptr;
  std::string firstCountries;
  if (review && review->TypeArr && !review->TypeArr->empty())
    firstCountries = (*review->TypeArr)[0].Country.value_or("");
  if (configtext::countrySetHas(firstCountries, country, true))
    reviewType = 0;
  else
    reviewType = countryGroupA ? 1 : 2;
}

// Holds a copy of the chosen set. It is reset first, so a document without a set for this user
// type leaves the price queries on their defaults.
void StrategyValues::initUserType() {
  const auto* types = strategies() ? ptr(strategies()->User_type) : nullptr;
  priceSet.reset();
  if (!types) return;
  const auto& chosen = PlayerStrategy::state().payingUser ? types->Pay_User : types->NoPay_User;
  if (chosen) priceSet = *chosen;
}

void StrategyValues::initVideo() {
  auto& p = prefs();
  auto& player = PlayerStrategy::state();
  // A stored video test supplies all three values together, and the document's video settings are
  // then not consulted.
  if (p.HasKey(keys::kFreeVideoNumber)) {
    player.freeVideoMinutes = p.GetInt(keys::kFreeVideoInterval);
    player.freeVideoCap = p.GetInt(keys::kFreeVideoTimes);
    player.freeVideoCoins = p.GetInt(keys::kFreeVideoCoins);
    return;
  }
  const auto* video = strategies() ? ptr(strategies()->Video) : nullptr;
  if (!video) return;
  player.freeVideoCoins = player.payingUser ? video->Paycoin.value_or(d::kFreeVideoCoins)
                                            : video->NoPaycoin.value_or(d::kFreeVideoCoins);
  const auto& rules = player.payingUser ? video->Pay : video->NoPay;
  if (!rules) return;
  const int days = PlayerStrategy::daysSinceInstall();
  // The first rule whose Days exceeds the install age wins, so the rules must be listed by rising
  // Days. With limits 3 and 10, day 2 takes the first and day 3 the second. When none matches, the
  // interval and cap keep their earlier values.
  for (const auto& rule : *rules) {
    if (rule.Days.value_or(0) > days) {
      player.freeVideoMinutes = rule.Time_Interval.value_or(d::kFreeVideoMinutes);
      player.freeVideoCap = rule.Times.value_or(d::kFreeVideoCap);
      return;
    }
  }
}

void StrategyValues::initEnableEnglishLevels() { LevelData::extendEnglishLevels(englishLevelCount()); }

// --- helpers ---

const StrategySettings* StrategyValues::strategies() const { return config ? ptr(config->Strategies) : nullptr; }

int StrategyValues::group() const { return prefs().GetInt(keys::kUserType); }

int StrategyValues::priceOf(PriceSetInt field, int fallback) const { return orDefault(ptr(priceSet), field, fallback); }

// --- feature switches ---

bool StrategyValues::questActive() const {
  // The limit is exclusive, here and in the two switches below: a limit of 50 admits groups up to
  // 49, and 0 admits no group from 0 up.
  return group() < orDefault(strategies(), &StrategySettings::Quest_enable, d::kQuestEnable);
}

bool StrategyValues::facebookActive() const {
  return group() < orDefault(strategies(), &StrategySettings::Facebook_enable, d::kFacebookEnable);
}

bool StrategyValues::dailyChallengeForGroup() const {
  return group() < orDefault(strategies(), &StrategySettings::DailyChallenge_enable, d::kDailyChallengeEnable);
}

bool StrategyValues::multiLetterHintActive() const {
  // Here the limit itself is still admitted: with a limit of 50, group 50 passes and group 51 does
  // not.
  if (group() > orDefault(strategies(), &StrategySettings::LetterHints_enable, d::kLetterHintsEnable)) return false;
  const int level = SharedState::state().level;
  if (level < 30) return false;
  auto& p = prefs();
  // A stored level equal to the current one turns the hint off for that level only; it is
  // available again once the level changes.
  return !(p.HasKey(keys::kMultiLetterHintLevel) && p.GetInt(keys::kMultiLetterHintLevel) == level);
}

namespace {
struct FrogRule {
  std::string singles;
  int start = 0, interval = 0;
};

// Starts from the defaults and replaces member by member, so a rule in the document that sets only
// the interval keeps the default start and single levels.
FrogRule frogRule(const StrategySettings* settings, bool english) {
  FrogRule rule{d::kUfoSingleLevels, d::kUfoRegularStart, d::kUfoRegularInterval};
  const UfoLevels* ufo = settings ? ptr(settings->UFO_Levels) : nullptr;
  const UfoLevelRule* levels = ufo ? ptr(english ? ufo->EN : ufo->Other) : nullptr;
  if (!levels) return rule;
  rule.singles = levels->SingleLevels.value_or(rule.singles);
  rule.start = levels->Regular_StartLevel.value_or(rule.start);
  rule.interval = levels->Regular_LevelIntervel.value_or(rule.interval);
  return rule;
}
}  // namespace

bool StrategyValues::frogQuestActive() const {
  if (group() > orDefault(strategies(), &StrategySettings::UFO_Enable, d::kUfoEnable)) return false;
  // The quest uses the English rule whatever the language. Its first single level is the
  // threshold: if that is 20, the quest opens with 20 finished levels.
  const auto singles = configtext::intList(frogRule(strategies(), true).singles).value_or(std::vector<int>{});
  // Without a first single level there is no threshold, and no quest.
  return !singles.empty() && finishedLevels() >= singles.front();
}

bool StrategyValues::frogActive() const {
  if (group() > orDefault(strategies(), &StrategySettings::UFO_Enable, d::kUfoEnable)) return false;
  const int level = SharedState::state().level;
  // Levels already finished, whose index lies below the finished count, get no frog when replayed.
  if (level < finishedLevels()) return false;
  const auto rule = frogRule(strategies(), SharedState::state().language == 0);
  const int levelNumber = level + 1;
  // Single levels are compared as text with the 1-based number, so a piece written "07" does not
  // match level 7. A match wins even below the regular start.
  for (const auto& single : plat::text::split(rule.singles, ','))
    if (single == std::to_string(levelNumber)) return true;
  if (levelNumber < rule.start) return false;
  // Must come before the modulo, which would divide by zero; an interval of 0 means the start
  // level alone. With start 20 and interval 5, levels 20, 25 and 30 match.
  if (rule.interval == 0) return levelNumber == rule.start;
  return (levelNumber - rule.start) % rule.interval == 0;
}

bool StrategyValues::skipLevelActive(int letters) const {
  if (letters <= 4) return false;
  if (group() >= orDefault(skip(), &LevelSkipSettings::SkipLevelsEnable, d::kSkipLevelsEnable)) return false;
  // The last level, index levelCount() - 1, cannot be skipped because no level follows it.
  return SharedState::state().level < SharedState::levelCount() - 1;
}

// --- prices and rewards ---

int StrategyValues::hintPrice() const {
  int price = priceOf(&PriceSet::Hint_Price, d::kHintPrice);
  auto& p = prefs();
  // A stored test price replaces the configured one before the lucky-time factor applies. The cast
  // drops the fraction: 0.5 times 25 gives 12.
  if (p.HasKey(keys::kHintPriceTest)) price = p.GetInt(keys::kHintPriceTest);
  if (auto factor = luckyTimeFactor()) return static_cast<int>(*factor * static_cast<float>(price));
  return price;
}

int StrategyValues::letterHintCoins(int letters) const {
  if (letters <= 3) return d::kLetterHintsCoins3;
  // Maps 4 to 7 letters onto indices 0 to 3; a 9-letter word is capped at 7 and also reads index
  // 3.
  const int i = std::min(letters, 7) - 4;   // longer words pay the 7-letter price
  const auto* set = ptr(priceSet);
  if (set && set->LetterHints_Coins4_7) return (*set->LetterHints_Coins4_7)[static_cast<std::size_t>(i)];
  return d::kLetterHintsCoins4_7[i];
}

int StrategyValues::definitionPrice(int index) const {
  const int i = std::clamp(index, 0, 7);
  const auto* set = ptr(priceSet);
  if (set && set->Definition0_7) return (*set->Definition0_7)[static_cast<std::size_t>(i)];
  return d::kDefinition0_7[i];
}

int StrategyValues::letterFrequencyPrice() const { return priceOf(&PriceSet::Number_Price, d::kNumberPrice); }
int StrategyValues::ufoCoins() const { return priceOf(&PriceSet::UFO_Coins, d::kUfoCoins); }
int StrategyValues::initialCoins() const { return priceOf(&PriceSet::Init_Coins, d::kInitCoins); }

// Takes the first readable entry whose bound is at least the current pack, so entries must be
// listed by rising bound. Each call draws from the shared generator, so a caller that shows and
// pays a reward must keep the result.
int StrategyValues::packageReward() const {
  auto& rng = eng::Random::shared();
  const auto* set = ptr(priceSet);
  if (set && set->Package_reward) {
    for (const auto& entry : *set->Package_reward) {
      auto reward = configtext::packageReward(entry);
      if (reward && reward->bound >= SharedState::state().pack) return rng.range(reward->min, reward->max);
    }
  }
  return rng.range(d::kPackageRewardMin, d::kPackageRewardMax);
}

const LevelSkipSettings* StrategyValues::skip() const { return strategies() ? ptr(strategies()->SkipLevel) : nullptr; }

int StrategyValues::skipCoins() const { return orDefault(skip(), &LevelSkipSettings::SkipLevelsCoins, d::kSkipLevelsCoins); }

std::vector<int> StrategyValues::skipPrices(int letters, int words) const {
  std::vector<int> factors(std::begin(d::kSkipTimes), std::end(d::kSkipTimes));
  if (const auto* settings = skip(); settings && settings->SkipLevelsTimes_Letter_Words_X)
    factors = *settings->SkipLevelsTimes_Letter_Words_X;
  std::vector<int> prices;
  // The price grows with the board: factor 2 with 5 letters and 6 words costs 60.
  for (int factor : factors) prices.push_back(factor * letters * words);
  return prices;
}

int StrategyValues::specialWordCoins() const {
  const auto* special = strategies() ? ptr(strategies()->SpecialWord) : nullptr;
  if (!special) return d::kSpecialWordCoins;
  const std::string testCountry = special->TestCountry.value_or("x");
  const bool test = plat::text::toLower(testCountry) != "x" && configtext::countrySetHas(testCountry, country, true) &&
                    configtext::inDateRange(special->TestTime.value_or(""), eng::date::today());
  // A player in the test uses only the Test rules; if that list is absent the default applies, not
  // Set. Within a list, the first rule whose Level lies above the current level index wins.
  const auto& rules = test ? special->Test : special->Set;
  if (rules) {
    for (const auto& rule : *rules)
      if (rule.Level.value_or(0) > SharedState::state().level) return rule.Coins.value_or(d::kSpecialWordCoins);
  }
  return d::kSpecialWordCoins;
}

// Also sets specialOfferTime to match the returned coins, so call this before reading that member.
int StrategyValues::specialOfferCoins() {
  const bool bought = prefs().GetInt(keys::kHighSales) != 0;
  specialOfferTime = bought ? 1200 : 1500;
  return bought ? 500 : 200;
}

eng::DateTime StrategyValues::hintDiscountEnd() const {
  const int configured = orDefault(strategies(), &StrategySettings::Test_India_HintDiscount_V4_6, d::kHintDiscountEnd);
  // An unreadable configured date falls back to the default, which must itself be a valid date
  // because it is dereferenced unchecked. The discount includes the whole final day.
  auto day = configtext::yyyymmdd(configured);
  if (!day) day = configtext::yyyymmdd(d::kHintDiscountEnd);
  auto end = *day;
  end.hour = 23;
  end.minute = 59;
  end.second = 59;
  return end;
}

// --- texts and prompts ---

int StrategyValues::reviewPromptType() const {
  auto& p = prefs();
  if (p.HasKey(keys::kRated)) return -1;
  const auto* review = strategies() ? ptr(strategies()->Review) : nullptr;
  // -1 means no prompt. Exactly three entries are required because reviewType selects among 0, 1
  // and 2.
  if (!review || !review->TypeArr || review->TypeArr->size() != 3) return -1;
  const auto& entry = (*review->TypeArr)[static_cast<std::size_t>(std::clamp(reviewType, 0, 2))];
  const auto levels = intItems(entry.Level);
  const auto types = intItems(entry.Type);
  const int level = SharedState::state().level + 1;
  for (std::size_t i = 0; i < levels.size() && i < types.size(); ++i) {
    if (levels[i] != level) continue;
    // The list holds 1-based levels, while the stored rate level is compared with the index. At
    // index 9 the entry for level 10 matches, and it prompts only if the stored value is below 9.
    return p.GetInt(SharedState::rateLevelKey()) < SharedState::state().level ? types[i] : -1;
  }
  return -1;
}

std::string StrategyValues::reviewText(int n) const {
  if (SharedState::state().language == 0) {
    const auto* review = strategies() ? ptr(strategies()->Review) : nullptr;
    if (review && review->Content && n >= 0 && n < static_cast<int>(review->Content->size()))
      return (*review->Content)[static_cast<std::size_t>(n)];
    return {};
  }
  auto* engine = eng::Engine::get();
  return engine ? engine->strings().GetStringByKey("Ratetext" + std::to_string(n), "") : std::string{};
}

int StrategyValues::updateRemindTimes() const {
  const UpdateSettings* update = config ? ptr(config->Update) : nullptr;
  if (!update) return 0;
  float version = 0.f;
  if (!plat::text::parseFloat(SharedState::state().appVersion, version)) return 0;
  // Versions are compared in tenths: "5.2" becomes about 52. A float cannot hold 5.2 exactly,
  // hence the rounding here and the 0.1 tolerance below.
  const double tenths = static_cast<double>(version) * 10.0;
  auto& p = prefs();
  if (update->Current_Version && std::lround(tenths) == *update->Current_Version) p.DeleteKey(keys::kRemindVersion);
  if (update->Type) {
    for (const auto& reminder : *update->Type)
      for (int remindVersion : intItems(reminder.RemindVersion))
        if (std::fabs(tenths - remindVersion) < 0.1) return reminder.RemindTimes.value_or(0);
  }
  // Despite being const, this query writes the preferences: with no matching reminder the stored
  // remind version becomes 0.
  p.SetInt(keys::kRemindVersion, 0);
  return 0;
}

std::array<std::string, 3> StrategyValues::updatePopupTexts() const {
  std::array<std::string, 3> texts;
  const UpdateSettings* update = config ? ptr(config->Update) : nullptr;
  if (!update || !update->Popup) return texts;
  const auto& popup = *update->Popup;
  if (popup.Title) texts[0] = plat::text::toUpper(popup.Title->getValue());
  if (popup.Content) texts[1] = popup.Content->getValue();
  if (popup.Button) texts[2] = popup.Button->getValue();
  return texts;
}

std::string StrategyValues::newAppId() const {
  const UpdateSettings* update = config ? ptr(config->Update) : nullptr;
  return update ? update->NewAppID.value_or("") : std::string{};
}

std::string StrategyValues::askFriendsText() const {
  const auto* settings = strategies();
  const std::string text =
      settings && settings->AskFriends_words ? settings->AskFriends_words->getValue() : std::string{};
  return text + state().shareLink;
}

std::string StrategyValues::askFriendsShortText() const {
  const std::string text = askFriendsText();
  // Cuts at the first " #", which drops the hashtags and the link appended behind them. Text
  // without that mark keeps its link.
  const auto cut = text.find(" #");
  return cut == std::string::npos ? text : text.substr(0, cut);
}

// --- English levels ---

int StrategyValues::configuredEnglishLevels() const {
  return orDefault(strategies(), &StrategySettings::Level_English_enable_NEW, d::kEnglishBaseLevels);
}

int StrategyValues::englishLevelCount() const {
  const int configured = configuredEnglishLevels();
  if (configured <= 0) return d::kEnglishBaseLevels;
  // A document may promise more levels than the game ships; the count never passes them.
  return std::clamp(configured, d::kEnglishBaseLevels, std::max(SharedState::state().maxEnglishLevel, d::kEnglishBaseLevels));
}

}  // namespace game
