/*
 * Shows the packs in pages, each pack as a card that is finished, current or locked by its place
 * relative to the current pack. The static functions do the paging arithmetic, and buildPages()
 * turns their results into nodes, with fillEntry() drawing each card. build() wires the frame's
 * nodes into the behaviour, awake() reads the catalog and start() builds the pages from it. A tap
 * on an open card stores the pack in the shared state and leaves for the level list; update()
 * keeps the edge shadows and the back key working.
 */
#include "shell/pack_list.h"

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
constexpr eng::Color kLockedTitle{0.6509804f, 0.47843137f, 0.22352941f, 1};
constexpr eng::Color kLockedLetters{0.8509804f, 0.8509804f, 0.8509804f, 1};
constexpr eng::Color kOpenTitle = palette::kNavy;
constexpr eng::Color kOpenLetters{0.29f, 0.36f, 0.5f, 1};

// The stored finish count, inside 0..the language's level total.
int finishedLevels() {
  const long long stored = plat::Prefs::shared().GetInt(SharedState::finishedLevelsKey());
  // Clamped as long long before the cast, so a huge stored number cannot wrap into a wrong int.
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  return static_cast<int>(std::clamp<long long>(stored, 0, std::max(0, SharedState::levelCount())));
}

PackList* screenOf(const eng::NodeRef& control) {
  auto n = control.lock();
  return n ? n->getBehaviour<PackList>() : nullptr;
}

}  // namespace

// --- arithmetic ---

PackList::Pages PackList::pagesFor(int packCount) {
  // The first page takes two packs and the later ones four. With 12 packs, 10 remain after the
  // first page: two full pages and a rest of 2, so four pages in all. Even with no packs the count
  // is 1.
  Pages p;
  if (packCount > 2) {
    p.full = (packCount - 2) / kEntriesPerPage;
    p.rest = (packCount - 2) % kEntriesPerPage;
  }
  p.count = p.full + 1 + (p.rest > 0 ? 1 : 0);
  p.contentHeight = 870.f + kPageStep * static_cast<float>(p.full) +
                    (p.rest > 0 ? kEntryStep * static_cast<float>(p.rest) + 290.f : 0.f);
  return p;
}

std::array<int, PackList::kEntriesPerPage> PackList::packsOnPage(int page, int packCount) {
  std::array<int, kEntriesPerPage> packs{-1, -1, -1, -1};
  if (page < 0) return packs;
  // The first page is two short, hence the - 2: page 1 starts at pack 2 and page 3 at pack 10.
  // With 12 packs page 3 holds 10, 11, -1, -1, where -1 marks an unused slot. This must split the
  // packs as pagesFor() does.
  const int first = page == 0 ? 0 : kEntriesPerPage * page - 2;
  const int shown = page == 0 ? 2 : kEntriesPerPage;
  for (int i = 0; i < shown; ++i)
    if (first + i < packCount) packs[static_cast<std::size_t>(i)] = first + i;
  return packs;
}

// Pages after the first are one kPageStep apart. The first step is 360 shorter, as the first page
// has only two rows.
float PackList::pageY(int page) { return page <= 0 ? 0.f : 360.f - kPageStep * static_cast<float>(page); }

// Packs on the same page open at the same scroll: packs 2 to 5 give 650, packs 6 to 9 one
// kPageStep more. The clamp stops at the end of the content, and gives 0 when everything fits.
float PackList::startScroll(int currentPack, float contentHeight, float visibleHeight) {
  if (currentPack < 2) return 0.f;
  const float wanted = static_cast<float>((currentPack - 2) / kEntriesPerPage) * kPageStep + 650.f;
  return std::clamp(wanted, 0.f, std::max(0.f, contentHeight - visibleHeight));
}

ListEntryState PackList::stateOf(int pack, int currentPack) {
  if (pack < currentPack) return ListEntryState::Finished;
  return pack == currentPack ? ListEntryState::Current : ListEntryState::Locked;
}

std::string PackList::progressText(int pack) {
  const auto [first, size] = PackCatalog::packSpan(pack);
  // The finish count runs over the whole language, so the pack's first level is subtracted. For a
  // pack of 20 from level 30, a count of 37 gives 7/20; the clamp holds the result at 0/20 or
  // 20/20 outside the pack.
  const int done = std::clamp(finishedLevels() - first, 0, size);
  return plat::text::format("{0}/{1}", done, size);
}

std::string PackList::letterText(int pack) {
  const auto& longest = SharedState::state().longestWordByPack;
  // A pack without an entry in the table shows 0 letters instead of reading past its end.
  const int letters = pack >= 0 && pack < static_cast<int>(longest.size()) ? longest[static_cast<std::size_t>(pack)] : 0;
  // Worked out each time: a text kept for the run would stay in the language it was made in.
  return plat::text::format("{0} {1}", letters, panel::localized("Letter Max"));
}

// --- the screen ---

void PackList::awake() {
  makeCurrent();
  // The names and letter counts of the language in use, whichever screen led here.
  PackCatalog::read();
  PackCatalog::setCurrentPack(-1);
  if (auto m = mask.lock()) SharedState::setDimmingMask(m.get());
}

void PackList::start() {
  ListScreenFrame::enter(titleBar.lock().get(), backButton.lock().get());
  buildPages();
}

void PackList::buildPages() {
  const int packs = SharedState::packCount();
  const Pages pages = pagesFor(packs);
  auto list = content.lock();
  auto area = scrollArea.lock();
  if (!list || !area) {
    eng::log::warn("packs", "pack list: its scene has no list");
    return;
  }
  ListScreenFrame::setContentHeight(area.get(), list.get(), pages.contentHeight);
  // Written after setContentHeight(), which has clamped the old offset to the new range.
  // startScroll() clamps with the same heights, so this value stays inside that range; the
  // velocity is cleared so that no earlier movement carries on.
  area->scroll->offset = startScroll(SharedState::state().pack, pages.contentHeight, area->size.y);
  area->scroll->velocity = 0;
  shadowBottomBorder = pages.contentHeight - kVisibleHeight;

  for (int k = 0; k < pages.count; ++k) {
    const auto onPage = packsOnPage(k, packs);
    // A short last page is sized by its real rows, so the unused -1 slots are not counted.
    const int entries = static_cast<int>(std::count_if(onPage.begin(), onPage.end(), [](int p) { return p >= 0; }));
    auto page = panel::child(list.get(), "page" + std::to_string(k), {0, pageY(k)}, {kW, 290.f + kEntryStep * entries});
    page->anchor = {0.5f, 1.f};
    page->pivot = {0.5f, 1.f};
    auto title = panel::label(page.get(), "titleT", PackCatalog::pageName(k), {0, -95}, {900, 110}, 66, palette::kGold, true);
    title->anchor = {0.5f, 1.f};
    std::vector<eng::NodePtr> rows;
    for (int i = 0; i < kEntriesPerPage; ++i) {
      const int pack = onPage[static_cast<std::size_t>(i)];
      if (pack < 0) continue;
      // Every row starts at the first row's place; the tweens below spread them out.
      auto entry = panel::child(page.get(), "pack" + std::to_string(pack), {0, kFirstEntryY}, {960, 165});
      entry->anchor = {0.5f, 1.f};
      fillEntry(*entry, pack);
      rows.push_back(entry);
    }
    // The rows unfold from under the first one.
    if (rows.size() > 1) {
      eng::Node* second = rows[1].get();
      eng::Node* third = rows.size() > 2 ? rows[2].get() : nullptr;
      eng::Node* fourth = rows.size() > 3 ? rows[3].get() : nullptr;
      // The rows travel as a stack. The second row slides down one step and the others jump to it;
      // then the third slides on and the fourth jumps after it, then slides itself. With four rows
      // this takes 0.15, then 0.15 + 0.15, then 0.3 + 0.15, so 0.9 s. A two-row page stops after
      // the first slide.
      eng::tween::moveY(second, kFirstEntryY - kEntryStep, 0.15f).onComplete([third, fourth, page = page->ref()] {
        // `third` and `fourth` are plain pointers to children of the page, so the page must be
        // found alive before they are touched.
        if (!page.lock() || !third) return;
        third->position.y = kFirstEntryY - kEntryStep;
        if (fourth) fourth->position.y = kFirstEntryY - kEntryStep;
        eng::tween::moveY(third, kFirstEntryY - 2 * kEntryStep, 0.15f).delay(0.15f).onComplete([fourth, page] {
          if (!page.lock() || !fourth) return;
          fourth->position.y = kFirstEntryY - 2 * kEntryStep;
          eng::tween::moveY(fourth, kFirstEntryY - 3 * kEntryStep, 0.15f).delay(0.3f);
        });
      });
    }
  }
  pagesBuilt_ = pages.count;
}

void PackList::fillEntry(eng::Node& entry, int pack) {
  const ListEntryState s = stateOf(pack, SharedState::state().pack);
  const bool locked = s == ListEntryState::Locked;

  auto glow = panel::picture(&entry, "Light", "Sprites/particle_dot", {0, 0}, {1160, 300});
  glow->image->preserveAspect = false;
  glow->color = eng::Color{1.f, 0.87f, 0.4f, 0.9f};
  glow->setActive(s == ListEntryState::Current);

  auto card = panel::child(&entry, "gbtn", {0, 0}, entry.size);
  card->setImage(locked ? "Sprites/pack_card_locked" : "Sprites/pack_card").sliced = true;
  const eng::NodeRef control = node()->ref();
  // The callback holds a reference to the control node, not `this`, so a tap finds no screen once
  // the node has gone.
  card->setButton([control, pack] {
    if (auto* screen = screenOf(control)) screen->choosePack(pack);
  });
  // Finished packs stay open, so only locked cards refuse taps; choosePack() checks the state
  // again.
  card->button->interactable = !locked;

  panel::picture(card.get(), "sheng", locked ? "Sprites/pack_ribbon_locked" : "Sprites/pack_ribbon", {-375, 0}, {130, 130});
  auto title = panel::label(card.get(), "title", PackCatalog::packName(pack), {30, 28}, {560, 80}, 54, locked ? kLockedTitle : kOpenTitle);
  title->text->align = eng::TextAlign::Left;
  auto letters = panel::label(card.get(), "guige", letterText(pack), {30, -38}, {560, 56}, 38, locked ? kLockedLetters : kOpenLetters);
  letters->text->align = eng::TextAlign::Left;

  if (s == ListEntryState::Current) {
    auto badge = panel::child(card.get(), "ztai", {375, 0}, {150, 110});
    badge->setImage("Sprites/word_tile").sliced = true;
    badge->image->raycastTarget = false;
    panel::label(badge.get(), "guanka", progressText(pack), {0, 2}, {130, 80}, 44, palette::kNavy);
  } else if (s == ListEntryState::Finished) {
    auto stamp = panel::child(card.get(), "finish", {340, 0}, {230, 120});
    stamp->rotation = -12.f;
    const std::string name = plat::text::format("game-pagefinish-{0}", SharedState::state().language);
    // A language without its own stamp picture gets the localized word on the same tilted node.
    if (auto sprite = ImageStore::languageImage(name)) {
      stamp->setImage(*sprite).preserveAspect = true;
      stamp->image->raycastTarget = false;
    } else {
      panel::label(stamp.get(), "label", panel::localized("StampCompleted", "Completed"), {0, 0}, {230, 80}, 40, palette::kGreen, true);
    }
  }
}

float PackList::scroll() const {
  auto area = scrollArea.lock();
  return area && area->scroll ? area->scroll->offset : 0.f;
}

void PackList::choosePack(int pack) {
  SoundPlayer::playEffect(0);
  // The sound plays on every call, but once an exit is under way a further tap must not change the
  // pack or start a second exit.
  if (leaving_) return;
  if (pack < 0 || pack >= SharedState::packCount() || stateOf(pack, SharedState::state().pack) == ListEntryState::Locked) {
    eng::log::warn("packs", "pack " + std::to_string(pack) + " is not open; staying on the pack list");
    return;
  }
  // Stored before the exit starts, so the choice is in place when the next scene loads.
  SharedState::state().pack = pack;
  exitTo(kLevelScene);
}

void PackList::back() {
  SoundPlayer::playEffect(0);
  if (!leaving_) exitTo(kStartScene);
}

void PackList::exitTo(const std::string& scene) {
  leaving_ = true;
  // The scene loads only after the slide, when this call has long returned, so the name is
  // captured by value.
  ListScreenFrame::leave(titleBar.lock().get(), backButton.lock().get(), node(), [scene] { TemplateStore::loadScene(scene); });
}

void PackList::update(float) {
  // The end of the list moves when the list area grows or shrinks with the banner.
  if (auto a = scrollArea.lock(); a && a->scroll) shadowBottomBorder = a->scroll->maxOffset;
  ListScreenFrame::showShadows(scroll(), shadowBottomBorder, shadows[0].lock().get(), shadows[1].lock().get());
  auto* engine = eng::Engine::get();
  if (!engine || !engine->input().backPressed()) return;
  // An open popup gets the back key first; the screen is left only when no popup took it.
  if (!Popup::routeBackKey()) back();
}

void PackList::onDestroy() { releaseCurrent(); }

void PackList::build(eng::Node& root) {
  // The frame is built before the behaviour exists, so its back button looks up the current screen
  // at the moment of the tap.
  ListScreenFrame f = ListScreenFrame::build(root, [] {
    if (auto* screen = PackList::current()) screen->back();
  });
  f.title->setText(panel::localized("Levels"));
  auto control = root.addChild(kObjectName);
  // Kept inactive until the references are filled, because awake() needs the mask and start() the
  // list, title bar and back button.
  control->setActive(false);
  auto* screen = control->addBehaviour<PackList>();
  screen->mask = f.mask;
  screen->scrollArea = f.area;
  screen->content = f.content;
  screen->titleBar = f.titleBar;
  screen->backButton = f.backButton;
  screen->shadows = {f.bottomShadow, f.topShadow};
  control->setActive(true);
}

void PackList::registerScene(eng::Engine& engine) {
  engine.scenes().registerScene(kSceneName, [](eng::Node& root) { build(root); });
}

}  // namespace game
