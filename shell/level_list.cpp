/*
 * Shows the levels of one pack as a scrolling list of titled parts and leads from there to the
 * board or back to the packs. build() wires the nodes, awake() reads the pack catalogue, and
 * start() turns the pack's size into parts, a height and a first scroll position before
 * buildPart() creates the entries. Everything about an entry follows from one number, the count of
 * finished levels, which is also the index of the next level to play. A tap goes through
 * playLevel() and both exits through exitTo(), where `leaving_` blocks a second exit.
 */
#include "shell/level_list.h"

#include <algorithm>

#include "assets/image_store.h"
#include "assets/sound_player.h"
#include "core/pack_catalog.h"
#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "platform/prefs.h"
#include "platform/text.h"
#include "shell/list_screen_frame.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"
#include "ui/popup.h"
#include "ui/template_store.h"

namespace game {

namespace {

constexpr float kW = eng::Engine::kCanvasWidth;
constexpr eng::Color kLockedLabel{0.5f, 0.5f, 0.5f, 1};
constexpr float kNodeX = -330.f;  // the state image, and the line down to the next one

// Keeps the stored count within the levels that exist: 50 stored with 40 levels gives 40. The
// inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
int finishedLevels() {
  const long long stored = plat::Prefs::shared().GetInt(SharedState::finishedLevelsKey());
  return static_cast<int>(std::clamp<long long>(stored, 0, std::max(0, SharedState::levelCount())));
}

// The buttons hold a reference to the node and look the screen up when tapped, so a tap after the
// screen is gone finds null instead of a dangling pointer.
LevelList* screenOf(const eng::NodeRef& control) {
  auto n = control.lock();
  return n ? n->getBehaviour<LevelList>() : nullptr;
}

}  // namespace

// --- arithmetic ---

std::vector<LevelList::Part> LevelList::partsFor(int first, int size) {
  switch (size) {
    case 5:
      return {{first, 5, 0}};
    case 10:
    case 15:
    case 20:
      // Two halves, the second taking the odd level: 15 levels from `first` give 7 in part 0 and 8
      // from first + 7 in part 1.
      return {{first, size / 2, 0}, {first + size / 2, size - size / 2, 1}};
    case 30:
    case 40: {
      std::vector<Part> parts;
      for (int p = 0; p < size / 10; ++p) parts.push_back({first + 10 * p, 10, p});
      return parts;
    }
    // A size without a layout gives no parts; start() then logs it and shows an empty list.
    default:
      return {};
  }
}

// Must agree with partsFor() and partY(): a size added to one needs its case in the others. The
// fourth part adds 1800 to the height (5370 to 7170), the same distance partY() puts between the
// third and the fourth.
float LevelList::contentHeight(int size) {
  switch (size) {
    case 5: return 1020.f;
    case 10:
    case 15:
    case 20: return kEntryStep * static_cast<float>(size) + 570.f;
    case 30: return 5370.f;
    case 40: return 7170.f;
    default: return 0.f;
  }
}

float LevelList::partY(int part, int count) {
  switch (part) {
    case 0: return 0.f;
    // The offset has to clear the entries of the part above, but `count` is this part's own. The
    // two are equal except in a pack of 15, where 8 entries follow 7; a count of 8 therefore has
    // its own value.
    case 1: return count == 8 ? -1350.f : -kEntryStep * static_cast<float>(count) - 300.f;
    case 2: return -3600.f;
    default: return -5400.f;
  }
}

std::string LevelList::partTitle(int part) {
  static constexpr const char* kLetters[] = {" A", " B", " C", " D"};
  return panel::localized("Part") + kLetters[std::clamp(part, 0, 3)];
}

// Gives no value when the content is shorter than the view or the next level is not in this pack,
// as with a pack already completed; the caller then starts at the top.
std::optional<float> LevelList::startScroll(int next, int first, int size, float height, float visibleHeight) {
  const int d = next - first;
  if (height < visibleHeight || d < 0 || d >= size) return std::nullopt;
  float offset = kEntryStep * static_cast<float>(d) + 210.f;
  if (size != 5) {
    // Adds the room of the part headings passed on the way: in a pack of 20 or more, the level at
    // index 12 has one full part of ten above it and gets 300 once.
    if (size >= 20) offset += 300.f * static_cast<float>(d / 10);
    else if (d > size / 2) offset += 300.f;
  }
  // Stops at the end of the list. With a height of 5370 and a view of 1500, an offset of 4000
  // would leave only 1370 to show, so it becomes 3870.
  if (visibleHeight >= height - offset) offset = height - visibleHeight;
  return offset;
}

// With 12 levels finished, indexes 0 to 11 are finished, 12 is current and 13 onwards are locked.
ListEntryState LevelList::stateOf(int level, int nextUnplayed) {
  if (level < nextUnplayed) return ListEntryState::Finished;
  return level == nextUnplayed ? ListEntryState::Current : ListEntryState::Locked;
}

std::string LevelList::levelText(int level) {
  // Levels count from 0 in the code and from 1 on the screen.
  return plat::text::toUpper(panel::localized("Level")) + " " + std::to_string(level + 1);
}

int LevelList::shownPack() {
  const int packs = SharedState::packCount();
  // With every level played the current pack is one past the last; its list is the last one.
  return std::clamp(SharedState::state().pack, 0, std::max(0, packs - 1));
}

// --- the screen ---

void LevelList::awake() {
  makeCurrent();
  // The names and letter counts of the language in use, whichever screen led here.
  PackCatalog::read();
  if (auto m = mask.lock()) SharedState::setDimmingMask(m.get());
  // packName() needs the catalogue just read, as does packSpan() in start().
  if (auto t = title.lock()) t->setText(PackCatalog::packName(shownPack()));
}

void LevelList::start() {
  ListScreenFrame::enter(titleBar.lock().get(), backButton.lock().get());
  // Sets the game's level back to the next unplayed one, whichever level was chosen before.
  SharedState::state().level = finishedLevels();
  const int next = SharedState::state().level;
  const auto [first, size] = PackCatalog::packSpan(shownPack());
  auto list = content.lock();
  auto area = scrollArea.lock();
  if (!list || !area) {
    eng::log::warn("levels", "level list: its scene has no list");
    return;
  }
  const auto parts = partsFor(first, size);
  if (parts.empty()) eng::log::warn("levels", "a pack of " + std::to_string(size) + " levels has no layout; the list stays empty");
  const float height = parts.empty() ? 0.f : contentHeight(size);
  ListScreenFrame::setContentHeight(area.get(), list.get(), height);
  // A first value only: update() replaces it with the scroll's own limit.
  shadowBottomBorder = height - kVisibleHeight;
  for (const Part& p : parts) buildPart(*list, p, next);
  // Uses the area's real height, which can differ from the constant, and clears the velocity so
  // that no leftover motion carries the list away from this place.
  area->scroll->offset = startScroll(next, first, size, height, area->size.y).value_or(0.f);
  area->scroll->velocity = 0;
}

void LevelList::buildPart(eng::Node& list, const Part& part, int nextUnplayed) {
  auto block = panel::child(&list, "part" + std::string(1, static_cast<char>('A' + part.part)), {0, partY(part.part, part.count)},
                            {kW, partHeight(part.count)});
  // Anchor and pivot at the top centre make partY() a distance down from the top of the list.
  block->anchor = {0.5f, 1.f};
  block->pivot = {0.5f, 1.f};
  auto heading = panel::label(block.get(), "title", partTitle(part.part), {0, -80}, {800, 100}, 64, palette::kGold, true);
  heading->anchor = {0.5f, 1.f};

  const int levels = SharedState::levelCount();
  const eng::NodeRef control = node()->ref();
  const std::string stampName = plat::text::format("game-guanFinish-{0}", SharedState::state().language);
  // Looked up once for the whole part. A language without a stamp image gets a text label on its
  // finished entries instead.
  const auto stampSprite = ImageStore::languageImage(stampName);
  for (int i = 0; i < part.count; ++i) {
    const int level = part.first + i;
    // A level past the language's last one (short level data) stays locked.
    const ListEntryState s = level < levels ? stateOf(level, nextUnplayed) : ListEntryState::Locked;
    auto entry = panel::child(block.get(), "level" + std::to_string(level), {0, -kEntryStep * static_cast<float>(i) - 225.f}, {860, 126});
    // An entry's place is its top edge: the scroll to a level brings that edge just under the
    // top of the view.
    entry->anchor = {0.5f, 1.f};
    entry->pivot = {0.5f, 1.f};

    // The line leads to the next entry, so the last one of a part has none.
    if (i + 1 < part.count) {
      auto line = panel::child(entry.get(), "xian", {kNodeX, -75}, {16, 150});
      line->setImage("").raycastTarget = false;
      line->color = s == ListEntryState::Finished ? palette::kGreen : eng::Color{0.54f, 0.58f, 0.65f, 1};
    }
    auto card = panel::child(entry.get(), "card", {40, 0}, {780, 126});
    card->setImage(s == ListEntryState::Locked ? "Sprites/pack_card_locked" : "Sprites/pack_card").sliced = true;
    card->setButton([control, level] {
      if (auto* screen = screenOf(control)) screen->playLevel(level);
    });
    // Locked cards do not react; playLevel() checks the level again by itself.
    card->button->interactable = s != ListEntryState::Locked;
    if (s == ListEntryState::Current) {
      auto glow = panel::picture(entry.get(), "saoguang", "Sprites/particle_dot", {40, 3}, {1000, 250});
      glow->image->preserveAspect = false;
      glow->color = eng::Color{1.f, 0.87f, 0.4f, 0.9f};
      // The glow is created after the card, so it is moved to the front of the child order to lie
      // behind it. Being larger than the card (1000 by 250 against 780 by 126), it shows around
      // the edges.
      glow->setAsFirstSibling();
    }
    const char* nodeSprite = s == ListEntryState::Current    ? "Sprites/level_node_current"
                             : s == ListEntryState::Finished ? "Sprites/level_node_passed"
                                                             : "Sprites/level_node_locked";
    panel::picture(entry.get(), "fzhuangtai", nodeSprite, {kNodeX, 0}, {120, 120});
    auto text = panel::label(card.get(), "levelT", levelText(level), {-40, 2}, {460, 90}, 56,
                             s == ListEntryState::Locked ? kLockedLabel : palette::kNavy);
    if (s == ListEntryState::Finished) {
      auto stamp = panel::child(card.get(), "PassedIm", {250, 0}, {220, 110});
      stamp->rotation = -10.f;
      if (stampSprite) {
        stamp->setImage(*stampSprite).preserveAspect = true;
        stamp->image->raycastTarget = false;
      } else {
        panel::label(stamp.get(), "label", panel::localized("StampPassed", "Passed"), {0, 0}, {220, 80}, 40, palette::kGreen, true);
      }
    }
    // Entries grow from nothing, starting 0.25 s in, when the block's own widening of 0.3 s is
    // nearly over. The block begins with no width but full height, so it opens sideways.
    entry->scale = {0, 0};
    eng::tween::scaleTo(entry.get(), 1.f, 0.3f).delay(0.25f).ease(eng::Ease::OutBack);
  }
  block->scale = {0, 1};
  eng::tween::scaleTo(block.get(), 1.f, 0.3f).ease(eng::Ease::OutBack);
}

float LevelList::scroll() const {
  auto area = scrollArea.lock();
  return area && area->scroll ? area->scroll->offset : 0.f;
}

void LevelList::playLevel(int level) {
  SoundPlayer::playEffect(0);
  if (leaving_) return;
  // Finished levels may be replayed, and the one whose index equals the finished count is next:
  // with 12 finished, index 12 opens and 13 is refused. The count is read again here, not taken
  // from the time the list was built.
  if (level < 0 || level >= SharedState::levelCount() || level > finishedLevels()) {
    eng::log::warn("levels", "level " + std::to_string(level + 1) + " is not open; staying on the level list");
    return;
  }
  // Has to be set before leaving, so that the board scene finds the chosen level.
  SharedState::state().level = level;
  exitTo(kBoardScene);
}

void LevelList::back() {
  SoundPlayer::playEffect(0);
  if (!leaving_) exitTo(kPackScene);
}

void LevelList::exitTo(const std::string& scene) {
  leaving_ = true;
  // The scene loads from the callback given to the frame. The name is captured by value because
  // `scene` may no longer exist when it runs.
  ListScreenFrame::leave(titleBar.lock().get(), backButton.lock().get(), node(), [scene] { TemplateStore::loadScene(scene); });
}

void LevelList::update(float) {
  // The end of the list moves when the list area grows or shrinks with the banner.
  if (auto a = scrollArea.lock(); a && a->scroll) shadowBottomBorder = a->scroll->maxOffset;
  ListScreenFrame::showShadows(scroll(), shadowBottomBorder, shadows[0].lock().get(), shadows[1].lock().get());
  auto* engine = eng::Engine::get();
  if (!engine || !engine->input().backPressed()) return;
  // An open popup gets the back key first; the screen leaves only if none took it.
  if (!Popup::routeBackKey()) back();
}

// The counterpart of makeCurrent() in awake(); current() must not keep pointing to a destroyed
// screen.
void LevelList::onDestroy() { releaseCurrent(); }

void LevelList::build(eng::Node& root) {
  // The frame is built before the screen exists, so its back button looks up the current screen at
  // the moment of the tap.
  ListScreenFrame f = ListScreenFrame::build(root, [] {
    if (auto* screen = LevelList::current()) screen->back();
  });
  auto control = root.addChild(kObjectName);
  // Stays inactive until all fields are set, so that awake() and start() find their nodes.
  control->setActive(false);
  auto* screen = control->addBehaviour<LevelList>();
  screen->mask = f.mask;
  screen->scrollArea = f.area;
  screen->content = f.content;
  screen->titleBar = f.titleBar;
  screen->title = f.title;
  screen->backButton = f.backButton;
  // The bottom shadow comes first; update() passes them on by index.
  screen->shadows = {f.bottomShadow, f.topShadow};
  control->setActive(true);
}

void LevelList::registerScene(eng::Engine& engine) {
  engine.scenes().registerScene(kSceneName, [](eng::Node& root) { build(root); });
}

}  // namespace game
