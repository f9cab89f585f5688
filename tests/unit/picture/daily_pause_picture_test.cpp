// Picture checks of the daily board's pause popup (sound and music switches, help, back to the
// calendar) in English, German and Thai: the game program opens the calendar, plays today's
// puzzle and taps the board's pause button (headless, virtual time, software renderer, a
// weekday). Each picture is held against its reference in tests/fixtures/pictures/screens/;
// WG_UPDATE_PICTURES=1 rewrites them.
#include "core/shared_state.h"
#include "program_pictures.h"

namespace game::test {
namespace {

TEST(DailyPausePictures, ThePauseOfTheDailyBoard) {
  for (const auto& [lang, name] : {std::pair{0, "english"}, {1, "german"}, {16, "thai"}}) {
    SCOPED_TRACE(name);
    PictureRun run;
    run.lang = lang;
    const std::string prefix = lang == 0 ? "" : SharedState::kLanguageNames[static_cast<std::size_t>(lang)];
    run.ints = {{prefix + "finishnum", 32}, {lang == 0 ? "nowL" : prefix + "NowL", 32}, {"huaciyd", 1},
                {"havedicyd", 1}, {"dailyhelp4_7", 1}, {"Totalcoin", 300}};
    run.strings = {{"date", "01/06/2027"}, {"box7paid", "01/06/2027|30|0"}, {"dailydate", "01/06/2027"},
                   {"giftday", "01/01/2030"}};
    run.args = {"--scene", "DailySence"};
    const std::string shot = std::string(name) + "_daily_pause";
    run.script = {"at 3 tap playbtn", "at 7 tap pausebtn", "at 8.5 shot " + shot, "at 9 quit"};
    run.logged = {"popup 'DailyPause' opened"};
    takeAndCheckPictures(run);
  }
}

}  // namespace
}  // namespace game::test
