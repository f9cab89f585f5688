// The popup templates of the daily challenge, built on the 1080 x 1920 canvas: the
// introduction "dailyOpen", the help "DailyHp" and the completion popup "dailyfinish".
#pragma once
#include "engine/node.h"

namespace game {

eng::NodePtr buildDailyIntroPopup();
eng::NodePtr buildDailyHelpPopup();
eng::NodePtr buildDailyFinishPopup();
void registerDailyTemplates();

}  // namespace game
