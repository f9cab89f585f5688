/*
 * Builds the shop popup, decides on start what it shows, and turns taps into store requests. build
 * and buildRow lay out the nodes and leave references in the CoinShop fields, which start,
 * showOffer and tick then use to show, hide and resize parts. Buying and granting are separate
 * paths: buy only asks the store hook and leaves, while the static purchaseCompleted pays out
 * through the ledger and needs no open shop. lowerMaskOnClose and closedByBack carry the way of
 * leaving into afterCloseAnimation, which chooses what happens to the screen beneath.
 */
#include "economy/coin_shop.h"

#include <cmath>
#include <cstdio>

#include "assets/sound_player.h"
#include "board/letter_wheel.h"
#include "config/player_strategy.h"
#include "config/strategy_groups.h"
#include "config/strategy_values.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "economy/ad_director.h"
#include "economy/coin_pack_catalog.h"
#include "economy/coin_wallet.h"
#include "economy/shop_hooks.h"
#include "economy/special_offer.h"
#include "economy/store_hooks.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "platform/prefs.h"
#include "platform/price_text.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"
#include "ui/template_store.h"

namespace game {

namespace {

using palette::kGold;
using palette::kNavy;
using panel::localized;

// A row is 155 high, so a step of 175 leaves 20 units between neighbours.
constexpr float kRowGap = 175;
constexpr eng::Color kRowColor = eng::Color::rgb(0xFFE9C7);
constexpr eng::Color kLabelOrange = eng::Color::rgb(0xD84315);
constexpr eng::Color kTeal = eng::Color::rgb(0x00796B);

// One pack row: coin icon, coins, bonus label, the no-ads badge and the price button.
void buildRow(CoinShop* shop, eng::Node* set, int row, int pack, int bestRow, int popularRow) {
  // Row 0 stands at 330 and row 5 at 330 - 875 = -545, measured within the pack set's own node.
  const float y = 330 - row * kRowGap;
  eng::NodePtr r = panel::child(set, "row" + std::to_string(row), {0, y}, {860, 155});
  r->setImage("Sprites/popup_bg").sliced = true;
  r->image->raycastTarget = false;
  r->color = kRowColor;
  eng::Node* n = r.get();
  panel::picture(n, "coin", "Sprites/coin", {-360, 0}, {100, 100});
  const CoinPack& p = CoinPackCatalog::pack(pack);
  panel::label(n, "coins", std::to_string(p.coins), {-170, 20}, {260, 80}, 60, kNavy);
  if (auto extra = CoinShop::extraLabel(pack); !extra.empty())
    panel::label(n, "extra", extra, {-170, -42}, {260, 50}, 34, eng::Color::rgb(0xC62828));
  eng::NodePtr badge = panel::label(n, "noads", localized("NoAds", "No ads"), {60, -38}, {230, 50}, 32, kTeal);
  shop->noAdBadges.push_back(badge->ref());
  if (row == bestRow) {
    panel::label(n, "best", localized("BestValue", "Best value"), {50, 30}, {210, 56}, 36, kLabelOrange);
  } else if (row == popularRow) {
    panel::label(n, "most", localized("MostPopular", "Most popular"), {50, 30}, {210, 56}, 36, kLabelOrange);
  }
  // The callback captures the shop as a raw pointer, so the button must not outlive the popup root
  // that carries the behaviour. The pack index is captured by value, and the button's name carries
  // it too.
  panel::button(n, "buy" + std::to_string(pack), "Sprites/btn_wide_green", CoinShop::packPrice(pack), {290, 0},
                {250, 120}, [shop, pack] { shop->buy(pack); }, 44);
}

eng::NodePtr build() {
  eng::NodePtr root = panel::popupRoot(CoinShop::kTemplate, ShopSkin::classic().panelWithoutOffer);
  auto* shop = root->addBehaviour<CoinShop>();
  shop->panel = root->ref();
  eng::Node* b = root.get();
  // The offer's title stands on a ribbon while the offer row shows.
  eng::NodePtr ribbon = panel::picture(b, "titleRibbon", "Sprites/ribbon", {0, 600}, {760, 170});
  ribbon->setActive(false);
  shop->titleRibbon = ribbon->ref();
  shop->title = panel::label(b, "title", localized("Shop", "Shop"), {0, 600}, {700, 120}, 80, kGold, true)->ref();
  panel::closeButton(b, [shop] { shop->back(); });
  // The special-offer row, shown while a window runs.
  eng::NodePtr offer = panel::child(b, "special", {0, 540}, {880, 190});
  offer->setImage("Sprites/popup_bg").sliced = true;
  offer->image->raycastTarget = false;
  offer->color = eng::Color::rgb(0xFFE08A);
  eng::Node* o = offer.get();
  // The offer's price and coins are read once, while the tree is built; start and tick afterwards
  // change only visibility, layout and the countdown text.
  const CoinShop::OfferRow row = CoinShop::offerRow();
  panel::label(o, "caption", localized("SpecialOffer", "Special offer"), {-180, 62}, {460, 56}, 40, eng::Color::rgb(0xC62828));
  panel::picture(o, "coin", "Sprites/coin", {-380, -10}, {100, 100});
  panel::label(o, "spOcoin", std::to_string(row.usualCoins), {-220, -50}, {180, 50}, 36, eng::Color::rgb(0x5A6275));
  // The usual coins are struck through.
  eng::NodePtr strike = panel::child(o, "strike", {-220, -50}, {110, 5});
  strike->setImage("Sprites/mask").raycastTarget = false;
  strike->color = eng::Color::rgb(0xC62828);
  panel::label(o, "spNcoin", std::to_string(row.coins), {-130, 0}, {300, 80}, 64, kNavy);
  shop->offerCountdown = panel::label(o, "timeText", "", {80, -50}, {200, 50}, 36, kNavy)->ref();
  // The sale ribbon on the row's corner, and the English-only "Limited time" over the countdown.
  eng::NodePtr sale = panel::picture(o, "limitSaleImg", "Sprites/offer_tag", {-410, 70}, {110, 110});
  shop->saleRibbon = sale->ref();
  eng::NodePtr limit = panel::label(o, "limit", "Limited time", {95, 62}, {130, 40}, 28, eng::Color::rgb(0xC62828));
  shop->limitLabel = limit->ref();
  panel::button(o, "spebuy", "Sprites/btn_wide_orange", row.price, {290, -10}, {250, 130}, [shop] { shop->buyOffer(); }, 44);
  shop->offerRowNode = offer->ref();
  // The two pack sets.
  for (int set = 0; set < 2; ++set) {
    eng::NodePtr s = panel::child(b, set == 0 ? "packs" : "bigpacks", {0, -120}, {900, 1000});
    const auto& packs = CoinShop::packSet(set == 1);
    // The best-value row is 5 in the ordinary set (index 5) and 4 in the large one (index 6). The
    // most-popular row is 2 in both, which means index 2 and index 4.
    for (int i = 0; i < CoinShop::kRowsPerSet; ++i)
      buildRow(shop, s.get(), i, packs[static_cast<std::size_t>(i)], CoinShop::kRowsPerSet - 1 - set, 2);
    // The order matters: start treats entry 1 as the big spenders' set.
    shop->rowSets.push_back(s->ref());
  }
  return root;
}

}  // namespace

// The two sets overlap in indices 2 to 5; the large one drops the two cheapest regular packs and
// adds the two dearest.
const std::array<int, CoinShop::kRowsPerSet>& CoinShop::packSet(bool bigSpender) {
  static const std::array<int, kRowsPerSet> kOrdinary{0, 1, 2, 3, 4, 5};
  static const std::array<int, kRowsPerSet> kBig{2, 3, 4, 5, 6, 7};
  return bigSpender ? kBig : kOrdinary;
}

const std::vector<std::string>& CoinShop::extraPercentages() {
  static const std::vector<std::string> kExtra{"10% ", "20% ", "30% ", "50% ", "100%", "200% "};
  return kExtra;
}

// Labels begin at index 2, so pack 3 takes entry 1, "20% ", which is trimmed and becomes "20%
// Extra". Packs 0 and 1 and those from 8 on fall outside the list and get an empty string, which
// buildRow takes as a reason to leave the label out.
std::string CoinShop::extraLabel(int pack) {
  const int i = pack - 2;
  const auto& extra = extraPercentages();
  if (i < 0 || i >= static_cast<int>(extra.size())) return {};
  std::string percent = extra[static_cast<std::size_t>(i)];
  while (!percent.empty() && percent.back() == ' ') percent.pop_back();
  // One space between the percentage and the word, whichever entry it is.
  return percent + " " + localized("Extra", "Extra");
}

CoinShop::OfferRow CoinShop::offerRow() {
  const auto& s = PlayerStrategy::state();
  OfferRow row;
  row.price = priceText(s.offerPrice);
  row.coins = s.offerCoins;
  // The struck-through number comes from the whole dollars of the price: 4.99 gives 4 * 250 + 250
  // = 1250, and 1.99 gives 500.
  row.usualCoins = static_cast<int>(std::floor(s.offerPrice)) * 250 + 250;
  return row;
}

// The position in the table is the language index, so a new language has to be entered at its own
// index. An index outside the table falls back to en_US instead of reading past the end.
const char* CoinShop::localeOfLanguage(int lang) {
  static const char* const kLocales[] = {"en_US", "de_DE", "fr_FR", "it_IT", "es_ES", "nl_NL",
                                         "da_DK", "pt_PT", "pl_PL", "sv_SE", "hu_HU", "cs_CZ",
                                         "nb_NO", "fi_FI", "ja_JP", "ru_RU", "th_TH"};
  if (lang < 0 || lang >= static_cast<int>(std::size(kLocales))) return "en_US";
  return kLocales[lang];
}

std::string CoinShop::priceText(double usd) {
  return plat::priceText(usd, "USD", localeOfLanguage(SharedState::state().language));
}

// The store's own text wins whenever it is not empty. Otherwise the catalogue's dollar price is
// formatted for the current language, so index 2 falls back to 4.99; an index outside the
// catalogue gives an empty string.
std::string CoinShop::packPrice(int pack) {
  if (auto& fromStore = storeHooks().priceText) {
    std::string text = fromStore(pack);
    if (!text.empty()) return text;
  }
  if (!CoinPackCatalog::valid(pack)) return {};
  return priceText(CoinPackCatalog::pack(pack).priceUsd);
}

CoinShop* CoinShop::openShop() { return dynamic_cast<CoinShop*>(Popup::popupNamed(kTemplate)); }

void CoinShop::open(bool directTap, bool lowerMaskOnClose) {
  // Selected letters on the wheel mean a word is being swiped, and the shop must not cover it. The
  // check comes before the counter, so a refused opening is not counted.
  if (LetterWheel* wheel = LetterWheel::current(); wheel && !wheel->selectionEmpty()) return;
  if (directTap) {
    auto* e = eng::Engine::get();
    if (e && e->input().touchCount() > 1) return;
    SoundPlayer::playEffect(0);
  }
  auto& p = plat::Prefs::shared();
  p.SetInt(keys::kTosc, p.GetInt(keys::kTosc) + 1);
  Popup::openTemplate(kTemplate);
  // The flag is set on the popup once it is open, overwriting the value left on it; if the popup
  // did not open there is nothing to set.
  if (CoinShop* shop = openShop()) shop->lowerMaskOnClose = lowerMaskOnClose;
}

void CoinShop::start() {
  // The presence of the key decides, not the value stored under it.
  const bool big = plat::Prefs::shared().HasKey(keys::kBigSpender);
  // Exactly one set is shown: with big false the comparison holds for entry 0, with big true for
  // entry 1.
  for (std::size_t i = 0; i < rowSets.size(); ++i) panel::setShown(rowSets[i], (i == 1) == big);
  // A player who bought anything has no ads left to take away.
  if (plat::Prefs::shared().GetInt(keys::kHighSales) != 0)
    for (const auto& badge : noAdBadges) panel::setShown(badge, false);
  auto& left = shopHooks().specialOfferSecondsLeft;
  // Without the hook no time is left, so a limited offer stays hidden.
  const int seconds = left ? left() : 0;
  const int pack = PlayerStrategy::state().offerPack;
  const bool noLimit = offerWithoutTimeLimit();
  // The offer number is one-based: 9 to 19 stand for catalogue indices 8 to 18. A number outside
  // that range hides the row even while a window is running.
  showOffer((seconds > 0 || noLimit) && pack >= 9 && pack <= 19);
  // Without a time limit there is nothing to count down and the offer never ends.
  panel::setShown(offerCountdown, !noLimit);
  panel::setShown(saleRibbon, !noLimit);
  panel::setShown(limitLabel, !noLimit && SharedState::state().language == 0);
  // The countdown routine runs only for an offer that can expire; tick would otherwise find no
  // seconds left and take an unlimited offer's row away.
  if (offerShown && !noLimit) startRoutine(tick());
  if (skin.rowsDropIn) dropRowsIn();
}

void CoinShop::dropRowsIn() {
  // The rows of the set shown start on the top row and move down into their places over
  // 0.2 s, a little past them, then back over 0.1 s.
  for (const auto& ref : rowSets) {
    auto set = ref.lock();
    if (!set || !set->activeSelf()) continue;
    const auto& rows = set->children();
    if (rows.empty()) continue;
    // Copied by value, as the common starting point for the other rows; the first row itself does
    // not move.
    const eng::Vec2 top = rows.front()->position;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      eng::Node* row = rows[i].get();
      // The final place is saved before the row is moved to the top, because the last step has to
      // bring it back exactly there.
      const eng::Vec2 place = row->position;
      // Lower rows overshoot further: row 1 passes its place by 20 units, row 5 by 100.
      const float past = 20.f * static_cast<float>(i);
      row->position = top;
      auto steps = eng::tween::sequence(row);
      // The rows rest on the top row for 0.2 s before they start, so the whole animation takes 0.5
      // s.
      steps.appendInterval(0.2f);
      steps.append(eng::tween::moveTo(row, {place.x, place.y - past}, 0.2f));
      steps.append(eng::tween::moveTo(row, place, 0.1f));
    }
  }
}

bool CoinShop::offerWithoutTimeLimit() { return StrategyValues::state().specialOfferTotalSeconds <= 0; }

// Applies both layouts, from start and again from tick when the window ends, so each thing set for
// one state is also set for the other. Title, ribbon and offer row are placed from the panel's top
// edge: with the themed height of 1550 the title stands at 775 - 90 = 685 and the row at 775 - 250
// = 525; without an offer the height of 1420 puts the title at 620.
void CoinShop::showOffer(bool shown) {
  offerShown = shown;
  panel::setShown(offerRowNode, shown);
  panel::setShown(titleRibbon, shown);
  panel::setText(title, shown ? localized("SpecialOfferTitle", "Special Offer") : localized("Shop", "Shop"));
  if (auto t = title.lock()) t->color = shown ? palette::kCream : kGold;
  if (auto p = panel.lock()) {
    p->size = shown ? skin.panelWithOffer : skin.panelWithoutOffer;
    p->position = {0, shown ? skin.offsetWithOffer : 0.f};
    if (auto t = title.lock()) t->position = {0, p->size.y / 2 - 90};
    if (auto r = titleRibbon.lock()) r->position = {0, p->size.y / 2 - 90};
    for (const auto& set : rowSets)
      if (auto s = set.lock()) s->position = {0, shown ? -40.f : 40.f};
    if (auto o = offerRowNode.lock()) o->position = {0, p->size.y / 2 - 250};
  }
}

// Asks the hook anew each second instead of counting down by itself, so a delayed frame causes no
// drift. At zero it switches the open shop to the layout without an offer and ends.
eng::Routine CoinShop::tick() {
  for (;;) {
    auto& left = shopHooks().specialOfferSecondsLeft;
    const int seconds = left ? left() : 0;
    if (seconds <= 0) {
      showOffer(false);
      co_return;
    }
    panel::setText(offerCountdown, SpecialOffer::countdownText(seconds));
    co_await eng::wait(1.f);
  }
}

void CoinShop::buy(int pack) {
  // While the closing animation plays the buttons may still be tapped; this check keeps a second
  // tap from asking the store again.
  if (closing()) return;
  if (!CoinPackCatalog::valid(pack)) {
    eng::log::warn("shop", "no pack of index " + std::to_string(pack) + " to buy");
    return;
  }
  // Nothing is granted here. The request goes out before the shop leaves, and the coins depend on
  // a later call of purchaseCompleted.
  if (auto& ask = storeHooks().buyPack) ask(pack);
  SoundPlayer::playEffect(0);
  leaveAfterBuy();
}

void CoinShop::buyOffer() {
  const int pack = PlayerStrategy::state().offerPack;
  if (pack < 9 || pack > 19) {
    eng::log::warn("shop", "today's offer pack " + std::to_string(pack) + " is not an offer (9..19); nothing bought");
    return;
  }
  // Converts the one-based pack number to a catalogue index: offer 9 buys index 8, offer 19 buys
  // index 18.
  buy(pack - 1);
}

// Clears closedByBack so that the hook for leaving without buying is not called after a purchase.
void CoinShop::leaveAfterBuy() {
  closedByBack = false;
  auto& h = shopHooks();
  if (h.levelCompleteOpen && h.levelCompleteOpen()) {
    // Under the level-complete popup the shop goes at once and the popup's lower part returns.
    lowerMaskOnClose = true;
    // This path skips the closing animation, and with it afterCloseAnimation, so the mask flag is
    // reset and the popup's lower part shown right here.
    if (eng::Node* n = node()) n->setActive(false);
    if (h.showLevelCompleteLower) h.showLevelCompleteLower();
    return;
  }
  closeAnimated(panel.lock().get(), 0);
}

void CoinShop::back() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  closedByBack = true;
  closeAnimated(panel.lock().get(), 0);
}

// With lowerMaskOnClose the mask goes down. Without it the mask stays, and an open level-complete
// popup gets its lower part back. The closedByBack hook is called only when the mask was lowered
// and the player left through back.
void CoinShop::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  auto& h = shopHooks();
  if (lowerMaskOnClose) SharedState::showDimmingMask(false);
  else if (h.levelCompleteOpen && h.levelCompleteOpen() && h.showLevelCompleteLower) h.showLevelCompleteLower();
  if (lowerMaskOnClose && closedByBack && h.closedByBack) h.closedByBack();
  // Restores the default for the next opening, after the hooks above have been chosen by the old
  // value.
  lowerMaskOnClose = true;
}

PurchaseLedger::Result CoinShop::purchaseCompleted(const std::string& transactionId, int pack) {
  // The coins fly from the middle of the screen into the badge.
  auto* e = eng::Engine::get();
  const auto result = PurchaseLedger::grant(transactionId, pack, e ? e->sceneRoot() : nullptr);
  // GrantedUnsaved counts as a grant as well. With any other result the function returns before
  // the side effects below, so such a report neither hides the banner nor records a purchase.
  if (result != PurchaseLedger::Result::Granted && result != PurchaseLedger::Result::GrantedUnsaved) return result;
  auto& h = shopHooks();
  if (h.chargeWaitingMeaning) h.chargeWaitingMeaning();
  if (AdDirector* ads = AdDirector::current()) ads->setBannerVisible(false);
  StrategyGroups::recordPurchase();
  // The preferences are flushed before the confirmation hook hears of the purchase.
  plat::Prefs::shared().flush();
  if (h.purchaseConfirmed) h.purchaseConfirmed(pack, transactionId);
  return result;
}

void registerCoinShop() { TemplateStore::registerPopup(CoinShop::kTemplate, build); }

}  // namespace game
