/*
 * Builds the settings panel, hides the buttons that have nothing behind them, packs the rest
 * without gaps and carries out the presses. build() makes the nodes and hands their references to
 * the behaviour; start() then reads the stored switches and the hooks to fill it in. Choices that
 * lead to another popup go through closeThen(), which records the choice in `then`;
 * afterCloseAnimation() reads it and opens the target. The store, policy and mail buttons act
 * directly, without that path.
 */
#include "shell/settings_popup.h"

#include <string>
#include <utility>

#include "assets/music_player.h"
#include "assets/sound_player.h"
#include "core/core_hooks.h"
#include "config/strategy_values.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/engine.h"
#include "platform/prefs.h"
#include "shell/language_picker.h"
#include "shell/rate_prompt.h"
#include "shell/settings_hooks.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"

namespace game {

using palette::kGold;
using palette::kNavy;


// Heights are measured from the panel's centre. With five shown rows the panel is 300 + 4 * 150 +
// 130 = 1030 high, so its top is at 515, the first row at 215 and the last at -385, which is 130
// above the bottom edge.
void stackRows(eng::Node* root, const std::vector<std::vector<eng::Node*>>& rows) {
  constexpr float kRowGap = 150.f, kFirstRow = 300.f, kBottom = 130.f, kRibbon = 60.f;
  std::vector<const std::vector<eng::Node*>*> shown;
  for (const auto& row : rows)
    if (!row.empty() && row.front() && row.front()->activeSelf()) shown.push_back(&row);
  // With no row shown, size() - 1 below would wrap around as an unsigned number and give a huge
  // height, so the panel stays as it was.
  if (!root || shown.empty()) return;
  const float height = kFirstRow + kRowGap * static_cast<float>(shown.size() - 1) + kBottom;
  root->size.y = height;
  const float top = height / 2;
  if (eng::Node* ribbon = root->find("titlebj")) ribbon->position.y = top - kRibbon;
  for (std::size_t i = 0; i < shown.size(); ++i)
    for (eng::Node* n : *shown[i])
      if (n) n->position.y = top - kFirstRow - kRowGap * static_cast<float>(i);
}

bool SettingsPopup::open() {
  if (eng::Engine* e = eng::Engine::get(); e && e->input().touchCount() > 1) return false;
  SoundPlayer::playEffect(0);
  Popup::openTemplate(kTemplate, 0, true);
  return true;
}

eng::NodePtr SettingsPopup::build() {
  // The height of 1400 is provisional: start() replaces it through stackRows(), which also sets
  // the y of the rows and the ribbon.
  eng::NodePtr root = panel::popupRoot(kTemplate, {880, 1400});
  auto* p = root->addBehaviour<SettingsPopup>();
  eng::Node* r = root.get();
  panel::closeButton(r, [p] { p->closeButton(); });
  eng::NodePtr banner = panel::picture(r, "titlebj", "Sprites/ribbon", {0, 640}, {780, 180});
  panel::label(banner.get(), "title", panel::localized("Settings"), {0, 8}, {560, 100}, 70, kGold, true);
  p->soundSwitch = panel::switchRow(r, "Sound", panel::localized("Sound"), "soundIm", 0, 380, [p] { p->sound(); });
  p->musicSwitch = panel::switchRow(r, "Music", panel::localized("Music"), "MusicIm", 0, 380, [p] { p->music(); });
  // The language button shows the language in use (its name in that language's own table).
  eng::NodePtr lang = panel::button(r, "languebtn", "Sprites/btn_wide_blue", "", {0, 0}, {600, 130}, [p] { p->language(); }, 52);
  panel::picture(lang.get(), "langueIm", "Sprites/btn_language", {-230, 0}, {100, 100});
  // The caption moves right to clear the icon: the icon spans x -280 to -180 in the button, the
  // caption -170 to 270. Its text stays empty until showLanguage() runs.
  if (eng::Node* caption = lang->find("caption")) {
    caption->position = {50, 4};
    caption->size = {440, 90};
    p->languageName = caption->ref();
  }
  p->helpButton = panel::button(r, "helpbtn", "Sprites/btn_wide_green", panel::localized("Help"), {0, 0}, {600, 130},
                                [p] { p->help(); }, 52);
  p->accountButton = panel::button(r, "fbbtn", "Sprites/btn_wide_blue", panel::localized("Data Save"), {0, 0}, {600, 130},
                                   [p] { p->account(); }, 52);
  p->rateButton = panel::button(r, "ratebtn", "Sprites/btn_wide_orange", panel::localized("Rate Us"), {0, 0}, {600, 130},
                                [p] { p->rate(); }, 52);
  p->policyButton = panel::button(r, "Policy", "Sprites/btn_wide_blue", panel::localized("Privacy Policy"), {0, 0}, {600, 130},
                                  [p] { p->policy(); }, 52);
  p->contactButton = panel::button(r, "Connect", "Sprites/btn_wide_green", panel::localized("Contact Us"), {0, 0}, {600, 130},
                                   [p] { p->contact(); }, 52);
  return root;
}

void SettingsPopup::start() {
  audio_switch::show(soundSwitch, keys::kSound);
  audio_switch::show(musicSwitch, keys::kMusic);
  showLanguage();
  languageSub_ = eng::Subscription<>(SharedState::state().onStateChanged, [this] { showLanguage(); });
  const auto& shared = SharedState::state();
  // Help and account exclude each other through accountShown(). Visibility is worked out once
  // here; a later state change refreshes the language name but not these rows.
  const std::pair<eng::NodeRef*, bool> buttons[] = {
      {&helpButton, static_cast<bool>(settingsHooks().openHelp) && !accountShown()},
      {&accountButton, accountShown()},
      {&rateButton, StorePage::available()},
      {&policyButton, !shared.privacyPolicyUrl.empty()},
      {&contactButton, !shared.supportEmail.empty()},
  };
  // This has to come before stackRows(), which tells shown rows from hidden ones by activeSelf().
  for (auto [ref, shown] : buttons) panel::setShown(*ref, shown);
  eng::Node* r = node();
  std::vector<std::vector<eng::Node*>> rows = {{r->find("SoundText"), r->find("soundIm")},
                                               {r->find("MusicText"), r->find("MusicIm")},
                                               {r->find("languebtn")}};
  for (const char* name : {"helpbtn", "fbbtn", "ratebtn", "Policy", "Connect"}) rows.push_back({r->find(name)});
  stackRows(r, rows);
}

// The subscription's callback captures this popup, so it must not outlive it.
void SettingsPopup::onDestroy() { languageSub_ = {}; }

void SettingsPopup::showLanguage() {
  panel::setText(languageName, panel::localized("LanguageName." + SharedState::languageName(), SharedState::languageName()));
}

void SettingsPopup::closeThen(Then next) {
  // The first choice wins: if Language is tapped while the popup shrinks after Help, `then` keeps
  // Help and no second animation starts.
  if (closing()) return;
  SoundPlayer::playEffect(0);
  then = next;
  closeAnimated(node(), 0);
}

void SettingsPopup::closeButton() { closeThen(Then::Nothing); }

void SettingsPopup::help() {
  if (settingsHooks().openHelp) closeThen(Then::Help);
}

void SettingsPopup::language() { closeThen(Then::Language); }

bool SettingsPopup::accountShown() {
  return static_cast<bool>(settingsHooks().openAccount) && StrategyValues::current().facebookActive();
}

void SettingsPopup::account() {
  if (accountShown()) closeThen(Then::Account);
}

void SettingsPopup::rate() { StorePage::open(); }

void SettingsPopup::policy() {
  SoundPlayer::playEffect(0);
  SharedState::openPrivacyPolicy();
  const std::string& url = SharedState::state().privacyPolicyUrl;
  if (!url.empty() && coreHooks().openUrl) coreHooks().openUrl(url);
}

// Hides the popup at once, without closeAnimated(), so the dimming mask is lifted here instead of
// in afterCloseAnimation().
void SettingsPopup::contact() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
  SharedState::emailSupport();
}

void SettingsPopup::afterCloseAnimation() {
  SharedState::showDimmingMask(false);
  // `then` is cleared before anything opens, so a choice is carried out once even if the opened
  // popup leads back here.
  const Then next = then;
  then = Then::Nothing;
  if (next == Then::Help && settingsHooks().openHelp) settingsHooks().openHelp();
  if (next == Then::Language) LanguagePicker::open();
  if (next == Then::Account && settingsHooks().openAccount) settingsHooks().openAccount();
}

}  // namespace game
