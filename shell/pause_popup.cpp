/*
 * Builds the pause panel in code, fits it to what the game can offer and carries out its buttons.
 * build() makes the rows and ties them to the behaviour; start() then hides the buttons whose
 * target is absent and stacks the rows. Home, Levels and Share act at once, while the close button
 * and Help go through closeAnimated() and finish in afterCloseAnimation().
 */
#include "shell/pause_popup.h"

#include <utility>

#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "engine/engine.h"
#include "platform/prefs.h"
#include "shell/settings_hooks.h"
#include "shell/settings_popup.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"
#include "ui/template_store.h"

namespace game {

using palette::kGold;
using palette::kNavy;

void PausePopup::open() { Popup::openTemplate(kTemplate, 0, true); }

eng::NodePtr PausePopup::build() {
  eng::NodePtr root = panel::popupRoot(kTemplate, {860, 1240});
  // The button handlers keep this raw pointer; they hang in the tree whose root carries the
  // behaviour. The four wide buttons are all created at {0, 0}, and start() spreads them out.
  auto* p = root->addBehaviour<PausePopup>();
  eng::Node* r = root.get();
  panel::closeButton(r, [p] { p->closeButton(); });
  eng::NodePtr banner = panel::picture(r, "titlebj", "Sprites/ribbon", {0, 560}, {780, 180});
  panel::label(banner.get(), "title", panel::localized("Pause"), {0, 8}, {560, 100}, 70, kGold, true);
  p->soundSwitch = panel::switchRow(r, "Sound", panel::localized("Sound"), "soundIm", 0, 380, [p] { p->sound(); });
  p->musicSwitch = panel::switchRow(r, "Music", panel::localized("Music"), "musicIm", 0, 380, [p] { p->music(); });
  panel::button(r, "Homebtn", "Sprites/btn_wide_orange", panel::localized("Home"), {0, 0}, {560, 130}, [p] { p->home(); }, 52);
  p->levelsButton = panel::button(r, "quitbtn", "Sprites/btn_wide_blue", panel::localized("Levels"), {0, 0}, {560, 130},
                                  [p] { p->levels(); }, 52);
  p->helpButton = panel::button(r, "helpbtn", "Sprites/btn_wide_green", panel::localized("Help"), {0, 0}, {560, 130},
                                [p] { p->help(); }, 52);
  p->shareButton = panel::button(r, "Sharebtn", "Sprites/btn_wide_blue", panel::localized("AskFriends"), {0, 0}, {560, 130},
                                 [p] { p->share(); }, 52);
  return root;
}

void PausePopup::start() {
  audio_switch::show(soundSwitch, keys::kSound);
  audio_switch::show(musicSwitch, keys::kMusic);
  eng::Engine* engine = eng::Engine::get();
  // With no engine running the level list counts as absent, so its button is hidden.
  const bool levelList = engine && engine->scenes().hasScene(kLevelListScene);
  panel::setShown(levelsButton, levelList);
  panel::setShown(helpButton, static_cast<bool>(settingsHooks().openHelp));
  panel::setShown(shareButton, static_cast<bool>(settingsHooks().askFriends));
  eng::Node* r = node();
  // Visibility is settled before the rows are stacked. Rows are found by node name, so renaming a
  // button in build() must be repeated here.
  stackRows(r, {{r->find("SoundText"), r->find("soundIm")},
                {r->find("MusicText"), r->find("musicIm")},
                {r->find("Homebtn")},
                {r->find("quitbtn")},
                {r->find("helpbtn")},
                {r->find("Sharebtn")}});
}

void PausePopup::share() {
  if (closing() || !settingsHooks().askFriends) return;
  plat::Prefs::shared().SetInt(keys::kAskFriendsUsed, 1);
  // Sharing hides the popup directly, without the close animation, so the mask has to be lowered
  // here.
  SharedState::showDimmingMask(false);
  if (eng::Node* n = node()) n->setActive(false);
  settingsHooks().askFriends(shareType);
}

void PausePopup::sound() { audio_switch::toggleSound(soundSwitch); }
void PausePopup::music() { audio_switch::toggleMusic(musicSwitch); }

void PausePopup::home() {
  SoundPlayer::playEffect(0);
  TemplateStore::loadScene(kHomeScene);
}

void PausePopup::levels() {
  SoundPlayer::playEffect(0);
  TemplateStore::loadScene(kLevelListScene);
}

void PausePopup::help() {
  if (!settingsHooks().openHelp || closing()) return;
  // Set only while no close is under way: pressing Help after the close button does not bring up
  // the pages.
  helpAfterClose_ = true;
  closeButton();
}

void PausePopup::closeButton() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void PausePopup::afterCloseAnimation() {
  SharedState::showDimmingMask(false);
  // Help opens after the mask is lowered, so a mask raised by the hook is not taken down again.
  // The slot is tested again because calling an empty std::function throws.
  if (helpAfterClose_ && settingsHooks().openHelp) settingsHooks().openHelp();
}

}  // namespace game
