// Picture checks of the coin shop and the stand-in store's purchase dialog: the game program
// (headless, virtual time, software renderer, a fixed day, no ads) opens the shop from the coin
// badge on English, German and Thai level 1, and in English asks for a pack so the dialog
// shows; the pictures are held against their references in tests/fixtures/pictures/screens/;
// WG_UPDATE_PICTURES=1 rewrites them.
#include "program_pictures.h"

namespace game::test {
namespace {

TEST(ShopPictures, TheShopAndThePurchaseDialogMatchTheirReferences) {
  const struct {
    int lang;
    std::string name;
    bool dialog;
  } cases[] = {{0, "english_shop", false}, {1, "german_shop", false}, {16, "thai_shop", false},
               {0, "english_store_dialog", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PictureRun run;
    run.lang = c.lang;
    // No free gift is due and the swipe guide of the first level was seen: the shop is the only
    // thing on top.
    run.strings = {{"giftday", "01/01/2030"}};
    run.ints = {{"huaciyd", 1}};
    run.script = {"at 6 tap Start2/Canvas/playBtn", "at 10 tap shop"};
    if (c.dialog) run.script.push_back("at 11 tap buy2");
    run.script.insert(run.script.end(), {"at 12 shot " + c.name, "at 13 quit"});
    run.args = {"--no-ads"};
    run.logged = {"popup 'Shangc' opened"};
    if (c.dialog) run.logged.push_back("stand-in purchase dialog on screen for 'coins.pack03'");
    takeAndCheckPictures(run);
  }
}

}  // namespace
}  // namespace game::test
