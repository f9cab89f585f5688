// The coin shop ("Shangc"): a popup of coin packs for real money. A pack button asks the store
// for that pack and leaves the shop; the coins come later, once, when the store reports the
// purchase completed (purchaseCompleted, through the purchase ledger). While a special-offer
// window runs, a row above the packs sells the offer of the day with its countdown, a sale
// ribbon and (in English) a "Limited time" label, and the title turns into the offer's title
// on a ribbon. An offer without a time limit (window length 0) keeps its row whenever today's
// offer is a pack of 9..19, without the countdown and the ribbon. Big spenders see the larger
// pack set. The skin (classic or themed) is data: panel sizes only.
#pragma once
#include <string>
#include <vector>

#include "economy/purchase_ledger.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "ui/popup.h"

namespace game {

// The two looks of the shop differ in panel sizes and in the themed one's opening animation
// (the pack rows drop from the top row into their places).
struct ShopSkin {
  eng::Vec2 panelWithOffer{960, 1580};
  eng::Vec2 panelWithoutOffer{960, 1410};
  float offsetWithOffer = 55;  // the panel's height above the centre with an offer row
  bool rowsDropIn = false;
  static ShopSkin classic() { return {}; }
  static ShopSkin themed() { return {{940, 1550}, {940, 1420}, 55, true}; }
};

class CoinShop : public Popup {
 public:
  static constexpr const char* kTemplate = "Shangc";
  static constexpr int kRowsPerSet = 6;
  // The catalogue index each row of a pack set buys: ordinary players, big spenders.
  static const std::array<int, kRowsPerSet>& packSet(bool bigSpender);
  // The bonus labels' percentages, by catalogue index 2..7 (rows without one: none).
  static const std::vector<std::string>& extraPercentages();
  // "10% Extra" for catalogue index `pack`; "" for a pack without a bonus label.
  static std::string extraLabel(int pack);
  // The special-offer row's numbers for today's offer pack number `offerPack` (9..19).
  struct OfferRow {
    std::string price;
    int coins = 0;
    int usualCoins = 0;
  };
  static OfferRow offerRow();
  // The price of catalogue index `pack` in the player's currency format ("" when unknown).
  static std::string packPrice(int pack);
  // A price in US dollars in the format of the language in use.
  static std::string priceText(double usd);
  // The locale whose currency format the language of index `lang` uses ("de_DE").
  static const char* localeOfLanguage(int lang);

  // Opens the shop (counting "Tosc"); ignored during a swipe and, for a direct tap, with more
  // than one finger down. `lowerMaskOnClose` false leaves the dimming mask up when it closes.
  static void open(bool directTap, bool lowerMaskOnClose = true);
  // The shop on screen, or null.
  static CoinShop* openShop();

  // A completed purchase of catalogue index `pack` reported by the store with its transaction
  // id: granted once through the ledger; on a grant the banner goes, a meaning waiting for
  // coins is charged and the purchase is counted and reported.
  static PurchaseLedger::Result purchaseCompleted(const std::string& transactionId, int pack);

  // The board screens of this game are the themed ones.
  ShopSkin skin = ShopSkin::themed();
  bool lowerMaskOnClose = true;
  bool closedByBack = false;
  bool offerShown = false;
  eng::NodeRef panel, offerRowNode, offerCountdown, title, titleRibbon, saleRibbon, limitLabel;
  std::vector<eng::NodeRef> rowSets;   // pack set 0 and 1
  std::vector<eng::NodeRef> noAdBadges;

  void buy(int pack);
  void buyOffer();
  void back();
  void onBackKey() override { back(); }
  void afterCloseAnimation() override;
  void start() override;

 private:
  void leaveAfterBuy();
  void showOffer(bool shown);
  static bool offerWithoutTimeLimit();
  void dropRowsIn();
  eng::Routine tick();
};

// Registers the shop's template (once per boot).
void registerCoinShop();

}  // namespace game
