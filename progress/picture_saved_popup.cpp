/*
 * Tells the player where a picture was saved and can open its folder. open() puts the path into
 * the game state, start() shows it, and both buttons end in closeAnimated(), after which the popup
 * and the dimming mask are hidden.
 */
#include "progress/picture_saved_popup.h"

#include <filesystem>

#include "assets/sound_player.h"
#include "core/desktop_opener.h"
#include "core/shared_state.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"

namespace game {

using panel::localized;

namespace {
// gameState() is looked up by type, so the path has a struct of its own rather than a bare string.
struct SavedPicture {
  std::string path;
};
}  // namespace

std::string& PictureSavedPopup::path() { return gameState<SavedPicture>().path; }

void PictureSavedPopup::open(const std::string& file) {
  // Set before the popup opens, because start() reads it.
  path() = file;
  Popup::openTemplate(kTemplate, 0, true);
}

void PictureSavedPopup::start() {
  panel::setText(where, path());
  SharedState::showDimmingMask(true);
}

void PictureSavedPopup::openFolder() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  // Only the folder part is passed on: "/home/pictures/a.png" opens "/home/pictures". The popup
  // closes whether or not the folder could be shown.
  DesktopOpener::openFolder(std::filesystem::path(path()).parent_path().string());
  closeAnimated(node(), 0);
}

void PictureSavedPopup::close() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void PictureSavedPopup::onBackKey() { close(); }

void PictureSavedPopup::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

eng::NodePtr buildPictureSavedPopup() {
  eng::NodePtr root = panel::popupRoot(PictureSavedPopup::kTemplate, {900, 760});
  auto* p = root->addBehaviour<PictureSavedPopup>();
  eng::Node* r = root.get();
  p->title = panel::label(r, "title", localized("PictureSaved"), {0, 220}, {760, 200}, 52, palette::kNavy);
  p->where = panel::label(r, "path", "", {0, 10}, {780, 170}, 36, palette::kNavy);
  panel::closeButton(r, [p] { p->close(); });
  p->openButton = panel::button(r, "openFolder", "Sprites/btn_wide_green", localized("OpenFolder"), {0, -240},
                                {520, 150}, [p] { p->openFolder(); }, 54);
  return root;
}

}  // namespace game
