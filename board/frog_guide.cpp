/*
 * Shows a one-time guide in two steps, so that it does not cover another popup. First it is only
 * marked due in the frog's state; the frog's view then opens it in a frame with no popup open. The
 * stored key is written when the panel starts, and from then on both steps refuse. The close
 * button, the OK button and the back key share one closing path.
 */
#include "board/frog_guide.h"

#include "assets/sound_player.h"
#include "board/frog_event.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "platform/prefs.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"
#include "ui/template_store.h"

namespace game {

bool FrogGuide::open() {
  if (plat::Prefs::shared().HasKey(keys::kFrogGuide) || !FrogEvent::state().playing) return false;
  FrogEvent::state().guideDue = true;
  return true;
}

void FrogGuide::openNow() {
  // Cleared before the key is checked, so that a refused opening is not tried again every frame.
  FrogEvent::state().guideDue = false;
  if (plat::Prefs::shared().HasKey(keys::kFrogGuide)) return;
  Popup::openTemplate(kTemplate, 0, false);
}

eng::NodePtr FrogGuide::build() {
  eng::NodePtr root = panel::popupRoot(kTemplate, {900, 860});
  root->position = {0, -157};
  auto* guide = root->addBehaviour<FrogGuide>();
  eng::Node* r = root.get();
  panel::label(r, "title", panel::localized(kTitleKey, "Catch the frog!"), {0, 320}, {680, 110}, 72, palette::kGold, true);
  panel::closeButton(r, [guide] { guide->closeButton(); });
  // The frog on a letter cell, as it sits on the board.
  eng::NodePtr cell = panel::picture(r, "frogparent", "Sprites/cell_empty", {0, 110}, {200, 200});
  eng::NodePtr frog = panel::picture(cell.get(), "frog", "Sprites/frog_sit", {0, 20}, {240, 240});
  frog->image->raycastTarget = false;
  panel::label(r, "Text", panel::localized(kTextKey, "Find the word the frog sits on, or reveal its letter with a hint, to catch it and win coins!"),
               {0, -130}, {780, 220}, 48, palette::kNavy);
  panel::button(r, "okbtn", "Sprites/btn_wide_green", panel::localized("OK", "OK"), {0, -320}, {420, 140},
                [guide] { guide->closeButton(); }, 56);
  return root;
}

void FrogGuide::registerTemplate() { TemplateStore::registerPopup(kTemplate, build); }

// Stored here and not when the guide falls due: if the level changes before it appears, it can
// fall due again.
void FrogGuide::start() { plat::Prefs::shared().SetInt(keys::kFrogGuide, 1); }

void FrogGuide::closeButton() {
  // A second tap or the back key during the closing animation does nothing.
  if (closing()) return;
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void FrogGuide::onBackKey() { closeButton(); }

void FrogGuide::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

}  // namespace game
