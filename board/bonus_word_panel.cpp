/*
 * Keeps the bonus words found in a level, stores them and lists them on a panel that grows out of
 * the bonus button. init() loads the level's words and restores the stored finds, recordWord()
 * adds a new one, and clear() empties the list at the end. Entry nodes move between shownEntries
 * and idleEntries, so they are reused from level to level. The number shown on the button is the
 * size of shownEntries, while wordsFound and the entries' listed counter live in game state, where
 * other code can read them without a panel.
 */
#include "board/bonus_word_panel.h"

#include <algorithm>

#include "assets/sound_player.h"
#include "board/bonus_word_entry.h"
#include "board/bonus_panel_body.h"
#include "board/puzzle_board.h"
#include "board/word_judge.h"
#include "core/level_data.h"
#include "core/shared_state.h"
#include "core/stored_limits.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "platform/text.h"

namespace game {

namespace {

bool contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// Items of a stored list; empty items (an empty value, a stray separator) are no words.
std::vector<std::string> items(const std::string& s, char sep) {
  // The level's words are split at ';' and the stored finds at ',', so the separator is passed in.
  std::vector<std::string> out;
  for (auto& w : plat::text::split(s, sep))
    if (!w.empty()) out.push_back(w);
  return out;
}

}  // namespace

BonusWordPanel::BonusWordPanel() {
  destroyOnClose = false;  // permanently on the board screen
}

BonusWordPanel* BonusWordPanel::build(eng::Node& canvas) {
  const float W = eng::Engine::kCanvasWidth;
  auto panel = canvas.addChild("Epanl");
  panel->size = {W, eng::Engine::kCanvasHeight};
  panel->anchor = {0.5f, 0.5f};

  auto body = panel->addChild("valuePanl");
  body->anchor = {0, 0};
  body->pivot = {BonusPanelBody::pivotX(W), 0};
  body->size = {W, kBodyHeight};
  // The anchor is the canvas corner, so a position of pivot times width puts the body's left edge
  // at 0. For W = 1080 the pivot is 0.08 and the position 86.4, which makes the body grow from a
  // point close to the button.
  body->position = {body->pivot.x * W, 560};
  body->scale = {0, 0};
  body->setImage("Sprites/popup_bg").sliced = true;
  body->addBehaviour<BonusPanelBody>();

  auto title = body->addChild("title");
  title->anchor = {0.5f, 1};
  title->pivot = {0.5f, 1};
  title->position = {0, -40};
  title->size = {700, 80};
  title->setText("", 52).fitBox().bold = true;
  title->color = kTitleColor;
  if (auto* e = eng::Engine::get()) title->text->text = e->strings().GetStringByKey("Bonus Word!", "");

  auto area = body->addChild("rect");
  area->anchor = {0.5f, 0};
  area->pivot = {0.5f, 0};
  area->position = {0, 60};
  // For W = 1080 the area is 936 wide, which gives four columns of 234, the width of an entry.
  area->size = {W - W * 144 / 1080, kListHeight};
  area->clipChildren = true;
  area->scroll = eng::ScrollPart{};
  auto grid = area->addChild("Gridtran");
  grid->anchor = {0, 1};
  grid->pivot = {0, 1};
  grid->size = area->size;

  auto btn = canvas.addChild("ebtn");
  btn->anchor = {0, 0};
  btn->position = {100, 480};
  btn->size = {150, 150};
  auto icon = btn->addChild("dijbtn");
  icon->size = btn->size;
  icon->setImage("Sprites/btn_bonus").raycastTarget = false;
  // The count rides on the icon's upper right corner, so it goes along onto the open panel.
  auto badge = icon->addChild("countBadge");
  badge->anchor = {1, 1};
  badge->position = {-kCountBadgeSize / 2 - 4, -kCountBadgeSize / 2 - 4};  // just inside the corner
  badge->size = {kCountBadgeSize, kCountBadgeSize};
  badge->setImage("Sprites/badge").raycastTarget = false;
  badge->color = kBadgeTint;
  badge->setActive(false);
  auto count = badge->addChild("Ewordnum");
  count->size = badge->size;
  count->setText("", 36).bold = true;
  count->color = kCountColor;
  btn->setButton([] {
    if (BonusWordPanel* p = BonusWordPanel::current()) p->setOpen(!SharedState::state().bonusPanelOpen);
  });

  auto* ep = panel->addBehaviour<BonusWordPanel>();
  ep->panelBody = body->ref();
  ep->listArea = area->ref();
  ep->listGrid = grid->ref();
  ep->bonusButton = btn->ref();
  ep->buttonIcon = icon->ref();
  ep->countLabel = count->ref();
  // The button is a child of the canvas, not of the panel, so it stays visible while the panel is
  // inactive.
  panel->setActive(false);
  return ep;
}

void BonusWordPanel::init() {
  const float W = eng::Engine::kCanvasWidth;
  if (auto body = panelBody.lock()) body->size = {W, kBodyHeight};
  state().wordsFound = 0;
  BonusWordEntry::state().listed = 0;
  // Must come before the restored words are listed, as it empties shownEntries and thereby sets
  // the first free place back to 0.
  releaseEntries();
  showCount();

  auto& prefs = plat::Prefs::shared();
  auto button = bonusButton.lock();
  // Apart from the daily board, only the level equal to the stored finished count has bonus words.
  // With 12 stored, level 12 gets them and level 5 does not.
  if (!SharedState::state().dailyBoard && SharedState::state().level != prefs.GetInt(SharedState::finishedLevelsKey())) {
    // Replayed levels have no bonus words.
    bonusWords.clear();
    foundBonusWords.clear();
    if (button) button->setActive(false);
    return;
  }
  if (button) button->setActive(true);
  bonusWords.clear();
  foundBonusWords.clear();
  if (LevelData::state().bonusWords && !LevelData::state().bonusWords->empty()) {
    bonusWords = items(*LevelData::state().bonusWords, ';');
    const std::string& key = SharedState::bonusWordsKey();
    std::string saved = prefs.HasKey(key) ? prefs.GetString(key) : std::string{};
    // The size is checked before the value is split. A refused value is also deleted, so the next
    // init() does not meet it again.
    if (saved.size() > limits::kMaxSavedProgressBytes) {
      eng::log::warn("board", "saved bonus words of " + std::to_string(saved.size()) + " bytes refused (the cap is " +
                                  std::to_string(limits::kMaxSavedProgressBytes) + "); the level's bonus words start fresh");
      prefs.DeleteKey(key);
      saved.clear();
    }
    if (!saved.empty()) {
      for (auto& w : items(saved, ',')) {
        // Keeps only words of this level, each once. With bonus words cat and sun, a stored
        // "cat,dog,cat" restores cat alone and wordsFound becomes 1.
        if (!contains(bonusWords, w) || contains(foundBonusWords, w)) {
          eng::log::warn("board", "saved bonus word '" + w + "' is not a new bonus word of this level; dropped");
          continue;
        }
        foundBonusWords.push_back(w);
      }
      state().wordsFound = static_cast<int>(foundBonusWords.size());
      // listWord() raises the listed counter itself, so after this loop it equals wordsFound.
      // Going through recordWord() instead would add each word to the found list again.
      for (auto& w : foundBonusWords) listWord(w);
    }
  }
  if (auto grid = listGrid.lock()) grid->position = {0, 0};
  if (auto area = listArea.lock()) area->size = {W - W * 144 / 1080, kListHeight};
  fitListScroll();
  if (auto area = listArea.lock(); area && area->scroll) area->scroll->offset = 0;
  showCount();
}

void BonusWordPanel::fitListScroll() {
  auto grid = listGrid.lock();
  auto area = listArea.lock();
  if (!grid || !area) return;
  // Rounds up to whole rows. 9 entries need 3 rows, 210 high, which fits in 337 and leaves no
  // scrolling; 17 entries need 5 rows, 350 high, and can scroll by 13.
  const int rows = (static_cast<int>(shownEntries.size()) + kColumns - 1) / kColumns;
  grid->size.y = std::max(kListHeight, BonusWordEntry::kHeight * static_cast<float>(rows));
  // A list longer than the area scrolls (drag or wheel) to its last row and no further.
  if (area->scroll) {
    area->scroll->maxOffset = grid->size.y - kListHeight;
    area->scroll->offset = std::clamp(area->scroll->offset, 0.f, area->scroll->maxOffset);
  }
}

int BonusWordPanel::offerWord(const std::string& str) {
  switch (bonusWordStatus(bonusWords, foundBonusWords, str)) {
    case BonusWordStatus::NotBonus:
      return 0;
    case BonusWordStatus::FoundBefore:
      return 2;
    case BonusWordStatus::New:
      break;
  }
  recordWord(str);
  return 1;
}

// Does not check for duplicates: the word must already have been judged new, as offerWord() does.
// The whole found list is written out each time, so a word found just before the game quits has
// already been handed to the preferences.
void BonusWordPanel::recordWord(const std::string& str) {
  lastFound = str;
  listWord(str);
  foundBonusWords.push_back(str);
  state().wordsFound += 1;
  plat::Prefs::shared().SetString(SharedState::bonusWordsKey(), plat::text::join(foundBonusWords, ","));
}

void BonusWordPanel::placeEntry(eng::Node& entry, int index) const {
  float width = BonusWordEntry::kWidth;
  if (auto area = listArea.lock()) width = area->size.x / static_cast<float>(kColumns);
  entry.size = {width, BonusWordEntry::kHeight};
  // Fills rows from the left and goes down with negative y. In an area 936 wide, index 5 lands in
  // column 1 of row 1, at (234, -70).
  entry.position = {width * static_cast<float>(index % kColumns),
                    -BonusWordEntry::kHeight * static_cast<float>(index / kColumns)};
}

void BonusWordPanel::listWord(const std::string& word) {
  eng::NodePtr entry;
  // Skips idle references whose node is gone; a new entry is built only when no live one is left.
  while (!idleEntries.empty() && !entry) {
    entry = idleEntries.back().lock();
    idleEntries.pop_back();
  }
  if (!entry) {
    auto grid = listGrid.lock();
    if (grid) {
      entry = BonusWordEntry::build();
      grid->addChild(entry);
    }
  }
  if (entry) {
    entry->scale = {1, 1};
    entry->setActive(true);
    // The entry's index is the list size before it is added, so placing has to come before
    // push_back, and fitting the scroll range after it.
    placeEntry(*entry, static_cast<int>(shownEntries.size()));
    if (auto* t = entry->getBehaviour<BonusWordEntry>()) t->setText(word);
    shownEntries.push_back(entry->ref());
    fitListScroll();
  } else {
    // No list on screen: the word still counts for the level's payment.
    BonusWordEntry::state().listed += 1;
    // An empty reference keeps the size of shownEntries, and with it the shown count, in step with
    // the words found.
    shownEntries.emplace_back();
  }
  showCount();
}

void BonusWordPanel::releaseEntries() {
  for (auto& ref : shownEntries) {
    if (auto n = ref.lock()) {
      n->setActive(false);
      idleEntries.push_back(ref);
    }
  }
  shownEntries.clear();
}

void BonusWordPanel::showCount() {
  auto count = countLabel.lock();
  if (!count || !count->text) return;
  count->text->text = shownEntries.empty() ? std::string{} : std::to_string(shownEntries.size());
  // The badge is reached as the label's parent, so the label must stay its direct child.
  if (eng::Node* badge = count->parent()) badge->setActive(!shownEntries.empty());
}

std::string BonusWordPanel::countText() const {
  auto count = countLabel.lock();
  return count && count->text ? count->text->text : std::string{};
}

// Entries without a node are skipped, so the result can be shorter than the shown count.
std::vector<std::string> BonusWordPanel::shownWords() const {
  std::vector<std::string> out;
  for (auto& ref : shownEntries)
    if (auto n = ref.lock())
      if (auto* t = n->getBehaviour<BonusWordEntry>()) out.push_back(t->text);
  return out;
}

bool BonusWordPanel::swipeHoldsKeys() {
  if (PuzzleBoard* b = PuzzleBoard::current())
    for (auto& k : b->keys)
      if (k->selected) return true;
  return false;
}

void BonusWordPanel::setOpen(bool btn) {
  auto* e = eng::Engine::get();
  // Refused while a swipe holds keys or a second finger is down. The open flag then stays as it
  // was, so callers cannot assume that the panel changed.
  if (swipeHoldsKeys() || (e && e->input().touchCount() > 1)) return;
  SoundPlayer::playEffect(0);
  // Ends a running open or close tween first, so that two tweens never scale the body at once.
  if (scaleTween_.active()) scaleTween_.complete();
  auto body = panelBody.lock();
  auto icon = buttonIcon.lock();
  eng::Node* self = node();
  if (btn) {
    if (self) self->setActive(true);
    if (body) {
      scaleTween_ = eng::tween::scaleTo(body.get(), 1.f, kOpenTime).ease(eng::Ease::OutBack);
      if (icon) {
        // Onto the body's upper left corner (where the body stands at full size).
        const eng::Vec2 p = body->worldPosition();
        // Scaling leaves the pivot point in place, so the full-size corner can be worked out while
        // the body is still at scale 0. With pivot y 0 and height 680, the icon goes 590 above the
        // pivot.
        const eng::Vec2 target{p.x - body->pivot.x * body->size.x + 90, p.y + (1 - body->pivot.y) * body->size.y - 90};
        eng::tween::moveWorldTo(icon.get(), target, kOpenTime);
      }
    }
  } else {
    if (icon) eng::tween::moveTo(icon.get(), {0, 0}, kOpenTime);
    eng::NodeRef ref = self ? self->ref() : eng::NodeRef{};
    if (body) {
      // The panel is switched off only after the shrink, which would otherwise not be seen. The
      // callback holds a reference and does nothing if the node is gone by then.
      scaleTween_ = eng::tween::scaleTo(body.get(), 0.f, kOpenTime).onComplete([ref] {
        if (auto n = ref.lock()) n->setActive(false);
      });
    } else if (self) {
      self->setActive(false);
    }
  }
  // Set at once, not when the tween ends, so a press on the button during closing opens the panel
  // again.
  SharedState::state().bonusPanelOpen = btn;
}

void BonusWordPanel::onBackKey() {
  // A panel that is already closing keeps closing (no second click sound).
  if (SharedState::state().bonusPanelOpen) setOpen(false);
}

// Leaves the counters and word lists alone, so they can still be read after the list is emptied;
// init() resets them for the next level.
void BonusWordPanel::clear() {
  releaseEntries();
  showCount();
  if (BonusWordEntry::state().listed > 0) plat::Prefs::shared().DeleteKey(SharedState::bonusWordsKey());
}

// Follows the order of the level data, so the answer stays the same until that word is found.
std::string BonusWordPanel::firstUnfoundWord() const {
  for (auto& w : bonusWords)
    if (!contains(foundBonusWords, w)) return w;
  return {};
}

}  // namespace game
