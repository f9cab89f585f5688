// Picture checks of the frog: the game program (headless, virtual time, software renderer,
// the game clock on a fixed weekday) opens the first frog level, where the frog's guide
// shows over the board; after its OK button the board shows the frog sitting on its letter
// cell. Both in English, German and Thai, held against their references in
// tests/fixtures/pictures/screens/; WG_UPDATE_PICTURES=1 rewrites them.
#include "core/stored_keys.h"
#include "program_pictures.h"

namespace game::test {
namespace {

TEST(FrogPictures, TheGuideAndTheFrogOnTheBoardMatchTheirReferences) {
  const std::pair<int, std::string> cases[] = {{0, "english"}, {1, "german"}, {16, "thai"}};
  for (const auto& [lang, name] : cases) {
    SCOPED_TRACE(name);
    // Level 12, a frog level of the packaged configuration, is the player's next level.
    PictureRun run;
    run.lang = lang;
    run.ints = {{keys::kFinishedLevels[static_cast<std::size_t>(lang)], 11},
                {keys::kCurrentLevel[static_cast<std::size_t>(lang)], 11},
                {"huaciyd", 1},
                {"havedicyd", 1},
                {"Totalcoin", 120}};
    run.script = {"at 2.5 tap Start2/Canvas/playBtn", "at 5 shot " + name + "_frog_guide", "at 5.2 tap okbtn",
                  "at 7 shot " + name + "_frog_board", "at 7.5 quit"};
    run.logged = {"popup 'Frogyd' opened", "popup 'Frogyd' closed"};
    takeAndCheckPictures(run);
  }
}

}  // namespace
}  // namespace game::test
