/*
 * Registers the saved-picture popup and gives the settings hook its action, which turns the result
 * of the ask into yes or no.
 */
#include "app/ask_friends_link.h"

#include "progress/ask_friends.h"
#include "progress/picture_saved_popup.h"
#include "shell/settings_hooks.h"
#include "ui/template_store.h"

namespace game {

void linkAskFriends() {
  TemplateStore::registerPopup(PictureSavedPopup::kTemplate, buildPictureSavedPopup);
  settingsHooks().askFriends = askFriends;
}

bool askFriends(int theme) { return !AskFriends::ask(theme).empty(); }

}  // namespace game
