// Picture checks of the reward guide's pointing hand: on the quest panel opened from the start
// screen with a quest to claim, two seconds after it opens (quests are offered in English
// only), and on the daily calendar with a chest to collect, in English, German and Thai. The game program runs headless on virtual time
// with the software renderer on a weekday; each picture is held against its reference in
// tests/fixtures/pictures/screens/; WG_UPDATE_PICTURES=1 rewrites them.
#include "core/shared_state.h"
#include "program_pictures.h"

namespace game::test {
namespace {

struct Language {
  int lang;
  const char* name;
};
const Language kLanguages[] = {{0, "english"}, {1, "german"}, {16, "thai"}};

std::string prefixOf(int lang) { return lang == 0 ? "" : SharedState::kLanguageNames[static_cast<std::size_t>(lang)]; }

// A player at `level` who has seen the board's guides, on 01/06/2027 with its box, daily
// notice and gift done.
PictureRun playerAt(int lang, int level) {
  PictureRun run;
  run.lang = lang;
  run.date = "2027-01-06";
  const std::string prefix = prefixOf(lang);
  run.ints = {{prefix + "finishnum", level}, {lang == 0 ? "nowL" : prefix + "NowL", level}, {"huaciyd", 1},
              {"havedicyd", 1}, {"hintyd", 1}, {"mulhintLV", -1}, {"buykeyyd4_6", -1}, {"Totalcoin", 300}};
  run.floats = {{"lbanben", 7.0f}};
  run.strings = {{"date", "01/06/2027"}, {"box7paid", "01/06/2027|30|0"}, {"dailydate", "01/06/2027"},
                 {"giftday", "01/01/2030"}};
  return run;
}

TEST(RewardGuidePictures, TheQuestPanelShowsItsFirstClaim) {
  PictureRun run = playerAt(0, 30);
  run.ints.push_back({"Reachlevel_4_9", 30});  // the level quest's goal reached
  run.script = {"at 5 tap Start2/Canvas/Taskbtn", "at 8.5 shot english_quest_claim_guide", "at 9 quit"};
  run.logged = {"popup 'TaskPanl' opened"};
  takeAndCheckPictures(run);
}

TEST(RewardGuidePictures, TheDailyCalendarShowsItsFirstChest) {
  for (const Language& l : kLanguages) {
    SCOPED_TRACE(l.name);
    PictureRun run = playerAt(l.lang, 32);
    run.ints.push_back({"dailyhelp4_7", 1});
    run.args = {"--scene", "DailySence"};
    // Six stars this month: the first chest waits.
    run.prepare = [](const std::filesystem::path& data) {
      std::ofstream(data / "CalendarJson")
          << R"({"Years":[{"yearNum":2027,"Months":[{"MonthNum":1,"Days":[{"Day":2,"xing":3},{"Day":4,"xing":3}],)"
          << R"("Getxing":[0]}]}],"NewestDate":"01/06/2027"})";
    };
    const std::string name = std::string(l.name) + "_daily_chest_guide";
    run.script = {"at 3 shot " + name, "at 3.5 quit"};
    takeAndCheckPictures(run);
  }
}

}  // namespace
}  // namespace game::test
