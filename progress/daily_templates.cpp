/*
 * Builds four popups as node trees in code and registers each builder under its popup's template
 * name. A builder makes the root, attaches the behaviour to it, then hangs pictures, labels and
 * buttons below. The button callbacks capture the raw behaviour pointer, which works because root,
 * behaviour and buttons belong to one tree. Parts that the behaviour changes later are stored in
 * its node references, and those whose content depends on the game's state start blank or hidden.
 */
#include "progress/daily_templates.h"

#include "progress/daily_finish_popup.h"
#include "progress/daily_help_popup.h"
#include "progress/daily_intro_popup.h"
#include "progress/daily_pause_popup.h"
#include "progress/daily_parts.h"
#include "ui/template_store.h"

namespace game {

using namespace daily_parts;

namespace {

// Callers pass the position because the panels differ in size. Positions count from the panel's
// centre: {390, 440} in the 900 x 1000 introduction puts the button's middle 60 inside the right
// and top edges.
eng::NodePtr closeButton(eng::Node* parent, eng::Vec2 pos, std::function<void()> onClick) {
  eng::NodePtr b = child(parent, "guanbtn", pos, {110, 110});
  b->setImage("Sprites/btn_close").preserveAspect = true;
  b->setButton(std::move(onClick));
  return b;
}

}  // namespace

eng::NodePtr buildDailyIntroPopup() {
  eng::NodePtr root = popupPanel(DailyIntroPopup::kTemplate, {900, 1000});
  auto* popup = root->addBehaviour<DailyIntroPopup>();
  eng::Node* r = root.get();
  closeButton(r, {390, 440}, [popup] { popup->closeButton(); });
  eng::NodePtr banner = picture(r, "titlebj", "Sprites/ribbon", {0, 400}, {820, 190});
  label(banner.get(), "title", localized("DailyIntroTitle", "Daily Challenge"), {0, 8}, {600, 110}, 70, kGold, true);
  // The stars stand at x -150, 0 and 150, with the middle one raised by 30 (y 200, 230, 200) to
  // form a small arch.
  for (int k = 0; k < 3; ++k) picture(r, "xing" + std::to_string(k), "Sprites/star", {150.f * (k - 1), 200 + (k == 1 ? 30.f : 0.f)}, {150, 150});
  label(r, "content",
        localized("DailyIntroText", "Three new crosswords every day. Each one solved earns a star; stars fill the month's chests with coins."),
        {0, -60}, {780, 300}, 46, kNavy);
  wideButton(r, "gobtn", "Sprites/btn_wide_green", localized("DailyIntroGo", "GO"), {0, -340}, {460, 160}, [popup] { popup->go(); });
  return root;
}

eng::NodePtr buildDailyHelpPopup() {
  eng::NodePtr root = popupPanel(DailyHelpPopup::kTemplate, {940, 1240});
  auto* popup = root->addBehaviour<DailyHelpPopup>();
  eng::Node* r = root.get();
  closeButton(r, {410, 560}, [popup] { popup->closeButton(); });
  eng::NodePtr banner = picture(r, "titlebj", "Sprites/ribbon", {0, 520}, {820, 190});
  label(banner.get(), "title", localized("DailyHelpTitle", "How to play"), {0, 8}, {600, 110}, 70, kGold, true);
  // The texts, keys and icons run in step by index, and the loop below is fixed at three, so a new
  // line needs an entry in each array and a higher bound. The chest steps in the third text repeat
  // DailyRewards::kChestStars and must change with it.
  const char* lines[] = {
      "Swipe the letters to fill the crossword. Words cross: a letter found once counts for both words.",
      "Solve a puzzle to earn a star. There are three puzzles a day.",
      "Stars of a month fill its bar. Open the chests at 6, 15, 25 and 50 stars for coins.",
  };
  const char* keys[] = {"DailyHelp1", "DailyHelp2", "DailyHelp3"};
  const char* icons[] = {"Sprites/cell_solved", "Sprites/star", "Sprites/gift_closed"};
  for (int i = 0; i < 3; ++i) {
    // Rows at y 300, 10 and -280: the step of 290 leaves 50 between the text boxes, which are 240
    // high, and keeps the last one above the OK button.
    const float y = 300 - 290.f * static_cast<float>(i);
    picture(r, std::string("icon") + std::to_string(i), icons[i], {-330, y}, {150, 150});
    eng::NodePtr text = label(r, std::string("line") + std::to_string(i), localized(keys[i], lines[i]), {90, y}, {620, 240}, 42, kNavy);
    // Left alignment starts the lines at x -220 (90 less half of 620), just right of the icon,
    // which ends at -255.
    text->text->align = eng::TextAlign::Left;
  }
  wideButton(r, "okbtn", "Sprites/btn_wide_green", localized("OK", "OK"), {0, -520}, {420, 150}, [popup] { popup->closeButton(); });
  return root;
}

eng::NodePtr buildDailyFinishPopup() {
  eng::NodePtr root = popupPanel(DailyFinishPopup::kTemplate, {980, 1300});
  auto* p = root->addBehaviour<DailyFinishPopup>();
  eng::Node* r = root.get();
  eng::NodePtr light = picture(r, "light", "Sprites/sparkle", {0, 330}, {760, 760});
  light->color = eng::Color{kGold.r, kGold.g, kGold.b, 0.25f};
  eng::NodePtr banner = picture(r, "titlebj", "Sprites/ribbon", {0, 600}, {900, 200});
  p->title = label(banner.get(), "title", "", {0, 8}, {640, 110}, 72, kGold, true);
  picture(r, "bigstar", "Sprites/star", {0, 330}, {300, 300});
  p->starsLine = label(r, "levenum", "", {0, 130}, {800, 80}, 52, kNavy);

  // What the puzzle pays.
  eng::NodePtr coinsRow = child(r, "levelcoins", {0, 20}, {600, 100});
  picture(coinsRow.get(), "icon", "Sprites/coin", {-90, 0}, {90, 90});
  p->levelCoins = label(coinsRow.get(), "levenumtext", "+0", {60, 0}, {220, 90}, 64, kGold, true);
  eng::NodePtr bonus = child(r, "BonusP", {0, -80}, {800, 90});
  p->bonusText = label(bonus.get(), "BonusText", "", {-170, 0}, {400, 80}, 44, kNavy);
  picture(bonus.get(), "icon", "Sprites/coin", {90, 0}, {70, 70});
  p->bonusCoins = label(bonus.get(), "BonusNumtext", "+0", {220, 0}, {200, 80}, 52, kGold, true);
  // Hidden by default, so a puzzle without bonus coins needs no extra step to keep the row away.
  bonus->setActive(false);
  p->bonusRow = bonus;

  // The month's bar, where the star lands.
  p->bar = MonthRewardBar::build(*r, {0, -300}, {});
  if (auto bar = p->bar.root.lock()) bar->scale = {0.88f, 0.88f};  // inside the panel's frame
  // Waits hidden on the centre of the big star, where its flight begins. It is added after the
  // bar, so it is drawn over the bar when it gets there.
  eng::NodePtr star = picture(r, "xing", "Sprites/star", {0, 330}, {160, 160});
  star->setActive(false);
  p->flyingStar = star;

  eng::NodePtr buttons = child(r, "nextandRewardbtn", {0, -545}, {960, 160});
  p->buttons = buttons;
  // Both buttons sit at the row's centre, which suits NEXT while it is alone. Code that shows the
  // video button must also move the two apart; at 440 each they fit the 960 row with 80 to spare.
  p->nextButton = wideButton(buttons.get(), "NextBtn", "Sprites/btn_wide_green", localized("Next", "NEXT"), {0, 0}, {440, 160},
                             [p] { p->next(); });
  eng::NodePtr video = wideButton(buttons.get(), "RewardBtn", "Sprites/btn_wide_orange", "x2", {0, 0}, {440, 160},
                                  [p] { p->watchVideo(); });
  video->setActive(false);
  p->videoButton = video;
  return root;
}

eng::NodePtr buildDailyPausePopup() {
  eng::NodePtr root = popupPanel(DailyPausePopup::kTemplate, {860, 1080});
  auto* p = root->addBehaviour<DailyPausePopup>();
  eng::Node* r = root.get();
  closeButton(r, {375, 485}, [p] { p->closeButton(); });
  eng::NodePtr banner = picture(r, "titlebj", "Sprites/ribbon", {0, 450}, {780, 180});
  label(banner.get(), "title", localized("Pause", "PAUSE"), {0, 8}, {560, 100}, 70, kGold, true);
  p->soundSwitch = panel::switchRow(r, "Sound", localized("Sound", "Sound"), "SoundIm", 250, 360, [p] { p->sound(); });
  p->musicSwitch = panel::switchRow(r, "Music", localized("Music", "Music"), "MusicIm", 100, 360, [p] { p->music(); });
  // The three wide buttons step down by 160 (y -80, -240, -400) and are 140 high, leaving gaps of
  // 20.
  wideButton(r, "helpbtn", "Sprites/btn_wide_blue", localized("DailyHelpTitle", "How to play"), {0, -80}, {520, 140},
             [p] { p->help(); });
  wideButton(r, "quitbtn", "Sprites/btn_wide_orange", localized("DailyCalendar", "CALENDAR"), {0, -240}, {520, 140},
             [p] { p->quit(); });
  // Kept in a reference because DailyPausePopup::start hides it when there is no support address.
  // As the lowest button it leaves no hole in the column.
  p->contactButton = wideButton(r, "Connect", "Sprites/btn_wide_green", localized("Contact Us", "Contact Us"), {0, -400}, {520, 140},
                                [p] { p->contact(); });
  return root;
}

// Hands over the builder functions, not finished trees. It has to run before one of these popups
// is opened by its template name.
void registerDailyTemplates() {
  TemplateStore::registerPopup(DailyPausePopup::kTemplate, buildDailyPausePopup);
  TemplateStore::registerPopup(DailyIntroPopup::kTemplate, buildDailyIntroPopup);
  TemplateStore::registerPopup(DailyHelpPopup::kTemplate, buildDailyHelpPopup);
  TemplateStore::registerPopup(DailyFinishPopup::kTemplate, buildDailyFinishPopup);
}

}  // namespace game
