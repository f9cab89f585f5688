/*
 * Builds the node trees of the two quest popups and registers each builder under its template
 * name. Each builder attaches the behaviour to the root first, so that the buttons can call it and
 * its node references can be filled in along the way.
 */
#include "progress/quest_templates.h"

#include "ui/panel_parts.h"
#include "progress/quest_panel.h"
#include "progress/weekend_intro.h"
#include "ui/palette.h"
#include "ui/template_store.h"

namespace game {

using panel::child;
using panel::label;
using panel::localized;
using panel::picture;
using palette::kGold;
using palette::kNavy;

eng::NodePtr buildQuestPanel() {
  eng::NodePtr root = panel::popupRoot(QuestPanel::kTemplate, {960, 1500});
  auto* p = root->addBehaviour<QuestPanel>();
  eng::Node* r = root.get();
  label(r, "title", localized("Quests"), {0, 630}, {640, 110}, 76, kGold, true);
  panel::closeButton(r, [p] { p->back(); });
  eng::NodePtr list = child(r, "scrollView", {0, -50}, {900, QuestPanel::kListHeight});
  list->clipChildren = true;
  list->scroll = eng::ScrollPart{};
  eng::NodePtr grid = list->addChild("Grid");
  // Anchor and pivot both sit at the top edge, so when layoutRows() changes the height the grid
  // grows downwards and the rows' negative y values still count from the top.
  grid->anchor = {0.5f, 1};
  grid->pivot = {0.5f, 1};
  grid->size = {900, QuestPanel::kListHeight};
  p->list = list;
  p->grid = grid;
  // The list is 1160 high around y -50, so its edges lie at 530 and -630; each shadow is centred
  // 10 units inside its edge. Both start hidden, and QuestPanel::update() shows them according to
  // the scroll offset.
  eng::NodePtr top = picture(r, "shadowTop", "Sprites/list_shadow_top", {0, 520}, {900, 40});
  top->image->preserveAspect = false;
  top->setActive(false);
  eng::NodePtr bottom = picture(r, "shadowBottom", "Sprites/list_shadow_bottom", {0, -620}, {900, 40});
  bottom->image->preserveAspect = false;
  bottom->setActive(false);
  p->shadeTop = top;
  p->shadeBottom = bottom;
  return root;
}

eng::NodePtr buildWeekendIntro() {
  eng::NodePtr root = panel::popupRoot(WeekendIntro::kTemplate, {880, 860});
  auto* p = root->addBehaviour<WeekendIntro>();
  eng::Node* r = root.get();
  label(r, "title", localized("Weekend Quest"), {0, 320}, {640, 110}, 72, kGold, true);
  panel::closeButton(r, [p] { p->back(); });
  picture(r, "gift", "Sprites/gift_closed", {0, 140}, {200, 200});
  p->content = label(r, "content", "", {0, -70}, {760, 220}, 50, kNavy);
  panel::button(r, "playbtn", "Sprites/btn_wide_green", localized("PLAY"), {0, -300}, {460, 160}, [p] { p->go(); }, 64);
  return root;
}

// QuestPanel::open() asks for its popup by the same kTemplate name, so this has to run before the
// panel is first opened.
void registerQuestTemplates() {
  TemplateStore::registerPopup(QuestPanel::kTemplate, buildQuestPanel);
  TemplateStore::registerPopup(WeekendIntro::kTemplate, buildWeekendIntro);
}

}  // namespace game
