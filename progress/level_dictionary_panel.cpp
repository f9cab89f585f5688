/*
 * Lets the player page through the words of a finished level and buy their meanings. Opening sets
 * a shared flag, opens the template and builds one page per word side by side in a single row;
 * turning a page only slides that row, so the page index and the row's position must agree. A buy
 * button leads to the purchase, which swaps the button for the meaning. The state shared through
 * MeaningPurchase also carries the word the player could not afford, so it outlives a trip to the
 * shop, while an ordinary close clears it.
 */
#include "progress/level_dictionary_panel.h"

#include <algorithm>
#include <cmath>

#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "economy/coin_wallet.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "platform/prefs.h"
#include "progress/bought_meanings.h"
#include "progress/dictionary_hooks.h"
#include "progress/meaning_purchase.h"
#include "progress/meaning_store.h"
#include "progress/meaning_view.h"
#include "ui/panel_parts.h"
#include "ui/palette.h"

namespace game {

namespace {
constexpr float kAreaWidth = 720;
constexpr float kAreaHeight = 760;
// The area's 720 less a margin of 20 on both sides; the content node starts at x 20 to match.
constexpr float kTextWidth = 680;
}  // namespace

// Found words A, B, C with C remembered give C, A, B; a remembered D that is not among them gives
// D, A, B, C. An empty `first` leaves the order alone.
std::vector<std::string> LevelDictionaryPanel::pageWords(std::vector<std::string> found, const std::string& first) {
  if (first.empty()) return found;
  auto it = std::find(found.begin(), found.end(), first);
  if (it != found.end()) found.erase(it);
  found.insert(found.begin(), first);
  return found;
}

void LevelDictionaryPanel::open(const std::vector<std::string>& words) {
  auto& s = MeaningPurchase::state();
  // Set before the popup opens, so code that runs during the opening already sees it. If no panel
  // comes up, it is taken back below.
  s.levelDictionaryOpen = true;
  Popup::openTemplate(kTemplate, 0, true);
  auto* panel = dynamic_cast<LevelDictionaryPanel*>(Popup::popupNamed(kTemplate));
  if (!panel) {
    s.levelDictionaryOpen = false;
    return;
  }
  panel->buildPages(pageWords(words, s.wordToBuyFirst));
}

void LevelDictionaryPanel::buildPages(const std::vector<std::string>& words) {
  BoughtMeanings::reload();
  pages.clear();
  page = 0;
  auto row = pageRow.lock();
  if (!row) return;
  while (row->childCount() > 0) row->child(row->childCount() - 1)->destroyNow();
  // An earlier turn may have left the row shifted; page 0 is in view only at x 0.
  row->position.x = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    Page p;
    p.word = words[i];
    // Page i stands at 800 * i, so page 2 is at 1600 and comes into view when the row is moved to
    // -1600.
    eng::NodePtr root = panel::child(row.get(), "DictionaryItem" + std::to_string(i),
                                     {kPageStep * static_cast<float>(i), 0}, {kPageStep, row->size.y});
    p.root = root;
    panel::label(root.get(), "word", p.word, {0, 440}, {700, 110}, 80, palette::kNavy);
    eng::NodePtr area = panel::child(root.get(), "meanArea", {0, -20}, {kAreaWidth, kAreaHeight});
    area->clipChildren = true;
    area->scroll = eng::ScrollPart{};
    area->group.emplace();
    eng::NodePtr content = area->addChild("Content");
    // Anchor and pivot at the top left make a taller content grow downwards, away from the first
    // line.
    content->anchor = {0, 1};
    content->pivot = {0, 1};
    content->position = {20, -10};
    content->size = {kTextWidth, kAreaHeight};
    area->setActive(false);
    p.meaningArea = area;
    p.meaningContent = content;
    // The button captures the index, not the address of the page, because `pages` may move its
    // elements while it is still growing.
    const int index = static_cast<int>(i);
    eng::NodePtr buy = panel::button(root.get(), "purchasebtn", "Sprites/btn_wide_green",
                                     panel::localized("DictionaryBuyMeaning", "See the meaning"), {0, 40}, {560, 170},
                                     [this, index] { purchase(index); }, 50);
    if (eng::Node* caption = buy->find("caption")) {
      caption->position = {0, 30};
      caption->size = {500, 70};
    }
    panel::picture(buy.get(), "coin", "Sprites/coin", {-50, -38}, {60, 60});
    panel::label(buy.get(), "cost", std::to_string(kCost), {30, -38}, {120, 60}, 48, palette::kGold, true);
    p.buyButton = buy;
    eng::NodePtr none = panel::label(root.get(), "noMeaning",
                                     panel::localized("DictionaryNoMeaning", "This word has no meaning in the dictionary yet."),
                                     {0, 40}, {680, 200}, 46, palette::kNavy);
    none->setActive(false);
    p.noMeaning = none;
    eng::NodePtr shortOf = panel::label(root.get(), "short", panel::localized("NotEnoughCoins", "Not enough coins!"),
                                        {0, -150}, {680, 80}, 44, eng::Color::rgb(0xC0392B));
    shortOf->setActive(false);
    p.shortText = shortOf;
    pages.push_back(p);
    // Three cases: an unknown word shows the notice, a bought one shows its meaning at once
    // without animation, and any other keeps the buy button.
    const bool known = MeaningStore::find(p.word) != nullptr;
    if (!known) {
      buy->setActive(false);
      none->setActive(true);
    } else if (BoughtMeanings::has(p.word)) {
      buy->setActive(false);
      showMeaning(pages.back(), false);
    }
  }
  showPage();
}

void LevelDictionaryPanel::showMeaning(Page& p, bool animate) {
  auto area = p.meaningArea.lock();
  auto content = p.meaningContent.lock();
  if (!area || !content) return;
  const auto* parts = MeaningStore::find(p.word);
  const float h = MeaningView::fill(*content, parts ? *parts : std::vector<MeaningPart>{}, true, kTextWidth);
  content->size.y = std::max(h, kAreaHeight);
  area->scroll->offset = 0;
  // The extra 20 covers the 10 units above the content and as much below it. A text 1000 high
  // scrolls by 1000 + 20 - 760 = 260; one 500 high does not scroll.
  area->scroll->maxOffset = std::max(0.f, h + 20 - kAreaHeight);
  area->setActive(true);
  if (animate) {
    area->scale = {1, 0};
    eng::tween::scaleTo(area.get(), 1.f, 0.2f);
  }
  // Input stays off for 0.3 s, longer than the 0.2 s unfolding. The delayed call holds a reference
  // that it locks first, as the page may be gone by then.
  area->group->interactable = false;
  eng::NodeRef ref = area;
  eng::tween::delayedCall(area.get(), 0.3f, [ref] {
    if (auto a = ref.lock(); a && a->group) a->group->interactable = true;
  });
}

// Without pages the label reads "0/0" and both arrows are hidden; on the first of three pages it
// reads "1/3" with only the right arrow.
void LevelDictionaryPanel::showPage() {
  const int n = static_cast<int>(pages.size());
  panel::setText(pageLabel, std::to_string(n == 0 ? 0 : page + 1) + "/" + std::to_string(n));
  panel::setShown(leftArrow, page > 0);
  panel::setShown(rightArrow, page < n - 1);
}

void LevelDictionaryPanel::turn(int by) {
  SoundPlayer::playEffect(0);
  const int n = static_cast<int>(pages.size());
  int next = page + by;
  // A turn past either end leaves the row where it is; the index is only held within the list.
  if (next < 0 || next >= n) {
    page = next < 0 ? 0 : std::max(0, n - 1);
    return;
  }
  page = next;
  if (auto row = pageRow.lock()) {
    // Two running moves would fight over x, so the old one is stopped. The target comes from the
    // page index and not from the current x, so quick presses still end exactly on a page.
    eng::tween::killAll(row.get());
    eng::tween::moveX(row.get(), -kPageStep * static_cast<float>(page), 0.3f);
  }
  showPage();
}

void LevelDictionaryPanel::swipe(eng::Vec2 from, eng::Vec2 to) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  // Mostly vertical drags and plain taps (both distances 0) are ignored. Dragging to the right
  // brings back the previous page.
  if (std::fabs(dx) <= std::fabs(dy)) return;
  turn(dx > 0 ? -1 : 1);
}

void LevelDictionaryPanel::purchase(int index) {
  if (index < 0 || index >= static_cast<int>(pages.size())) return;
  SoundPlayer::playEffect(0);
  Page& p = pages[static_cast<std::size_t>(index)];
  if (!MeaningStore::find(p.word)) return;  // nothing to buy (its button is not shown)
  // Exactly 20 coins are enough.
  if (CoinWallet::balance() < kCost) {
    auto& shop = dictionaryHooks().openShop;
    if (!shop) {
      panel::setShown(p.shortText, true);
      return;
    }
    // Stored before leaving because the immediate close keeps it, and the next opening then puts
    // this word first.
    MeaningPurchase::state().wordToBuyFirst = p.word;
    close(1);
    if (hideDictionaryButton) hideDictionaryButton();
    shop(false);
    return;
  }
  // The word and its 20 coins reach the store in one commit.
  if (BoughtMeanings::add(p.word)) CoinWallet::changeCoins(-kCost);
  else eng::log::warn("meaning", "the bought words cannot be stored; '" + p.word + "' is shown without charge");
  plat::Prefs::shared().flush();
  panel::setShown(p.buyButton, false);
  // The notice may still be showing from an earlier try with too few coins.
  panel::setShown(p.shortText, false);
  showMeaning(p, true);
}

void LevelDictionaryPanel::start() {
  eng::Node* self = node();
  if (!self) return;
  self->pointer.emplace();
  self->pointer->onDown = [this](int, eng::Vec2 pos) { pressAt_ = pos; };
  self->pointer->onUp = [this](int, eng::Vec2 pos) { swipe(pressAt_, pos); };
}

void LevelDictionaryPanel::close(int how) {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  if (how == 0) {
    // The shared state is cleared only when the shrink has ended, in afterCloseAnimation, while
    // the resume callback runs right away.
    closeAnimated(node(), 0);
    if (resumeCompletePopup) resumeCompletePopup();
    return;
  }
  MeaningPurchase::state().levelDictionaryOpen = false;
  if (eng::Node* n = node()) n->setActive(false);
}

void LevelDictionaryPanel::onBackKey() { close(0); }

void LevelDictionaryPanel::afterCloseAnimation() {
  auto& s = MeaningPurchase::state();
  s.levelDictionaryOpen = false;
  // A normal close forgets the remembered word; the way to the shop does not pass through here.
  s.wordToBuyFirst.clear();
  // The level-complete popup stays open under the mask.
  if (eng::Node* n = node()) n->setActive(false);
}

// Resets the flag when the panel is disabled; left set, it would make MeaningPanel treat a partly
// hidden word as fully shown.
void LevelDictionaryPanel::onPopupDisable() { MeaningPurchase::state().levelDictionaryOpen = false; }

}  // namespace game
