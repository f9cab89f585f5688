// Picture checks of the free gift panel: the game offers the gift on the start screen, the
// welcome gift of a new install in English and the regular gift in German and Thai; each is held
// against its reference before the tap and just after it (the gift open, the coins it paid
// written under it).
#include "program_pictures.h"

namespace game::test {
namespace {

TEST(GiftPictures, ThePanelMatchesItsReferences) {
  const struct {
    int lang;
    std::string name;
    bool newInstall;
  } cases[] = {{0, "english", true}, {1, "german", false}, {16, "thai", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool tap : {false, true}) {
      PictureRun run;
      run.lang = c.lang;
      run.date = "2026-12-23";
      if (!c.newInstall) {
        // A player of a week ago whose gift day has come.
        run.strings = {{"anzhuandate", "12/16/2026"}, {"giftday", "12/23/2026"}, {"date", "12/23/2026"}};
        run.floats = {{"lbanben", 7.0f}};
        run.ints = {{"Totalcoin", 200}};
      }
      if (tap) run.script = {"at 5 tap giftiamge", "at 5.8 shot " + c.name + "_gift_taken"};
      else run.script = {"at 5 shot " + c.name + "_gift"};
      run.script.push_back("at 7 quit");
      run.logged = {"popup 'GiftPanl' opened"};
      takeAndCheckPictures(run);
    }
  }
}

}  // namespace
}  // namespace game::test
