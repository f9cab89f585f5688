// The popup templates of the dictionary: the meaning purchase "DictionaryBuy", the meaning
// panel "DictionaryPanl", the tutorial "Dicyd" and the level-end dictionary
// "LevelDictionaryPanel".
#pragma once
#include "engine/node.h"

namespace game {

eng::NodePtr buildMeaningPurchase();
eng::NodePtr buildMeaningPanel();
eng::NodePtr buildDictionaryTutorial();
eng::NodePtr buildLevelDictionaryPanel();
void registerDictionaryTemplates();

}  // namespace game
