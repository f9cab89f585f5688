// Picture checks of the seven-day box: the game program (headless, virtual time, software
// renderer, the game clock on a fixed day) starts on a day after a skipped one, so the box
// opens on the start screen on day 4 of the row; its pictures before the gift is opened (in
// English, German and Thai), after (English, with the close and video buttons), with
// tomorrow's gift looked at after the opening (English, German and Thai) and with day 7 looked
// at (German and Thai, its hint when to come back) are held against
// their references in tests/fixtures/pictures/screens/; WG_UPDATE_PICTURES=1 rewrites
// them.
#include "program_pictures.h"

namespace game::test {
namespace {

TEST(SevenDayPictures, TheBoxMatchesItsReferences) {
  const struct {
    int lang;
    std::string name;
    bool openGift;
    std::string lookAt;  // a day of the row tapped after the opening
  } cases[] = {{0, "english_box7", false, ""},         {0, "english_box7_opened", true, ""},
               {1, "german_box7", false, ""},          {16, "thai_box7", false, ""},
               {0, "english_box7_preview", true, "day5"}, {1, "german_box7_preview", true, "day5"},
               {16, "thai_box7_preview", true, "day5"},   {1, "german_box7_later", true, "day7"},
               {16, "thai_box7_later", true, "day7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Three gifts opened, the last box shown four days ago.
    PictureRun run;
    run.lang = c.lang;
    run.date = "2026-12-24";
    run.strings = {{"anzhuandate", "12/24/2026"}, {"date", "12/20/2026"}};
    run.ints = {{"serialday4_7", 3}, {"Totalcoin", 200}};
    if (c.openGift) run.script.push_back("at 6 tap giftboxIm");
    if (!c.lookAt.empty()) run.script.push_back("at 7 tap " + c.lookAt);
    run.script.insert(run.script.end(), {"at 8 shot " + c.name, "at 9 quit"});
    run.logged = {"popup 'box7' opened"};
    takeAndCheckPictures(run);
  }
}

}  // namespace
}  // namespace game::test
