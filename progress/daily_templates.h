// The popup templates of the daily challenge, built on the 1080 x 1920 canvas: the
// introduction "dailyOpen", the help "DailyHp", the completion popup "dailyfinish" and the
// daily board's pause "DailyPause".
#pragma once
#include "engine/node.h"

namespace game {

eng::NodePtr buildDailyIntroPopup();
eng::NodePtr buildDailyHelpPopup();
eng::NodePtr buildDailyFinishPopup();
eng::NodePtr buildDailyPausePopup();
void registerDailyTemplates();

}  // namespace game
