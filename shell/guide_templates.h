// The popup templates of the guides and helps: the swipe guide "huaciYd", the hint guides
// "hintyd", the bought-keys guide "buyKeyYd", the level skip "Skiplevel" and the Help pages
// "Help".
#pragma once
#include "engine/node.h"

namespace game {

eng::NodePtr buildSwipeGuide();
eng::NodePtr buildHintGuide();
eng::NodePtr buildBoughtKeysGuide();
eng::NodePtr buildLevelSkipPopup();
eng::NodePtr buildHelpPages();
void registerGuideTemplates();

}  // namespace game
