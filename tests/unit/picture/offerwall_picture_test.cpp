// Picture checks of the offerwall's treasure box: the game program (headless, virtual time,
// software renderer, the game clock on a fixed day) runs in test mode with a stand-in
// offerwall whose visit earns 300; the test button opens the wall, and when the player comes
// back the box opens on the start screen. Its pictures before opening (English, German, Thai)
// and after (English, "+ 300" with the rising coin) are held against their references in
// tests/fixtures/pictures/screens/; WG_UPDATE_PICTURES=1 rewrites them.
#include "program_pictures.h"

namespace game::test {
namespace {

TEST(OfferwallPictures, TheTreasureBoxMatchesItsReferences) {
  const struct {
    int lang;
    std::string name;
    bool open;
  } cases[] = {{0, "english_offerwall_box", false}, {0, "english_offerwall_box_opened", true},
               {1, "german_offerwall_box", false}, {16, "thai_offerwall_box", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PictureRun run;
    run.lang = c.lang;
    run.date = "2027-01-04";
    run.strings = {{"giftday", "01/01/2030"}};  // no free gift is due
    run.script = {"at 4 tap offerwallbtn"};
    if (c.open) run.script.insert(run.script.end(), {"at 9 tap openbtn", "at 10 shot " + c.name});
    else run.script.push_back("at 9 shot " + c.name);
    run.script.push_back("at 11 quit");
    run.args = {"--test-mode", "--offerwall-earns", "300", "--no-ads"};
    run.logged = {"popup 'TapjoyCoin' opened"};
    takeAndCheckPictures(run);
  }
}

}  // namespace
}  // namespace game::test
