// Picture checks of the swipe guide: the game program (headless, virtual time, software
// renderer, the game clock on a fixed weekday) starts fresh, Play opens level 1 and the guide
// shows its text, the lifted wheel, the line and the hand; in English, German and Thai the
// pictures are held against their references in tests/fixtures/pictures/screens/;
// WG_UPDATE_PICTURES=1 rewrites them.
#include "program_pictures.h"

namespace game::test {
namespace {

TEST(GuidePictures, TheSwipeGuideMatchesItsReferences) {
  const std::pair<int, std::string> cases[] = {{0, "english_swipe_guide"}, {1, "german_swipe_guide"},
                                               {16, "thai_swipe_guide"}};
  for (const auto& [lang, name] : cases) {
    SCOPED_TRACE(name);
    PictureRun run;
    run.lang = lang;
    run.date = "2027-01-05";
    run.strings = {{"giftday", "01/01/2030"}};  // no free gift is due
    run.script = {"at 6 tap Start2/Canvas/playBtn", "at 10.4 shot " + name, "at 11 quit"};
    run.logged = {"popup 'huaciYd' opened"};
    takeAndCheckPictures(run);
  }
}

}  // namespace
}  // namespace game::test
