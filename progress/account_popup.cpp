/*
 * Runs the account popup from opening to the account action that follows its closing. open()
 * stores the screen number, which start() reads to choose the visible block and texts. The buttons
 * just record a choice in backType and start the close animation; afterCloseAnimation() then signs
 * in or out. A sign-in leads on to another popup: this one again with screen 1 or 2, or the
 * restore popup.
 */
#include "progress/account_popup.h"

#include <optional>

#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "engine/log.h"
#include "platform/text.h"
#include "progress/account_service.h"
#include "progress/restore_popup.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"

namespace game {

using panel::localized;

namespace {

// Kept in the game state because the static open() sets it without having a popup instance.
struct AccountPopupState {
  int screen = 0;
};

// "Data Save", and what the sign-in button says: "Sign in" in English, the same words as the
// title in the other languages.
std::string dataSave() { return localized("Data Save", " "); }
std::string signInText() { return SharedState::currentLanguage() == 0 ? std::string("Sign in") : dataSave(); }

}  // namespace

int& AccountPopup::screen() { return gameState<AccountPopupState>().screen; }

void AccountPopup::open(int type) {
  // Must come before the template opens, since start() picks its texts from this value.
  screen() = type;
  Popup::openTemplate(kTemplate, 0, true);
}

void AccountPopup::openFromButton() {
  SoundPlayer::playEffect(0);
  open(AccountService::signedIn() ? -1 : 0);
}

void AccountPopup::start() {
  // The back key records no choice of its own, so this value makes it close without an account
  // action.
  backType = kNone;
  const int type = screen();
  panel::setShown(signOutBlock, type == -1);
  // One block serves screens 0, 1 and failure with the same button; only its caption and the texts
  // differ.
  panel::setShown(saveBlock, type != -1);
  if (type == -1) {
    panel::setText(title, plat::text::toUpper(localized("SaveOut")));
  } else if (type == 0) {
    panel::setText(title, plat::text::toUpper(dataSave()));
    panel::setText(content, localized("SaveContent"));
    panel::setText(saveCaption, signInText());
  } else if (type == 1) {
    panel::setText(title, plat::text::toUpper(signInText()));
    panel::setText(content, localized("SaveSuccess"));
    panel::setText(saveCaption, localized("OK"));
  } else {
    panel::setText(title, plat::text::toUpper(localized("Fail")));
    panel::setText(content, localized("FailContent"));
    panel::setText(saveCaption, localized("Connect"));
  }
  SharedState::showDimmingMask(true);
}

// On screen 1 the button reads OK and just closes; on screen 0 and after a failure it asks for a
// sign-in.
void AccountPopup::saveButton() { closeWith(screen() == 1 ? kNone : kSave); }
void AccountPopup::signOutButton() { closeWith(kSignOut); }
void AccountPopup::closeButton() { closeWith(kNone); }

void AccountPopup::closeWith(int back) {
  // A second tap during the animation must not replace the choice already made or start another
  // close.
  if (closing()) return;
  backType = back;
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void AccountPopup::onBackKey() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void AccountPopup::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  // Goes before the sign-in below: a popup opened there shows the mask again in start(), and
  // hiding it afterwards could take that away.
  SharedState::showDimmingMask(false);
  if (backType == kSignOut) {
    AccountService::signOut();
    return;
  }
  if (backType != kSave) return;
  // signIn() fills this exactly when it returns RestoreOffered, so that case can dereference it
  // without a test.
  std::optional<SavedProgress> offered;
  switch (AccountService::signIn(offered)) {
    case AccountService::SignIn::Saved:
      open(1);
      break;
    case AccountService::SignIn::RestoreOffered:
      RestorePopup::open(*offered);
      break;
    case AccountService::SignIn::Failed:
      open(2);
      break;
  }
}

eng::NodePtr buildAccountPopup() {
  using panel::child;
  using panel::label;
  eng::NodePtr root = panel::popupRoot(AccountPopup::kTemplate, {900, 860});
  // The button callbacks capture this raw pointer, so they must not outlive the behaviour on the
  // root node.
  auto* p = root->addBehaviour<AccountPopup>();
  eng::Node* r = root.get();
  // The texts that depend on the screen stay empty here; start() fills them through the stored
  // references.
  p->title = label(r, "title", "", {0, 330}, {680, 110}, 68, palette::kGold, true);
  panel::closeButton(r, [p] { p->closeButton(); });
  eng::NodePtr save = child(r, "saveobj", {0, -40}, {820, 640});
  p->content = label(save.get(), "SaveContent", "", {0, 110}, {740, 300}, 46, palette::kNavy);
  eng::NodePtr saveBtn = panel::button(save.get(), "Savebtn", "Sprites/btn_wide_green", "", {0, -210}, {480, 150},
                                       [p] { p->saveButton(); }, 56);
  if (eng::Node* caption = saveBtn->find("caption")) p->saveCaption = caption->ref();
  p->saveBlock = save;
  eng::NodePtr out = child(r, "sinOutobj", {0, -40}, {820, 640});
  panel::button(out.get(), "quitFb", "Sprites/btn_wide_orange", localized("SaveOut"), {0, -60}, {480, 150},
                [p] { p->signOutButton(); }, 56);
  p->signOutBlock = out;
  return root;
}

}  // namespace game
