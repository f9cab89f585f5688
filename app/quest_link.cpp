/*
 * Assigns captureless lambdas to slots of the wallet, the board, the level, the start screen and
 * the core. Only the template registration runs at once; the quest code behind a slot runs when
 * its owner calls it.
 */
#include "app/quest_link.h"

#include "board/board_hooks.h"
#include "board/main_level_hooks.h"
#include "core/core_hooks.h"
#include "economy/wallet_hooks.h"
#include "engine/engine.h"
#include "progress/quest_model.h"
#include "progress/quest_templates.h"
#include "progress/weekend_intro.h"
#include "progress/weekend_widget.h"
#include "shell/start_hooks.h"
#include "shell/start_screen.h"

namespace game {

void linkQuests() {
  registerQuestTemplates();
  walletHooks().coinsSpent = [](int spent) { QuestModel::addCoinsSpent(spent); };
  boardHooks().questAdd = [](const std::string& counter, int add) { QuestModel::add(counter, add); };
  auto& m = mainLevelHooks();
  m.questReceiveForLevel = [] { QuestModel::inspectLevelAndLeaves(); };
  m.weekendQuestRunning = [] {
    // The order matters: with no quests on offer initWeekend() is not run, and the two checks
    // below read the state it leaves. A weekend whose goal is 0 counts as not running.
    if (!QuestModel::offered()) return false;
    QuestModel::initWeekend();
    return QuestModel::weekendRunning() && QuestModel::weekendGoal() > 0;
  };
  m.weekendPanel = [](eng::Node* canvas) { WeekendWidget::createOrMove(canvas); };
  m.weekendPanelDestroy = [] {
    // With no engine, scene root or Canvas node the call ends quietly.
    if (eng::Node* root = eng::Engine::get() ? eng::Engine::get()->sceneRoot() : nullptr)
      if (eng::Node* canvas = root->find("Canvas")) WeekendWidget::destroyOn(canvas);
  };
  startHooks().weekendGuide = [] {
    WeekendIntro::open([] {
      if (auto* start = StartScreen::current()) start->play();
    });
  };
  coreHooks().refreshQuestsForAccount = [] { QuestModel::refreshAfterRestore(); };
}

}  // namespace game
