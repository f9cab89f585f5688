/*
 * Builds the daily challenge's month calendar and runs it: the day grid, the month's star chests
 * and today's play button. build() creates the nodes and wires them to a controller that stays
 * inactive until the end; start() then settles the calendar data and draws the page. The viewed
 * month lives in the shared calendar state, so a month change or a collected chest alters that
 * state first and calls refresh(), which redraws from it. The screen reaches its nodes through
 * weak references that are locked before use. Playing and going back both leave by loading another
 * scene.
 */
#include "shell/daily_calendar_screen.h"

#include <algorithm>

#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "core/version_mark.h"
#include "economy/coin_wallet.h"
#include "engine/date.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "progress/daily_calendar.h"
#include "progress/daily_challenge.h"
#include "progress/daily_help_popup.h"
#include "progress/daily_parts.h"
#include "progress/daily_rewards.h"
#include "ui/banner_room.h"
#include "ui/popup.h"
#include "ui/popup_mask.h"
#include "ui/template_store.h"

namespace game {

using namespace daily_parts;

namespace {

constexpr float kW = eng::Engine::kCanvasWidth;

// Centre height of the first row of days; later rows go down from here by the row step.
constexpr float kFirstRowY = 222;  // inside the page
constexpr float kRowStep = 120;
constexpr eng::Color kPast = kNavy;
constexpr eng::Color kFuture = kGrey;
constexpr const char* kStartScene = "Start2";
constexpr const char* kBoardScene = "Game2";

// Does nothing when the node is gone or carries no text, so callers need no check of their own.
void setText(const eng::NodeRef& ref, const std::string& text) {
  if (auto n = ref.lock(); n && n->text) n->text->text = text;
}

eng::NodePtr roundButton(eng::Node& parent, const std::string& name, const std::string& sprite, eng::Vec2 pos,
                         std::function<void()> onClick) {
  auto b = child(&parent, name, pos, {130, 130});
  b->setImage(sprite).preserveAspect = true;
  b->setButton(std::move(onClick));
  return b;
}

DailyCalendarScreen* screenOf(eng::Node* control) { return control ? control->getBehaviour<DailyCalendarScreen>() : nullptr; }

}  // namespace

// Hands over only the builder; the nodes are made when the scene system calls it with a root.
void DailyCalendarScreen::registerScene(eng::Engine& engine) {
  engine.scenes().registerScene(kSceneName, [](eng::Node& root) { build(root); });
}

void DailyCalendarScreen::build(eng::Node& root) {
  root.size = eng::Engine::shownCanvas();  // the screen's shape
  auto background = root.addChild("bg");
  background->size = root.size;
  background->setImage("Sprites/bg_start").raycastTarget = false;
  auto canvas = root.addChild("Canvas");
  canvas->size = root.size;

  auto control = root.addChild("DailyControl");
  // Kept inactive while the nodes are made, so the behaviour does not start with its references
  // still unset; the last line of build() switches it on.
  control->setActive(false);
  auto* s = control->addBehaviour<DailyCalendarScreen>();
  const eng::NodeRef controlRef = control;
  // Turns a member function into a click handler. The handler holds the controller weakly: it does
  // not keep the screen alive, and a click after the screen is gone does nothing.
  auto call = [controlRef](void (DailyCalendarScreen::*fn)()) {
    return [controlRef, fn] {
      if (auto c = controlRef.lock())
        if (auto* screen = screenOf(c.get())) (screen->*fn)();
    };
  };

  // Top bar: back, help, coins.
  roundButton(*canvas, "backbtn", "Sprites/btn_back", {-440, 850}, call(&DailyCalendarScreen::back));
  auto helpButton = roundButton(*canvas, "helpbtn", "Sprites/key", {-290, 850}, call(&DailyCalendarScreen::help));
  label(helpButton.get(), "mark", "?", {0, 4}, {100, 100}, 80, kNavy);
  auto coins = child(canvas.get(), "jbsc", {300, 850}, {365, 110});
  CoinWallet::createBadge(coins.get(), {0, 0});
  // The top bar keeps to the top edge of a tall screen (110 under it, as on the reference).
  for (const char* name : {"backbtn", "helpbtn", "jbsc"})
    if (eng::Node* part = canvas->find(name)) {
      // With the anchor at the top edge the position counts from there, so half the canvas height
      // comes off: 850 becomes -110 on a canvas 1920 high.
      part->anchor.y = 1.f;
      part->position.y -= eng::Engine::kCanvasHeight / 2;
    }

  // Titles and arrows.
  s->yearText = label(canvas.get(), "yeart", "", {0, 770}, {400, 60}, 44, kCream, true);
  s->monthText = label(canvas.get(), "monthText", "", {0, 690}, {560, 110}, 92, kGold, true);
  auto previous = roundButton(*canvas, "lastbtn", "Sprites/btn_back", {-400, 690}, [controlRef] {
    if (auto c = controlRef.lock())
      if (auto* screen = screenOf(c.get())) screen->changeMonth(-1);
  });
  auto next = roundButton(*canvas, "nextbtn", "Sprites/btn_back", {400, 690}, [controlRef] {
    if (auto c = controlRef.lock())
      if (auto* screen = screenOf(c.get())) screen->changeMonth(1);
  });
  // The back arrow's picture, mirrored to point right.
  next->scale = {-1, 1};
  s->previousArrow = previous;
  s->nextArrow = next;

  // The month page: weekday initials, then up to six rows of days.
  auto pageNode = child(canvas.get(), "CalendarPanl", {0, 0}, {kW, 1000});
  pageNode->setImage("Sprites/panel").sliced = true;
  pageNode->image->raycastTarget = false;
  pageNode->position = {0, 180};
  pageNode->size = {1010, 860};
  s->page = pageNode;
  // Sunday comes first, and the columns are centred on Wednesday: index 0 lies three cells left of
  // the middle, index 3 at x 0. drawGrid() places the days by the same formula, so the two must
  // change together.
  static const std::array<const char*, 7> kWeekdays{"S", "M", "T", "W", "T", "F", "S"};
  for (int i = 0; i < 7; ++i)
    label(pageNode.get(), std::string("wd") + std::to_string(i), kWeekdays[static_cast<std::size_t>(i)],
          {kCell * (static_cast<float>(i) - 3), 375}, {120, 60}, 44, kNavy);
  auto gridNode = child(pageNode.get(), "Content", {0, 0}, {7 * kCell, 6 * kCell});
  s->grid = gridNode;
  // Added before the day cells so that it lies behind the number of the day it marks.
  auto circle = picture(gridNode.get(), "yuan", "Sprites/key_selected", {0, 0}, {124, 124});
  circle->setActive(false);
  s->todayCircle = circle;
  // Cells are indexed by day, not by place: cell 0 is the 1st of the month wherever it falls.
  // drawGrid() positions them and hides those past the month's end.
  for (int i = 0; i < 42; ++i) {
    auto cell = child(gridNode.get(), "dayItem" + std::to_string(i), {0, 0}, {kCell - 10, kRowStep - 10});
    label(cell.get(), "t", "", {0, 16}, {120, 64}, 50, kNavy);
    auto strip = child(cell.get(), "xingpanl", {0, -34}, {120, 40});
    for (int k = 0; k < 3; ++k) picture(strip.get(), "xing" + std::to_string(k), "Sprites/star", {36.f * (k - 1), 0}, {38, 38});
    strip->setActive(false);
    cell->setActive(false);
    s->cells[static_cast<std::size_t>(i)] = cell;
  }

  // The month's reward bar.
  auto reward = child(canvas.get(), "Reward", {0, -420}, {kW, 300});
  s->canvas = canvas->ref();
  s->reward = reward->ref();
  s->bar = MonthRewardBar::build(*reward, {0, 0}, [controlRef](int chest) {
    if (auto c = controlRef.lock())
      if (auto* screen = screenOf(c.get())) screen->chestTapped(chest);
  });
  // The tooltip over a chest: the coins it pays, beside a coin (the same in every language).
  auto tip = label(reward.get(), "jibxians", "", {0, 175}, {220, 64}, 46, kCream, true);
  picture(tip.get(), "coin", "Sprites/coin", {-70, 0}, {52, 52});
  tip->setActive(false);
  s->tooltip = tip;

  // Play area: today's progress and the play button.
  auto area = child(canvas.get(), "playArea", {0, -720}, {kW, 360});
  s->progressLine = label(area.get(), "playtishi", "", {0, 120}, {900, 70}, 46, kCream, true);
  for (int k = 0; k < 3; ++k)
    s->todayStars[static_cast<std::size_t>(k)] = picture(area.get(), "xing" + std::to_string(k), "Sprites/star", {90.f * (k - 1), 40}, {80, 80});
  s->playButton = wideButton(area.get(), "playbtn", "Sprites/btn_wide_green", "PLAY", {0, -90}, {540, 170}, call(&DailyCalendarScreen::play));
  s->playArea = area;
  // The banner ad along the bottom edge: the play area rises clear of it.
  canvas->addBehaviour<BannerRoom>()->raise(area.get());

  s->mask = PopupMask::build(*canvas)->ref();
  // The references are filled by now, so the controller can wake and start.
  control->setActive(true);
}

void DailyCalendarScreen::awake() {
  if (auto m = mask.lock()) SharedState::setDimmingMask(m.get());
}

// The order matters: the calendar must be loaded before leftovers are settled and the current
// month is chosen, and refresh() comes last because it draws the result. The daily board flag that
// play() sets is cleared here.
void DailyCalendarScreen::start() {
  auto& prefs = plat::Prefs::shared();
  prefs.SetInt(keys::kDailyButtonTapped, 1);
  SharedState::state().dailyBoard = false;
  if (!DailyCalendar::state().loaded) DailyCalendar::init();
  DailyRewards::forgetPaidChests();
  DailyRewards::settleLeftover();
  DailyCalendar::viewNow();
  DailyCalendar::dayNow();
  if (auto* store = TemplateStore::shared()) store->addRunPreload(DailyHelpPopup::kTemplate);
  refresh();
}

// An open popup gets the back key first; the screen is left only when no popup took it.
void DailyCalendarScreen::update(float) {
  auto* engine = eng::Engine::get();
  if (!engine || !engine->input().backPressed()) return;
  if (!Popup::routeBackKey()) back();
}

void DailyCalendarScreen::onDestroy() { DailyCalendar::save(); }

// An unusable arrow stays visible but faded and takes no clicks, so the title row keeps its layout
// at either end of the range.
void DailyCalendarScreen::setArrow(const eng::NodeRef& arrow, bool usable) {
  auto a = arrow.lock();
  if (!a) return;
  if (a->button) a->button->interactable = usable;
  a->color = usable ? eng::Color{1, 1, 1, 1} : eng::Color{1, 1, 1, 0.35f};
}

// Redraws the whole screen from the calendar state. In the month keys x is the year and y the
// month, so the year shows only when it differs from the current one.
void DailyCalendarScreen::refresh() {
  const auto& cal = DailyCalendar::state();
  setText(monthText, DailyCalendar::monthName(cal.viewed));
  if (auto y = yearText.lock()) {
    y->setActive(cal.viewed.x != cal.now.x);
    if (y->text) y->text->text = std::to_string(cal.viewed.x);
  }
  setArrow(previousArrow, cal.viewed != cal.first);
  setArrow(nextArrow, cal.viewed != cal.now);
  // A glow on the arrow towards a month with a chest waiting.
  const int towards = DailyCalendar::coinMonthDirection();
  for (const auto* arrow : {&previousArrow, &nextArrow}) {
    auto a = arrow->lock();
    if (!a) continue;
    const bool glow = (arrow == &previousArrow && towards < 0) || (arrow == &nextArrow && towards > 0);
    // The glow is made the first time an arrow needs it and afterwards only switched on and off,
    // so repeated refreshes do not stack pictures.
    eng::Node* g = a->find("jibiyun");
    if (!g && glow) {
      auto made = picture(a.get(), "jibiyun", "Sprites/sparkle", {0, 0}, {200, 200});
      made->color = eng::Color{kGold.r, kGold.g, kGold.b, 0.8f};
      made->setAsFirstSibling();
      g = made.get();
    }
    if (g) g->setActive(glow);
  }
  drawGrid();
  CalendarMonth& month = DailyCalendar::viewedMonth();
  bar.show(DailyCalendar::monthStars(month), month.Getxing, cal.viewed == cal.now);
  // The tooltip may belong to another month or to a chest just collected, so it is hidden, and
  // pending offers are dropped before a new one starts.
  if (auto t = tooltip.lock()) t->setActive(false);
  stopAllRoutines();
  if (!month.Getxing.empty()) startRoutine(offerChest(0));
  drawPlayArea();
}

// Looks up the waiting chests after the delay, not before it, so the offer matches the state at
// that moment; with none waiting it ends quietly.
eng::Routine DailyCalendarScreen::offerChest(float delay) {
  if (delay > 0) co_await eng::wait(delay);
  const CalendarMonth& month = DailyCalendar::viewedMonth();
  if (month.Getxing.empty()) co_return;
  showTooltip(month.Getxing.front(), true);
}

void DailyCalendarScreen::showTooltip(int chest, bool collectible) {
  auto tip = tooltip.lock();
  eng::Node* target = bar.chest(chest);
  if (!tip || !target || chest < 0 || chest > 3) return;
  const auto k = static_cast<std::size_t>(chest);
  // Clamped so that the label over an outer chest stays within 300 of the middle.
  tip->position.x = std::clamp(target->position.x, -300.f, 300.f);
  tip->setActive(true);
  tip->setText(std::to_string(DailyRewards::kChestCoins[k]));
  tip->color = collectible ? kGold : kCream;
  // Running tweens are finished before the scale is set to zero; the other way round, finishing
  // them would undo the reset and spoil the pop.
  eng::tween::killAll(tip.get(), true);
  tip->scale = {0, 0};
  eng::tween::scaleTo(tip.get(), 1.f, 0.3f).ease(eng::Ease::OutBack);
  if (collectible) offerGuide(chest);
}

// Shows the collecting guide at most once per stored preferences. The key is written only after
// the nodes are found, so an attempt that finds one missing leaves the guide for a later time.
void DailyCalendarScreen::offerGuide(int chest) {
  auto& prefs = plat::Prefs::shared();
  if (guide_.shown() || prefs.HasKey(keys::kDailyRewardGuide)) return;
  if (!version::olderThan(4.8f, prefs.GetFloat(keys::kLastVersion))) return;  // installed at 4.8 or before
  auto host = canvas.lock();
  auto panel = reward.lock();
  eng::Node* target = bar.chest(chest);
  if (!host || !panel || !target) return;
  prefs.SetInt(keys::kDailyRewardGuide, 1);
  guide_.show(*host, panel.get(), target);
}

void DailyCalendarScreen::drawGrid() {
  const auto& cal = DailyCalendar::state();
  const int days = eng::date::daysInMonth(cal.viewed.x, cal.viewed.y);
  const int firstDay = eng::date::weekday({cal.viewed.x, cal.viewed.y, 1, 0, 0, 0});
  const int rows = rowsFor(days, firstDay);
  const float top = kFirstRowY;
  // Six rows leave little room: the page's rows close up a little.
  const float rowStep = rows == 6 ? kRowStep * 0.92f : kRowStep;
  // Hidden first, because a month without today never reaches the step that shows it.
  if (auto c = todayCircle.lock()) c->setActive(false);
  const CalendarMonth& month = DailyCalendar::viewedMonth();
  for (int i = 0; i < 42; ++i) {
    auto cell = cells[static_cast<std::size_t>(i)].lock();
    if (!cell) continue;
    if (i >= days) {
      cell->setActive(false);
      continue;
    }
    // Example: 31 days starting in column 6 fill slots 6 to 36. Day 31 has slot 36, which is
    // column 1 of row 5; with the six-row step of 110.4 it lies at 222 - 552 = -330.
    const int slot = firstDay + i;
    cell->position = {kCell * (static_cast<float>(slot % 7) - 3), top - rowStep * static_cast<float>(slot / 7)};
    cell->setActive(true);
    const int day = i + 1;
    const int when = DailyCalendar::compareWithToday(day);
    if (eng::Node* t = cell->find("t")) {
      t->setText(std::to_string(day));
      t->color = when < 0 ? kPast : (when > 0 ? kFuture : kCream);
    }
    if (when == 0)
      if (auto c = todayCircle.lock()) {
        c->setActive(true);
        c->position = cell->position;
      }
    // A day without an entry in the month keeps zero stars, and its strip is hidden.
    int stars = 0;
    for (const auto& d : month.Days)
      if (d.Day == day) stars = d.xing;
    if (eng::Node* strip = cell->find("xingpanl")) {
      strip->setActive(stars > 0);
      for (int k = 0; k < 3; ++k)
        if (eng::Node* star = strip->find("xing" + std::to_string(k))) star->setActive(k < stars);
    }
  }
}

void DailyCalendarScreen::drawPlayArea() {
  const auto& cal = DailyCalendar::state();
  const CalendarDay today = DailyCalendar::dayNow();
  auto area = playArea.lock();
  if (!area) return;
  // Leaving here keeps the count of fresh stars, so they still pop in when the current month is
  // next drawn.
  if (cal.viewed != cal.now) {
    area->setActive(false);
    return;
  }
  area->setActive(true);
  auto button = playButton.lock();
  int& fresh = state().starsSinceShown;
  if (today.xing >= DailyChallenge::kPuzzlesPerDay) {
    // The third star was already shown, so the button is dimmed. While stars are still fresh it
    // reads FINISHED and stays usable; play() then leads to the start screen.
    if (fresh <= 0) {
      if (button && button->button) button->button->interactable = false;
      if (button) button->color = eng::Color{1, 1, 1, 0.5f};
      setCaption(button.get(), "PLAY");
      setText(progressLine, "Come back Tomorrow to meet new challenges !");
    } else {
      setCaption(button.get(), "FINISHED");
      setText(progressLine, "DAILY CHALLENGE - 3/3");
    }
  } else {
    setCaption(button.get(), "PLAY");
    setText(progressLine, plat::text::format("DAILY CHALLENGE - {0}/3", today.xing));
  }
  for (int k = 0; k < 3; ++k)
    if (auto star = todayStars[static_cast<std::size_t>(k)].lock()) {
      star->image->sprite = k < today.xing ? "Sprites/star" : "Sprites/star_empty";
      star->scale = {1, 1};
      // The stars earned since the screen was last shown pop in.
      const int firstNew = today.xing - fresh;
      // Example: 3 stars with 2 fresh gives a first new index of 1, so star 1 pops after 0.1 s and
      // star 2 after 0.4 s. The lower limit of 0 covers more fresh stars than today has; without
      // it the first pop would come late.
      if (k >= std::max(0, firstNew) && k < today.xing) {
        star->scale = {0, 0};
        auto seq = eng::tween::sequence(star.get());
        seq.appendInterval(0.3f * static_cast<float>(k - std::max(0, firstNew)) + 0.1f);
        seq.append(eng::tween::scaleTo(star.get(), 2.f, 0.3f));
        seq.append(eng::tween::scaleTo(star.get(), 1.f, 0.2f));
      }
    }
  // Cleared through the reference into the state, so the next redraw shows these stars at rest.
  fresh = 0;
}

void DailyCalendarScreen::changeMonth(int n) {
  SoundPlayer::playEffect(0);
  auto p = page.lock();
  if (p) eng::tween::killAll(p.get(), true);  // a running slide ends first
  const MonthKey before = DailyCalendar::state().viewed;
  DailyCalendar::moveMonth(n, true);
  // The month did not move, for instance at the end of the range, so there is nothing to redraw or
  // slide.
  if (DailyCalendar::state().viewed == before) return;
  refresh();
  if (p) {
    // This is the page's resting place only because the running slide was ended above; read in
    // mid-slide, it would leave the page shifted for good. For n = 1 the page comes in from the
    // right.
    const float x = p->position.x;
    p->position.x = x + static_cast<float>(n) * kSlide;
    eng::tween::moveX(p.get(), x, 0.5f).ease(eng::Ease::OutBack);
  }
}

void DailyCalendarScreen::chestTapped(int chest) {
  SoundPlayer::playEffect(0);
  const MonthKey month = DailyCalendar::state().viewed;
  // A positive result is the only sign that the chest was paid; otherwise the tap falls through to
  // the tooltip below.
  const int paid = DailyRewards::collectChest(month, chest, bar.chest(chest));
  if (paid > 0) {
    guide_.done();
    refresh();
    // The next chest waiting is offered a moment later.
    stopAllRoutines();
    // refresh() starts an offer without delay, so the routines are stopped before this delayed one
    // takes its place.
    startRoutine(offerChest(1.5f));
    return;
  }
  const auto& waiting = DailyCalendar::viewedMonth().Getxing;
  // While a chest waits, its offer stays; otherwise a tap tells what a chest pays.
  if (!waiting.empty()) showTooltip(waiting.front(), true);
  else showTooltip(chest, false);
}

void DailyCalendarScreen::play() {
  SoundPlayer::playEffect(0);
  if (DailyChallenge::todayComplete()) {
    TemplateStore::loadScene(kStartScene);
    return;
  }
  // Set before the scene is loaded, so the board can already find it when it starts.
  SharedState::state().dailyBoard = true;
  TemplateStore::loadScene(kBoardScene);
}

void DailyCalendarScreen::help() {
  SoundPlayer::playEffect(0);
  DailyHelpPopup::open();
}

void DailyCalendarScreen::back() {
  SoundPlayer::playEffect(0);
  // Takes back the preload that start() added for the help popup.
  if (auto* store = TemplateStore::shared()) store->removeRunPreload(DailyHelpPopup::kTemplate);
  TemplateStore::loadScene(kStartScene);
}

}  // namespace game
