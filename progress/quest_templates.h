// The popup templates of the quests: the quest panel "TaskPanl" and the weekend quest's
// introduction "WeekendYd".
#pragma once
#include "engine/node.h"

namespace game {

eng::NodePtr buildQuestPanel();
eng::NodePtr buildWeekendIntro();
void registerQuestTemplates();

}  // namespace game
