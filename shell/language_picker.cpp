/*
 * Builds the language popup and runs its list. buildTemplate() creates one entry per language in
 * index order; start() then sorts the entries by finished levels, scrolls to the current language
 * and holds the list still for a moment. A tap only moves the highlight and `selected`, while
 * confirm() stores the choice and switches the game over. Frames and buttons stay indexed by
 * language, whatever place their entry has in the list.
 */
#include "shell/language_picker.h"

#include <algorithm>

#include "assets/sound_player.h"
#include "core/level_data.h"
#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "ui/template_store.h"
#include "ui/palette.h"

namespace game {
namespace {

// Names of the languages as their speakers write them, by language index.
const std::array<const char*, LanguagePicker::kLanguages> kNativeNames = {
    "English", "Deutsch", "Français", "Italiano", "Español", "Nederlands",
    "Dansk", "Português", "Polski", "Svenska", "Magyar", "Čeština",
    "Norsk", "Suomi", "日本語", "Русский", "ไทย"};

using palette::kNavy;
constexpr float kViewHeight = 790.f;   // 17 entries of 180 = 3060 = 2270 + the view
constexpr float kListWidth = 860.f;

// Centre of the entry at a list position, measured down from the list's top edge: -90 for the
// first, -270 for the second.
float entryY(int pos) { return -(LanguagePicker::kEntryHeight * 0.5f + LanguagePicker::kEntryHeight * pos); }

eng::NodePtr buildTemplate() {
  eng::NodePtr root = eng::Node::create(LanguagePicker::kTemplate);
  root->size = {960, 1360};
  root->setImage("Sprites/popup_panel").sliced = true;
  // The button handlers below keep this raw pointer; the behaviour sits on the root that also
  // holds those buttons.
  auto* popup = root->addBehaviour<LanguagePicker>();

  eng::Engine* e = eng::Engine::get();
  // Without an engine the fallback text is used, so the template can be built on its own.
  auto localized = [e](const char* key, const char* fallback) {
    return e ? e->strings().GetStringByKey(key, fallback) : std::string(fallback);
  };

  eng::NodePtr title = root->addChild("title");
  title->position = {0, 590};
  title->size = {860, 120};
  auto& titleStyle = title->setText(localized("Language", "Language"), 64);
  titleStyle.bold = true;
  titleStyle.outline = kNavy;
  titleStyle.fitBox();

  eng::NodePtr scrollArea = root->addChild("scrRect");
  scrollArea->position = {0, 60};
  scrollArea->size = {kListWidth + 20, kViewHeight};
  scrollArea->clipChildren = true;
  scrollArea->scroll = eng::ScrollPart{};
  scrollArea->scroll->maxOffset = LanguagePicker::kMaxScroll;
  popup->scrollArea = scrollArea;

  eng::NodePtr content = scrollArea->addChild("Grid");
  // Anchor and pivot at the top centre make the list hang from the top of the view, as entryY()
  // and the scroll offset expect.
  content->anchor = {0.5f, 1.f};
  content->pivot = {0.5f, 1.f};
  content->size = {kListWidth, LanguagePicker::kEntryHeight * LanguagePicker::kLanguages};
  popup->list = content;

  // Sized up front because the loop and showSelected() reach the entries by language index.
  popup->selectionFrames.resize(LanguagePicker::kLanguages);
  popup->entryButtons.resize(LanguagePicker::kLanguages);
  for (int i = 0; i < LanguagePicker::kLanguages; ++i) {
    eng::NodePtr entry = content->addChild("lang" + std::to_string(i));
    entry->anchor = {0.5f, 1.f};
    entry->position = {0, entryY(i)};
    entry->size = {kListWidth - 40, LanguagePicker::kEntryHeight - 20};
    entry->setImage(popup->buttonSprites[0]).sliced = true;
    entry->setButton([popup, i] { popup->select(i); });
    popup->entryButtons[i] = entry;

    eng::NodePtr frame = entry->addChild("kuang");
    frame->size = {kListWidth - 24, LanguagePicker::kEntryHeight - 4};
    frame->setImage("Sprites/lang_frame").sliced = true;
    frame->image->raycastTarget = false;
    frame->setActive(false);
    popup->selectionFrames[i] = frame;

    eng::NodePtr label = entry->addChild("label");
    label->size = entry->size;
    label->setText(kNativeNames[static_cast<std::size_t>(i)], 56).bold = true;
    label->color = kNavy;  // reads on the cream entry and on the orange chosen one
  }

  const char* shadowNames[2] = {"shadowTop", "shadowBottom"};
  // 60 is the centre of the scroll area, so the shadows lie 20 inside its edges, at 435 and -315.
  const float shadowY[2] = {60 + kViewHeight / 2 - 20, 60 - kViewHeight / 2 + 20};
  for (int edge = 0; edge < 2; ++edge) {
    eng::NodePtr shadow = root->addChild(shadowNames[edge]);
    shadow->position = {0, shadowY[edge]};
    shadow->size = {kListWidth + 20, 40};
    shadow->setImage(edge == 0 ? "Sprites/list_shadow_top" : "Sprites/list_shadow_bottom").raycastTarget = false;
    popup->edgeShadows[static_cast<std::size_t>(edge)] = shadow;
  }

  eng::NodePtr ok = root->addChild("guan");
  ok->position = {0, -530};
  ok->size = {420, 150};
  ok->setImage("Sprites/button_green").sliced = true;
  ok->setButton([popup] { popup->confirm(); });
  eng::NodePtr okText = ok->addChild("label");
  okText->size = ok->size;
  auto& okStyle = okText->setText(localized("OK", "OK"), 60);
  okStyle.bold = true;
  okStyle.outline = kNavy;
  okStyle.fitBox();
  return root;
}

}  // namespace

void LanguagePicker::open() { Popup::openTemplate(kTemplate, 0, true); }

void LanguagePicker::registerTemplate() { TemplateStore::registerPopup(kTemplate, buildTemplate); }

// Most finished levels first. The sort is stable, so ties keep language order: counts 0, 5, 5 give
// languages 1, 2, 0.
std::vector<LanguagePicker::ListEntry> LanguagePicker::sortByFinished(std::vector<ListEntry> entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const ListEntry& a, const ListEntry& b) { return a.levelsFinished > b.levelsFinished; });
  return entries;
}

// Brings an entry near the middle of the view. Position 5 gives 900 - 320 = 580; position 0 would
// give -320 and is held at 0, and the last entries are held at the end of the list.
float LanguagePicker::scrollFor(int pos) {
  return std::clamp(kEntryHeight * static_cast<float>(pos) - 320.f, 0.f, kMaxScroll);
}

float LanguagePicker::listY() const {
  if (auto area = scrollArea.lock(); area && area->scroll) return area->scroll->offset;
  return 0;
}

// Switches both the frame and the button picture of one language. A negative or too large index is
// ignored.
void LanguagePicker::showSelected(int language, bool on) {
  if (language < 0) return;
  auto idx = static_cast<std::size_t>(language);
  if (idx < selectionFrames.size())
    if (auto frame = selectionFrames[idx].lock()) frame->setActive(on);
  if (idx < entryButtons.size())
    if (auto button = entryButtons[idx].lock()) button->setImage(buttonSprites[on ? 1 : 0]);
}

void LanguagePicker::start() {
  selected = SharedState::state().language;
  showSelected(selected, true);

  std::vector<ListEntry> entries;
  auto content = list.lock();
  if (content) {
    // Child i is still language i here, as the sort comes later; the limit keeps i within the
    // languages.
    const int count = std::min(content->childCount(), kLanguages);
    for (int i = 0; i < count; ++i) {
      eng::Node* child = content->child(i);
      int finished = plat::Prefs::shared().GetInt(keys::kFinishedLevels[static_cast<std::size_t>(i)]);
      entries.push_back({i, finished, child->ref()});
    }
  } else {
    eng::log::warn("language", "language list: its template has no list");
  }

  entries = sortByFinished(std::move(entries));
  int selectedPos = 0;
  for (int pos = 0; pos < static_cast<int>(entries.size()); ++pos) {
    const ListEntry& entry = entries[static_cast<std::size_t>(pos)];
    if (auto n = entry.node.lock()) {
      // Going upwards through the positions keeps the entries already placed where they are. The y
      // must be set too, since it is computed by hand from the position.
      n->setSiblingIndex(pos);
      n->position.y = entryY(pos);
    }
    if (entry.languageIndex == selected) selectedPos = pos;
  }

  startScroll_ = scrollFor(selectedPos);
  if (auto area = scrollArea.lock(); area && area->scroll) {
    area->scroll->offset = startScroll_;
    area->scroll->velocity = 0;
  }
  // Until the routine sets the flag 0.3 s later, update() puts the offset back each frame, so a
  // drag can't move the list away from the selected entry.
  scrollEnabled_ = false;
  startRoutine(enableScrollLater());
}

eng::Routine LanguagePicker::enableScrollLater() {
  co_await eng::wait(0.3f);
  scrollEnabled_ = true;
}

void LanguagePicker::update(float) {
  if (auto area = scrollArea.lock(); area && area->scroll && !scrollEnabled_) {
    area->scroll->offset = startScroll_;
    area->scroll->velocity = 0;
  }
  const float scrolled = listY();
  if (auto top = edgeShadows[0].lock()) top->setActive(scrolled > 5.f);
  // The list ends at an offset of 2270, so the lower shadow goes out within the last 5, just as
  // the upper one does at the top.
  if (auto bottom = edgeShadows[1].lock()) bottom->setActive(!(scrolled > 2265.f));
}

// Marks the choice only; nothing is stored until confirm(). The old highlight is cleared while
// `selected` still names it.
void LanguagePicker::select(int language) {
  SoundPlayer::playEffect(0);
  if (language < 0 || language >= kLanguages || language == selected) return;
  showSelected(selected, false);
  showSelected(language, true);
  selected = language;
}

void LanguagePicker::confirm() {
  SoundPlayer::playEffect(0);
  // An unchanged choice skips the store and the reload of level data and just closes the popup.
  if (selected != SharedState::state().language) {
    plat::Prefs::shared().SetInt(keys::kLanguage, selected);
    SharedState::setLanguage(selected);
    LevelData::initLanguage(selected);
  }
  closeAnimated(node(), 0);
}

// The back key accepts the marked language, just like the OK button; it does not cancel.
void LanguagePicker::onBackKey() { confirm(); }

void LanguagePicker::afterCloseAnimation() { SharedState::showDimmingMask(false); }

}  // namespace game
