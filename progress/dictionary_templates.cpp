/*
 * Builds the dictionary's popups as node trees and registers the builders by template name. Each
 * one attaches its behaviour to the root, wires the buttons to it and stores the nodes it will
 * fill, move or hide. Several parts share one spot as alternatives, so the behaviour has to choose
 * which of them is visible.
 */
#include "progress/dictionary_templates.h"

#include "engine/engine.h"
#include "progress/dictionary_tutorial.h"
#include "progress/level_dictionary_panel.h"
#include "progress/meaning_panel.h"
#include "progress/meaning_purchase.h"
#include "ui/panel_parts.h"
#include "ui/palette.h"
#include "ui/template_store.h"

namespace game {

using panel::child;
using panel::label;
using panel::localized;
using panel::picture;
using palette::kCream;
using palette::kGold;
using palette::kNavy;

namespace {
constexpr eng::Color kWarning = eng::Color::rgb(0xC0392B);
}  // namespace

eng::NodePtr buildMeaningPurchase() {
  eng::NodePtr root = panel::popupRoot(MeaningPurchase::kTemplate, {900, 820});
  auto* p = root->addBehaviour<MeaningPurchase>();
  eng::Node* r = root.get();
  label(r, "title", localized("DictionaryTitle", "Dictionary"), {0, 310}, {640, 110}, 72, kGold, true);
  panel::closeButton(r, [p] { p->closeButton(); });
  p->question = label(r, "Text", "", {0, 110}, {780, 240}, 50, kNavy);
  // Lies over the same area as the buy button below (y -150 against -170), so the two are
  // alternatives: either the word has no entry or its meaning can be bought.
  p->noEntryText = label(r, "noMeaning", localized("DictionaryNoMeaning", "This word has no meaning in the dictionary yet."),
                         {0, -150}, {760, 180}, 46, kNavy);
  eng::NodePtr buy = panel::button(r, "buybtn", "Sprites/btn_wide_green", localized("DictionaryBuyMeaning", "See the meaning"),
                                   {0, -170}, {600, 190}, [p] { p->buy(); }, 50);
  // Moves the caption to the upper half of the button to free the lower half: it now spans y 1 to
  // 71, while the price line at -40 spans -75 to -5.
  if (eng::Node* caption = buy->find("caption")) {
    caption->position = {0, 36};
    caption->size = {540, 70};
  }
  p->buyButton = buy;
  eng::NodePtr price = child(buy.get(), "price", {0, -40}, {300, 70});
  picture(price.get(), "coin", "Sprites/coin", {-60, 0}, {64, 64});
  p->priceText = label(price.get(), "Text", "0", {30, 0}, {140, 64}, 50, kGold, true);
  p->priceGroup = price;
  // Takes the same place as the price group, so only one of the two may be shown at a time.
  p->freeText = label(buy.get(), "free", localized("Free", "Free") + " x 1", {0, -40}, {300, 70}, 48, kGold, true);
  p->shortText = label(r, "short", localized("NotEnoughCoins", "Not enough coins!"), {0, -330}, {760, 70}, 44, kWarning);
  // The lock succeeds here because the root's tree already holds the label; the reference alone
  // would not keep it alive.
  p->shortText.lock()->setActive(false);
  return root;
}

eng::NodePtr buildMeaningPanel() {
  eng::NodePtr root = panel::popupRoot(MeaningPanel::kTemplate, {940, 1280});
  auto* p = root->addBehaviour<MeaningPanel>();
  eng::Node* r = root.get();
  panel::closeButton(r, [p] { p->closeButton(); });
  p->title = label(r, "title", "", {0, 520}, {700, 120}, 84, kGold, true);
  // The area is 60 wider than the text, and the content starts at x 30, which leaves a margin of
  // 30 on both sides.
  eng::NodePtr area = child(r, "scrollView", {0, -60}, {MeaningPanel::kTextWidth + 60, MeaningPanel::kAreaHeight});
  area->clipChildren = true;
  area->scroll = eng::ScrollPart{};
  area->group.emplace();
  eng::NodePtr content = area->addChild("Content");
  // Anchor and pivot at the top left keep the first line in place when the content's height
  // changes: it grows downwards, out of the clipped area, and can be scrolled.
  content->anchor = {0, 1};
  content->pivot = {0, 1};
  content->position = {30, -10};
  content->size = {MeaningPanel::kTextWidth, MeaningPanel::kAreaHeight};
  p->area = area;
  p->content = content;
  p->noMeaning = label(r, "noMeaning", localized("DictionaryNoMeaning", "This word has no meaning in the dictionary yet."),
                       {0, 100}, {760, 200}, 46, kNavy);
  return root;
}

eng::NodePtr buildDictionaryTutorial() {
  eng::NodePtr root = eng::Node::create(DictionaryTutorial::kTemplate);
  // A plain root as large as the shown canvas, without a panel, because DictionaryTutorial::start
  // moves the board's letter cells under it. Text and hand stay at {0, 0} until start places them
  // beside the first cell.
  root->size = eng::Engine::shownCanvas();
  auto* p = root->addBehaviour<DictionaryTutorial>();
  eng::NodePtr text = label(root.get(), "Text", localized("DictionaryTutorial", "Tap a word to see what it means!"),
                            {0, 0}, {900, 160}, 60, kCream, true);
  p->text = text;
  eng::NodePtr hand = picture(root.get(), "hand", "Sprites/hand", {0, 0}, {160, 160});
  // With the pivot near the picture's top left, that point is what start positions by the cell,
  // and the hand's pulsing scale keeps it still.
  hand->pivot = {0.2f, 0.9f};
  p->hand = hand;
  return root;
}

eng::NodePtr buildLevelDictionaryPanel() {
  eng::NodePtr root = panel::popupRoot(LevelDictionaryPanel::kTemplate, {960, 1480});
  auto* p = root->addBehaviour<LevelDictionaryPanel>();
  eng::Node* r = root.get();
  label(r, "title", localized("DictionaryTitle", "Dictionary"), {0, 620}, {640, 110}, 72, kGold, true);
  panel::closeButton(r, [p] { p->close(0); });
  // The window is exactly one page step wide and clips its children, so pages set a step apart in
  // the row show one at a time.
  eng::NodePtr view = child(r, "DicPanel", {0, -10}, {LevelDictionaryPanel::kPageStep, 1080});
  view->clipChildren = true;
  eng::NodePtr row = child(view.get(), "DicContent", {0, 0}, {LevelDictionaryPanel::kPageStep, 1080});
  p->pageRow = row;
  eng::NodePtr left = child(r, "leftbtn", {-300, -620}, {120, 120});
  left->setImage("Sprites/btn_back").preserveAspect = true;
  left->setButton([p] { p->turn(-1); });
  p->leftArrow = left;
  eng::NodePtr right = child(r, "rightbtn", {300, -620}, {120, 120});
  right->setImage("Sprites/btn_back").preserveAspect = true;
  // The right arrow reuses the back picture, turned half round.
  right->rotation = 180;
  right->setButton([p] { p->turn(1); });
  p->rightArrow = right;
  p->pageLabel = label(r, "indexPage", "1/1", {0, -620}, {300, 90}, 56, kNavy);
  return root;
}

void registerDictionaryTemplates() {
  TemplateStore::registerPopup(MeaningPurchase::kTemplate, buildMeaningPurchase);
  TemplateStore::registerPopup(MeaningPanel::kTemplate, buildMeaningPanel);
  TemplateStore::registerPopup(DictionaryTutorial::kTemplate, buildDictionaryTutorial);
  TemplateStore::registerPopup(LevelDictionaryPanel::kTemplate, buildLevelDictionaryPanel);
}

}  // namespace game
