// Picture checks of the level-start offers and of the shop with its special-offer row: the
// game program (headless, virtual time, software renderer, the stand-in store, a fixed day)
// shows "LevelSpecial" and "NormalTwenty" on the start screen, the shop opened from the coin
// badge on the board while an offer window runs, and, for an offer without a time limit, the
// shop's offer row and the offer of the day without their countdowns; in English, German and
// Thai where the look depends on the language. The pictures are held against their references
// in tests/fixtures/pictures/screens/; WG_UPDATE_PICTURES=1 rewrites them.
#include "program_pictures.h"

namespace game::test {
namespace {

enum class Screen { LevelOffer, TwentyOffer, Shop, DailyOffer };

struct Case {
  int lang;
  std::string name;
  Screen screen;
  bool noTimeLimit;
  const char* popup;  // the popup the run must log as opened
};

TEST(LevelOfferPictures, TheLevelOffersAndTheShopsOfferRowMatchTheirReferences) {
  const std::vector<Case> cases = {
      {0, "english_level_offer", Screen::LevelOffer, false, "LevelSpecial"},
      {1, "german_level_offer", Screen::LevelOffer, false, "LevelSpecial"},
      {16, "thai_level_offer", Screen::LevelOffer, false, "LevelSpecial"},
      {0, "english_twenty_level_offer", Screen::TwentyOffer, false, "NormalTwenty"},
      {1, "german_twenty_level_offer", Screen::TwentyOffer, false, "NormalTwenty"},
      {16, "thai_twenty_level_offer", Screen::TwentyOffer, false, "NormalTwenty"},
      {0, "english_shop_offer", Screen::Shop, false, "Shangc"},
      {1, "german_shop_offer", Screen::Shop, false, "Shangc"},
      {16, "thai_shop_offer", Screen::Shop, false, "Shangc"},
      {0, "english_shop_offer_no_limit", Screen::Shop, true, "Shangc"},
      {0, "english_offer_no_limit", Screen::DailyOffer, true, "Spesale"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictureRun run;
    run.lang = c.lang;
    run.strings = {{"giftday", "01/01/2030"},  // no free gift is due
                   {"anzhuandate", "01/03/2027"},
                   {"date", "01/06/2027"}};  // the seven-day box was shown today
    run.ints = {{"Totalcoin", 500}, {"finishnum", 5}, {"nowL", 5}, {"huaciyd", 1}, {"hintyd", 1}, {"havedicyd", 1},
                {"NewLevelsNoticed_5_3", 1},
                {"appOpen5_1", 5}};  // not the day's second run
    if (c.noTimeLimit) run.ints.push_back({"specialoffertimecontroltype5_2", 0});
    switch (c.screen) {
      case Screen::LevelOffer:
      case Screen::TwentyOffer:
        run.script = {std::string("at 6 open ") + c.popup, "at 8 shot " + c.name, "at 9 quit"};
        break;
      case Screen::Shop:
        run.script = {"at 6 tap Start2/Canvas/playBtn", "at 10 tap shop", "at 12 shot " + c.name, "at 13 quit"};
        break;
      case Screen::DailyOffer:
        run.script = {"at 6 tap Imagetran", "at 8 shot " + c.name, "at 9 quit"};
        break;
    }
    run.args = {"--config-url", "none", "--no-ads"};
    run.logged = {std::string("popup '") + c.popup + "' opened"};
    takeAndCheckPictures(run);
  }
}

}  // namespace
}  // namespace game::test
