/*
 * Builds five popups as node trees in code instead of loading them from assets. Each build
 * function makes a root, puts the popup's behaviour on it, adds the children and stores references
 * to the nodes that must change later in the behaviour's fields. Buttons and touch areas call back
 * into that behaviour through its raw pointer, which fits because it sits on the root above them.
 * The three guides cover the whole canvas, while the level skip and the help pages are panels of
 * fixed size. registerGuideTemplates() hands the functions to the template store, so it has to run
 * before one of these popups is opened by name.
 */
#include "shell/guide_templates.h"

#include <string>

#include "board/hint_guide.h"
#include "board/swipe_guide.h"
#include "economy/bought_keys_guide.h"
#include "economy/level_skip.h"
#include "engine/engine.h"
#include "shell/help_pages.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"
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

// The root takes the canvas size shown at the moment of building, so its children can be placed
// from the screen's centre.
eng::NodePtr fullScreen(const std::string& name) {
  eng::NodePtr root = eng::Node::create(name);
  root->size = eng::Engine::shownCanvas();
  return root;
}

// A text bubble: a cream panel with navy text.
eng::NodePtr bubble(eng::Node* parent, const std::string& name, eng::Vec2 pos, eng::NodeRef* text, float width = 920) {
  // The text is 60 narrower than the panel, a margin of 30 on each side: 860 in the default bubble
  // of 920, 700 in one of 760. The panel takes no raycasts, so a touch on it reaches what lies
  // below. `text` may be null when the caller does not need the label.
  eng::NodePtr b = child(parent, name, pos, {width, 220});
  b->setImage("Sprites/panel").raycastTarget = false;
  b->color = kCream;
  eng::NodePtr t = label(b.get(), "Text", "", {0, 0}, {width - 60, 180}, 54, kNavy);
  if (text) *text = t;
  return b;
}

eng::NodePtr hand(eng::Node* parent) {
  eng::NodePtr h = picture(parent, "shou", "Sprites/hand", {0, 0}, {160, 160});
  // The position of the hand is a point near the top left of the picture, 32 from its left edge
  // and 16 below its top at this size. Placing the node on a letter therefore puts that point on
  // the letter, not the picture's middle.
  h->pivot = {0.2f, 0.9f};
  if (h->image) h->image->raycastTarget = false;
  return h;
}

eng::NodePtr freeBadge(eng::Node* parent) {
  eng::NodePtr badge = child(parent, "freeobj", {0, 0}, {170, 64});
  badge->setImage("Sprites/ribbon").raycastTarget = false;
  label(badge.get(), "Text", localized("Free", "Free"), {0, 4}, {150, 56}, 40, kCream, true);
  // The badge starts hidden; a guide that wants it has to activate it.
  badge->setActive(false);
  return badge;
}

}  // namespace

eng::NodePtr buildSwipeGuide() {
  eng::NodePtr root = fullScreen(SwipeGuide::kTemplate);
  auto* g = root->addBehaviour<SwipeGuide>();
  eng::NodePtr lines = child(root.get(), "xian", {0, 0}, {0, 0});
  for (int i = 0; i < 8; ++i) {
    // A piece starts with no length. With the pivot at the middle of its left end, its position is
    // the start of the stroke, and width and rotation alone carry it to the other end. The pieces
    // go into `lines` in index order.
    eng::NodePtr piece = child(lines.get(), "xian" + std::to_string(i), {0, 0}, {0, SwipeGuide::kLineThickness});
    piece->setImage("Sprites/mask").raycastTarget = false;
    piece->color = eng::Color{1.f, 0.82f, 0.25f, 0.9f};
    piece->pivot = {0, 0.5f};
    piece->setActive(false);
    g->lines.push_back(piece);
  }
  bubble(root.get(), "bubble", {0, -40}, &g->text);
  g->hand = hand(root.get());
  return root;
}

eng::NodePtr buildHintGuide() {
  eng::NodePtr root = fullScreen(HintGuide::kTemplate);
  auto* g = root->addBehaviour<HintGuide>();
  eng::NodeRef basicText;
  // Left of the side buttons, so the taught one stays in sight.
  g->basicBubble = bubble(root.get(), "content0", {-70, -260}, &basicText, 760);
  // The basic hint's text is set once here, so its label is not kept; the label of the other
  // bubble is stored in `multiText` because its words are left open.
  if (auto t = basicText.lock()) t->setText(HintGuide::textFor(HintGuide::kBasicHint, ""));
  g->multiBubble = bubble(root.get(), "content1", {-70, -260}, &g->multiText, 760);
  g->freeBadge = freeBadge(root.get());
  g->hand = hand(root.get());
  return root;
}

eng::NodePtr buildBoughtKeysGuide() {
  eng::NodePtr root = fullScreen(BoughtKeysGuide::kTemplate);
  auto* g = root->addBehaviour<BoughtKeysGuide>();
  // A button over the whole canvas that closes the guide. It starts inactive, so until it is
  // activated a tap cannot close the guide through it.
  eng::NodePtr area = child(root.get(), "thisbtn", {0, 0}, root->size);
  area->setButton([g] { g->closeGuide(); });
  area->setActive(false);
  g->closeArea = area;
  g->bubble = bubble(root.get(), "bubble", {0, -120}, &g->text);
  g->freeBadge = freeBadge(root.get());
  g->hand = hand(root.get());
  return root;
}

eng::NodePtr buildLevelSkipPopup() {
  eng::NodePtr root = panel::popupRoot(LevelSkipPopup::kTemplate, {860, 760});
  auto* p = root->addBehaviour<LevelSkipPopup>();
  eng::Node* r = root.get();
  label(r, "title", localized("SkipLevelTitle", "Skip Level"), {0, 270}, {640, 110}, 72, kGold, true);
  panel::closeButton(r, [p] { p->closeButton(); });
  label(r, "content", localized("SkipLevelContent", "Stuck? Skip this level and go on to the next one."), {0, 60},
        {740, 220}, 50, kNavy);
  eng::NodePtr buy = panel::button(r, "buybtn", "Sprites/btn_wide_green", localized("Skip", "Skip"), {0, -200},
                                   {560, 190}, [p] { p->buy(); }, 54);
  // Moves the caption up to make room for the price row: the caption covers y 1 to 71 and the
  // price -75 to -5, both within the button's height of 190.
  if (eng::Node* caption = buy->find("caption")) {
    caption->position = {0, 36};
    caption->size = {500, 70};
  }
  eng::NodePtr price = child(buy.get(), "price", {0, -40}, {300, 70});
  picture(price.get(), "coin", "Sprites/coin", {-60, 0}, {64, 64});
  p->priceText = label(price.get(), "Text", "0", {30, 0}, {140, 64}, 50, kGold, true);
  return root;
}

eng::NodePtr buildHelpPages() {
  eng::NodePtr root = panel::popupRoot(HelpPages::kTemplate, {920, 1300});
  auto* p = root->addBehaviour<HelpPages>();
  eng::Node* r = root.get();
  label(r, "title", localized("Help", "How to Play"), {0, 540}, {700, 110}, 72, kGold, true);
  panel::closeButton(r, [p] { p->closeButton(); });
  // The window onto the strip. Clipping hides the neighbouring pages, and the almost transparent
  // image is there to catch touches. Only the x of the finger is passed on, since the strip moves
  // sideways only.
  eng::NodePtr area = child(r, "Srect", {0, 0}, {HelpPages::kPageWidth, 900});
  area->clipChildren = true;
  area->setImage("Sprites/mask").raycastTarget = true;
  area->color = eng::Color{1, 1, 1, 0.01f};
  area->pointer = eng::PointerPart{};
  area->pointer->onDown = [p](int, eng::Vec2 pos) { p->press(pos.x); };
  area->pointer->onDrag = [p](int, eng::Vec2 pos) { p->drag(pos.x); };
  area->pointer->onUp = [p](int, eng::Vec2 pos) { p->release(pos.x); };
  p->area = area;
  // The pages stand side by side from the strip's centre; the area shows one at a time.
  eng::NodePtr strip = child(area.get(), "rect", {0, 0}, {HelpPages::kPageWidth, 900});
  p->strip = strip;
  // Both arrays are indexed by page, so a higher HelpPages::kPages needs another entry in each.
  const char* texts[] = {"HelpPage1", "HelpPage2", "HelpPage3"};
  const char* fallbacks[] = {"Swipe across the letters to make words.", "Find extra words to earn bonus coins.",
                             "Stuck? Use a hint to reveal a letter."};
  for (int i = 0; i < HelpPages::kPages; ++i) {
    // Page 2 stands at x 1600 and comes into view when the strip is at -1600, which is what
    // HelpPages::pageX(2) returns. The two must keep the same width and direction.
    eng::NodePtr pg = child(strip.get(), "page" + std::to_string(i), {HelpPages::kPageWidth * static_cast<float>(i), 0},
                            {HelpPages::kPageWidth, 900});
    label(pg.get(), "Text", localized(texts[i], fallbacks[i]), {0, -330}, {720, 200}, 52, kNavy);
    if (i == 1) picture(pg.get(), "bonus", "Sprites/btn_bonus", {0, 80}, {300, 300});
    if (i == 2) {
      picture(pg.get(), "hint", "Sprites/btn_hint", {-120, 80}, {260, 260});
      picture(pg.get(), "cell", "Sprites/cell_hinted", {160, 80}, {160, 160});
    }
  }
  // The demonstration on the first page: a word box, a small wheel, the line and the hand.
  eng::NodePtr page0 = strip->find("page0")->self();
  // The word box grows to the right from the first slot as letters are spelled.
  eng::NodePtr box = child(page0.get(), "vp", {-165, 330}, {90, 100});
  // The pivot on the left edge keeps that edge at -165 while the width changes. One letter needs
  // 90 (up to -75) and four need 330 (up to 165), which encloses the slots centred at -120, -40,
  // 40 and 120.
  box->pivot = {0, 0.5f};
  box->setImage("Sprites/word_tile").raycastTarget = false;
  box->setActive(false);
  p->wordBox = box;
  eng::NodePtr wheel = child(page0.get(), "wheel", {0, 20}, {440, 440});
  wheel->setImage("Sprites/wheel_bg").raycastTarget = false;
  eng::NodePtr line = child(wheel.get(), "Bezierxian", {0, 0}, {0, 0});
  // Four letters are joined by three pieces. HelpPages::demonstrate() finds them by child index,
  // so nothing else may be added to this node before them.
  for (int i = 0; i < HelpPages::kDemoLetters - 1; ++i) {
    eng::NodePtr piece = child(line.get(), "xian" + std::to_string(i), {0, 0}, {0, 18});
    piece->setImage("Sprites/mask").raycastTarget = false;
    piece->color = eng::Color{1.f, 0.82f, 0.25f, 0.9f};
    piece->pivot = {0, 0.5f};
    piece->setActive(false);
  }
  p->demoLine = line;
  // The keys in spelling order: left, right, top, bottom. HelpPages::demonstrate() has the same
  // four points as its stops, so a key moved here must be moved there too.
  const eng::Vec2 keyAt[] = {{-150, 0}, {150, 0}, {0, 150}, {0, -150}};
  for (int i = 0; i < HelpPages::kDemoLetters; ++i) {
    eng::NodePtr key = picture(wheel.get(), "key" + std::to_string(i), "Sprites/key", keyAt[i], {120, 120});
    label(key.get(), "letter", "", {0, 0}, {100, 100}, 64, kNavy, false);
    p->demoKeys[static_cast<std::size_t>(i)] = key;
    p->wordSlots[static_cast<std::size_t>(i)] =
        label(page0.get(), "value" + std::to_string(i), "", {-120.f + 80.f * static_cast<float>(i), 330}, {80, 90}, 60, kNavy);
  }
  // The hand is a child of the wheel, so its positions are in the same coordinates as the keys.
  eng::NodePtr h = hand(wheel.get());
  p->hand = h;
  for (int i = 0; i < HelpPages::kPages; ++i) {
    eng::NodePtr dot = picture(r, "dian" + std::to_string(i), "Sprites/mask", {-60.f + 60.f * static_cast<float>(i), -490},
                               {30, 30});
    dot->color = kNavy;
    p->dots[static_cast<std::size_t>(i)] = dot;
  }
  eng::NodePtr next = child(r, "nextbtn", {330, -490}, {120, 120});
  next->setImage("Sprites/btn_back").preserveAspect = true;
  // The same picture serves both arrows; half a turn makes it point forward.
  next->rotation = 180;
  next->setButton([p] { p->arrow(1); });
  p->nextArrow = next;
  eng::NodePtr previous = child(r, "previousbtn", {-330, -490}, {120, 120});
  previous->setImage("Sprites/btn_back").preserveAspect = true;
  previous->setButton([p] { p->arrow(-1); });
  p->previousArrow = previous;
  return root;
}

// Nothing is built here: the store receives the functions, each under the name its popup is opened
// by.
void registerGuideTemplates() {
  TemplateStore::registerPopup(SwipeGuide::kTemplate, buildSwipeGuide);
  TemplateStore::registerPopup(HintGuide::kTemplate, buildHintGuide);
  TemplateStore::registerPopup(BoughtKeysGuide::kTemplate, buildBoughtKeysGuide);
  TemplateStore::registerPopup(LevelSkipPopup::kTemplate, buildLevelSkipPopup);
  TemplateStore::registerPopup(HelpPages::kTemplate, buildHelpPages);
}

}  // namespace game
