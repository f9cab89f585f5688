#include "shell/language_picker.h"

#include <algorithm>

#include "assets/sound_player.h"
#include "core/level_data.h"
#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "ui/template_store.h"

namespace game {
namespace {

// Names of the languages as their speakers write them, by language index.
const std::array<const char*, LanguagePicker::kLanguages> kNativeNames = {
    "English", "Deutsch", "Français", "Italiano", "Español", "Nederlands",
    "Dansk", "Português", "Polski", "Svenska", "Magyar", "Čeština",
    "Norsk", "Suomi", "日本語", "Русский", "ไทย"};

constexpr float kViewHeight = 790.f;   // 17 entries of 180 = 3060 = 2270 + the view
constexpr float kListWidth = 860.f;

float entryY(int pos) { return -(LanguagePicker::kEntryHeight * 0.5f + LanguagePicker::kEntryHeight * pos); }

eng::NodePtr buildTemplate() {
  eng::NodePtr root = eng::Node::create(LanguagePicker::kTemplate);
  root->size = {960, 1360};
  root->setImage("Sprites/popup_panel").sliced = true;
  auto* popup = root->addBehaviour<LanguagePicker>();

  eng::Engine* e = eng::Engine::get();
  auto str = [e](const char* key, const char* fallback) {
    return e ? e->strings().GetStringByKey(key, fallback) : std::string(fallback);
  };

  eng::NodePtr title = root->addChild("title");
  title->position = {0, 590};
  title->size = {860, 100};
  title->setText(str("Language", "Language"), 64).bold = true;

  eng::NodePtr scr = root->addChild("scrRect");
  scr->position = {0, 60};
  scr->size = {kListWidth + 20, kViewHeight};
  scr->clipChildren = true;
  scr->scroll = eng::ScrollPart{};
  popup->scrRect = scr;

  eng::NodePtr grid = scr->addChild("Grid");
  grid->anchor = {0.5f, 1.f};
  grid->pivot = {0.5f, 1.f};
  grid->size = {kListWidth, LanguagePicker::kEntryHeight * LanguagePicker::kLanguages};
  popup->Grid = grid;

  popup->kuang.resize(LanguagePicker::kLanguages);
  popup->langIm.resize(LanguagePicker::kLanguages);
  for (int i = 0; i < LanguagePicker::kLanguages; ++i) {
    eng::NodePtr entry = grid->addChild("lang" + std::to_string(i));
    entry->anchor = {0.5f, 1.f};
    entry->position = {0, entryY(i)};
    entry->size = {kListWidth - 40, LanguagePicker::kEntryHeight - 20};
    entry->setImage(popup->btnspr[0]).sliced = true;
    entry->setButton([popup, i] { popup->slect(i); });
    popup->langIm[i] = entry;

    eng::NodePtr frame = entry->addChild("kuang");
    frame->size = {kListWidth - 24, LanguagePicker::kEntryHeight - 4};
    frame->setImage("Sprites/lang_frame").sliced = true;
    frame->image->raycastTarget = false;
    frame->setActive(false);
    popup->kuang[i] = frame;

    eng::NodePtr label = entry->addChild("label");
    label->size = entry->size;
    label->setText(kNativeNames[static_cast<std::size_t>(i)], 56);
  }

  const char* shadowNames[2] = {"shadowTop", "shadowBottom"};
  const float shadowY[2] = {60 + kViewHeight / 2 - 20, 60 - kViewHeight / 2 + 20};
  for (int s = 0; s < 2; ++s) {
    eng::NodePtr sh = root->addChild(shadowNames[s]);
    sh->position = {0, shadowY[s]};
    sh->size = {kListWidth + 20, 40};
    sh->setImage(s == 0 ? "Sprites/list_shadow_top" : "Sprites/list_shadow_bottom").raycastTarget = false;
    popup->shadow[static_cast<std::size_t>(s)] = sh;
  }

  eng::NodePtr ok = root->addChild("guan");
  ok->position = {0, -530};
  ok->size = {420, 150};
  ok->setImage("Sprites/button_green").sliced = true;
  ok->setButton([popup] { popup->guan(); });
  eng::NodePtr okText = ok->addChild("label");
  okText->size = ok->size;
  okText->setText(str("OK", "OK"), 60).bold = true;
  return root;
}

}  // namespace

void LanguagePicker::openbtn() { Popup::CreatPrefabsForName(kTemplate, 0, true); }

void LanguagePicker::registerTemplate() { TemplateStore::registerPopup(kTemplate, buildTemplate); }

std::vector<LanguagePicker::TransIndex> LanguagePicker::sortByFinished(std::vector<TransIndex> entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TransIndex& a, const TransIndex& b) { return a.finishNum > b.finishNum; });
  return entries;
}

float LanguagePicker::scrollFor(int pos) {
  return std::clamp(kEntryHeight * static_cast<float>(pos) - 320.f, 0.f, kMaxScroll);
}

float LanguagePicker::listY() const {
  if (auto scr = scrRect.lock(); scr && scr->scroll) return scr->scroll->offset;
  return 0;
}

void LanguagePicker::setSelected(int language, bool on) {
  if (language < 0) return;
  auto idx = static_cast<std::size_t>(language);
  if (idx < kuang.size())
    if (auto k = kuang[idx].lock()) k->setActive(on);
  if (idx < langIm.size())
    if (auto im = langIm[idx].lock()) im->setImage(btnspr[on ? 1 : 0]);
}

void LanguagePicker::start() {
  type = SharedState::languenow;
  setSelected(type, true);

  std::vector<TransIndex> entries;
  auto grid = Grid.lock();
  if (grid) {
    const int n = std::min(grid->childCount(), kLanguages);
    for (int i = 0; i < n; ++i) {
      eng::Node* child = grid->child(i);
      int finished = plat::Prefs::shared().GetInt(SharedState::FinishnumArr[static_cast<std::size_t>(i)]);
      entries.push_back({i, finished, child->ref()});
    }
  } else {
    eng::log::warn("language list: its template has no list");
  }

  entries = sortByFinished(std::move(entries));
  int pos = 0;
  for (int k = 0; k < static_cast<int>(entries.size()); ++k) {
    if (auto t = entries[static_cast<std::size_t>(k)].t.lock()) {
      t->setSiblingIndex(k);
      t->position.y = entryY(k);
    }
    if (entries[static_cast<std::size_t>(k)].languageIndex == type) pos = k;
  }

  startScroll_ = scrollFor(pos);
  if (auto scr = scrRect.lock(); scr && scr->scroll) {
    scr->scroll->offset = startScroll_;
    scr->scroll->velocity = 0;
  }
  scrollEnabled_ = false;
  startRoutine(enableScrollLater());
}

eng::Routine LanguagePicker::enableScrollLater() {
  co_await eng::wait(0.3f);
  scrollEnabled_ = true;
}

void LanguagePicker::update(float) {
  if (auto scr = scrRect.lock(); scr && scr->scroll && !scrollEnabled_) {
    scr->scroll->offset = startScroll_;
    scr->scroll->velocity = 0;
  }
  const float y = listY();
  if (auto top = shadow[0].lock()) top->setActive(y > 5.f);
  if (auto bottom = shadow[1].lock()) bottom->setActive(!(y > 2265.f));
}

void LanguagePicker::slect(int t) {
  SoundPlayer::playEffect(0);
  if (t < 0 || t >= kLanguages || t == type) return;
  setSelected(type, false);
  setSelected(t, true);
  type = t;
}

void LanguagePicker::guan() {
  SoundPlayer::playEffect(0);
  if (type != SharedState::languenow) {
    plat::Prefs::shared().SetInt("language", type);
    SharedState::setLanguageNow(type);
    LevelData::initLanguage(type);
  }
  backAction(node(), 0);
}

void LanguagePicker::tyback() { guan(); }

void LanguagePicker::callback() { SharedState::zhepanlset(false); }

}  // namespace game
