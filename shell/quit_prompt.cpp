/*
 * Asks whether to leave the game and acts on the answer. Yes goes straight to quitting, while No
 * runs the close animation, at whose end the panel is hidden and the mask lowered.
 */
#include "shell/quit_prompt.h"

#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"

namespace game {

using palette::kNavy;

void QuitPrompt::open() { Popup::openTemplate(kTemplate, 0, true); }

eng::NodePtr QuitPrompt::build() {
  eng::NodePtr root = panel::popupRoot(kTemplate, {860, 620});
  auto* p = root->addBehaviour<QuitPrompt>();
  eng::Node* r = root.get();
  panel::picture(r, "logo", "Sprites/logo", {0, 170}, {200, 200});
  panel::label(r, "content", panel::localized("QuitContent"), {0, -20}, {740, 150}, 56, kNavy);
  panel::button(r, "NObtn", "Sprites/btn_wide_green", panel::localized("No"), {-200, -200}, {340, 140}, [p] { p->no(); });
  panel::button(r, "Yesbtn", "Sprites/btn_wide_orange", panel::localized("Yes"), {200, -200}, {340, 140}, [p] { p->yes(); });
  return root;
}

void QuitPrompt::yes() {
  SoundPlayer::playEffect(0);
  // The flush comes before quit(), so committing the stored values does not depend on what happens
  // during shutdown.
  plat::Prefs::shared().flush();
  eng::log::info("app", "the player quit the game");
  if (eng::Engine* e = eng::Engine::get()) e->quit();
}

void QuitPrompt::no() {
  // Without this check a second press during the animation would replay the sound and start the
  // close again.
  if (closing()) return;
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void QuitPrompt::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

}  // namespace game
