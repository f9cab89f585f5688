/*
 * Hands the sync folder to the account service and registers the popups that linkAccount,
 * openAccount and the exit save work with, each step depending on whether an account is available
 * or signed in.
 */
#include "app/account_link.h"

#include "progress/account_popup.h"
#include "progress/account_service.h"
#include "progress/restore_popup.h"
#include "shell/settings_hooks.h"
#include "ui/template_store.h"

namespace game {

void linkAccount(const std::string& syncFolder) {
  // Set before available() is asked below, because the account button is offered only with a sync
  // folder.
  AccountService::settings().syncFolder = syncFolder;
  TemplateStore::registerPopup(AccountPopup::kTemplate, buildAccountPopup);
  TemplateStore::registerPopup(RestorePopup::kTemplate, buildRestorePopup);
  // The settings' account button shows only where there is an account to reach.
  settingsHooks().openAccount = nullptr;
  if (AccountService::available()) settingsHooks().openAccount = openAccount;
}

void openAccount() {
  if (AccountService::available()) AccountPopup::openFromButton();
}

void saveAccountAtExit() {
  if (AccountService::signedIn()) AccountService::save();
}

}  // namespace game
