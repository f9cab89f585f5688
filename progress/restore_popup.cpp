/*
 * Offers the player a saved progress and, on acceptance, hands it to the account service. The
 * popup is opened by template name, so open() leaves the checked progress in the game state and
 * start() and download() read it back through offered(). download() and close() both end in
 * closeAnimated(). The dimming mask that start() puts up is taken down in afterCloseAnimation().
 */
#include "progress/restore_popup.h"

#include <array>

#include "assets/sound_player.h"
#include "core/shared_state.h"
#include "economy/coin_wallet.h"
#include "economy/ad_director.h"
#include "engine/log.h"
#include "platform/text.h"
#include "progress/account_popup.h"
#include "progress/account_service.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"

namespace game {

using panel::localized;

namespace {

// The names and level texts of the seven languages a saved progress holds, in their own words.
constexpr std::array<const char*, SavedProgress::kLanguages> kLanguageLabels{
    "English", "Deutsch", "Français", "Italiano", "Español", "Nederlands", "Dansk"};
// Indexed like kLanguageLabels and like SavedProgress::levels, so the three must keep the same
// language order.
constexpr std::array<const char*, SavedProgress::kLanguages> kLevelFormats{
    "Level {0}", "Ebene {0}", "Niveau {0}", "Livello {0}", "Nivel {0}", "Niveau {0}", "Niveau {0}"};
// The coin label in the player's language.
constexpr std::array<const char*, SharedState::kLanguageCount> kCoinLabels{
    "Coins", "Münzen", "Monnaie", "Monete", "Monedas", "Munten", "Mønter", "Moedas", "Monety",
    "Mynt", "Érmék", "Mince", "Mynter", "Kolikot", "コイン", "Монеты", "เหรียญ"};

// A type of its own, because gameState() is looked up by type.
struct Offered {
  SavedProgress progress;
};

}  // namespace

SavedProgress& RestorePopup::offered() { return gameState<Offered>().progress; }

// With language 0, coins 340 and levels 12,1,3,1,1,1,1 the lines are Coins 340, English "Level 12"
// and Français "Niveau 3". Only the coin label follows `language`; a level line is written in the
// language it counts.
std::vector<std::pair<std::string, std::string>> RestorePopup::rows(const SavedProgress& progress, int language) {
  std::vector<std::pair<std::string, std::string>> out;
  // An invalid language falls back to index 0, which keeps the table access in range.
  const int l = SharedState::validLanguage(language) ? language : 0;
  out.emplace_back(kCoinLabels[static_cast<std::size_t>(l)], std::to_string(progress.coins));
  for (int i = 0; i < SavedProgress::kLanguages; ++i) {
    const int level = progress.levels[static_cast<std::size_t>(i)];
    // Level 1 means no level is finished yet, so there is nothing to show for that language.
    if (level <= 1) continue;
    out.emplace_back(kLanguageLabels[static_cast<std::size_t>(i)],
                     plat::text::format(kLevelFormats[static_cast<std::size_t>(i)], level));
  }
  return out;
}

void RestorePopup::open(const SavedProgress& progress) {
  // Checked before offered() is overwritten, so a refused progress does not replace the one kept
  // earlier.
  if (auto why = progress.problem()) {
    eng::log::warn("account", "the saved progress offered cannot be restored: " + *why);
    AccountPopup::open(2);
    return;
  }
  offered() = progress;
  Popup::openTemplate(kTemplate, 0, true);
}

void RestorePopup::start() {
  panel::setText(title, localized("Data Save", " "));
  auto box = list.lock();
  if (box) {
    const auto lines = rows(offered(), SharedState::currentLanguage());
    const float rowHeight = 76;
    // Centres the lines on the list: three lines start at 76 * 2 / 2 = 76 and lie at 76, 0 and
    // -76. The coin line is always there, so size() - 1 cannot wrap below zero.
    float y = rowHeight * static_cast<float>(lines.size() - 1) / 2.f;
    for (std::size_t i = 0; i < lines.size(); ++i, y -= rowHeight) {
      eng::NodePtr left = panel::label(box.get(), "label" + std::to_string(i), lines[i].first, {-170, y}, {340, 68}, 44,
                                       palette::kNavy);
      left->text->align = eng::TextAlign::Left;
      eng::NodePtr right = panel::label(box.get(), "value" + std::to_string(i), lines[i].second, {170, y}, {340, 68}, 44,
                                        palette::kNavy);
      right->text->align = eng::TextAlign::Right;
    }
  }
  SharedState::showDimmingMask(true);
}

void RestorePopup::download() {
  // A second tap during the closing animation must not restore again.
  if (closing()) return;
  SoundPlayer::playEffect(0);
  std::string error;
  restored_ = AccountService::acceptRestore(offered(), &error);
  // These steps belong to a successful restore only; after a failure the session is left as it
  // was.
  if (restored_) {
    SharedState::afterLogin();
    CoinWallet::changeCoins(0);
    if (offered().marker > 0)
      if (AdDirector* ads = AdDirector::current()) ads->setBannerVisible(false);
  }
  closeAnimated(node(), 0);
}

void RestorePopup::close() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  eng::log::info("account", "the saved progress was not restored; nothing changed");
  closeAnimated(node(), 0);
}

void RestorePopup::onBackKey() { close(); }

// Runs for both ways of closing, so the mask is lifted whether or not the progress was restored.
void RestorePopup::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

// The button callbacks hold the bare behaviour pointer; this works because the buttons are
// children of the node that carries the behaviour.
eng::NodePtr buildRestorePopup() {
  eng::NodePtr root = panel::popupRoot(RestorePopup::kTemplate, {900, 1000});
  auto* p = root->addBehaviour<RestorePopup>();
  eng::Node* r = root.get();
  p->title = panel::label(r, "title", "", {0, 400}, {680, 110}, 68, palette::kGold, true);
  panel::closeButton(r, [p] { p->close(); });
  p->list = panel::child(r, "list", {0, 60}, {760, 560});
  panel::button(r, "download", "Sprites/btn_wide_green", localized("Restore"), {0, -350}, {480, 150},
                [p] { p->download(); }, 56);
  return root;
}

}  // namespace game
