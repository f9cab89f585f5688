/*
 * Leads the player from a yes/no question to a rating request and on to the store page.
 * LikeQuestion::open() puts the kind into the shared RatePromptState, and RateRequest reads it
 * there to choose its text and to decide on the reward. The pending flag spans the time between
 * the two popups: it is set when the question opens and cleared when the request starts, or when
 * the question closes with no request on top. StorePage builds and opens the address and is used
 * by the other rating popup too.
 */
#include "shell/rate_prompt.h"

#include <algorithm>

#include "assets/sound_player.h"
#include "config/strategy_values.h"
#include "core/core_hooks.h"
#include "core/saturating.h"
#include "core/shared_state.h"
#include "core/stored_keys.h"
#include "economy/coin_wallet.h"
#include "engine/log.h"
#include "platform/prefs.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"

namespace game {

using palette::kGold;
using palette::kNavy;

// --- the store page ---

std::string StorePage::url(const std::string& appId) {
  // The character ranges are spelled out so the result does not depend on the locale, and nothing
  // such as '&', '/' or a space can get into the query. "com.example.game" passes; "my-game" gives
  // an empty address, as does an id over 150 characters.
  const bool storeId = !appId.empty() && appId.size() <= 150 && std::all_of(appId.begin(), appId.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
  });
  return storeId ? kWebPage + appId : std::string{};
}

bool StorePage::available() { return !url(StrategyValues::current().newAppId()).empty(); }

void StorePage::open() {
  SharedState::rate();
  openPage();
}

bool StorePage::openPage() {
  const std::string appId = StrategyValues::current().newAppId();
  const std::string page = url(appId);
  if (page.empty()) {
    // The id is cut to 60 characters so that an overlong value does not flood the log.
    eng::log::warn("rate", "the configured store id \"" + appId.substr(0, 60) + "\" is not a store id; no page is opened");
    return false;
  }
  auto& openUrl = coreHooks().openUrl;
  // The hook is tested first because calling an empty std::function throws. The result is also
  // false when the opener itself reports failure.
  return openUrl && openUrl(page);
}

// --- the question ---

bool LikeQuestion::open() {
  auto& s = state();
  const int type = StrategyValues::current().reviewPromptType();
  // Type 1 becomes kind 0 and type 2 becomes kind 1, the paying one. Type 0 becomes -1, and then
  // neither is the level stored nor a popup opened.
  s.kind = type - 1;
  if (s.kind < 0) return false;
  plat::Prefs::shared().SetInt(SharedState::rateLevelKey(), SharedState::state().level);
  Popup::openTemplate(kTemplate, 0, true);
  s.pending = true;
  return true;
}

eng::NodePtr LikeQuestion::build() {
  eng::NodePtr root = panel::popupRoot(kTemplate, {860, 700});
  auto* p = root->addBehaviour<LikeQuestion>();
  eng::Node* r = root.get();
  panel::closeButton(r, [p] { p->no(); });
  panel::picture(r, "heart", "Sprites/star", {0, 190}, {200, 200});
  panel::label(r, "content", panel::localized("DoYouLike"), {0, -10}, {720, 150}, 60, kNavy);
  panel::button(r, "NObtn", "Sprites/btn_wide_orange", panel::localized("No"), {-200, -220}, {340, 140}, [p] { p->no(); });
  panel::button(r, "Yesbtn", "Sprites/btn_wide_green", panel::localized("Yes"), {200, -220}, {340, 140}, [p] { p->yes(); });
  return root;
}

void LikeQuestion::yes() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  // The answer is only noted here; afterCloseAnimation() acts on it. The closing() test makes the
  // first answer final.
  openRate = true;
  closeAnimated(node(), 0);
}

void LikeQuestion::no() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  openRate = false;
  closeAnimated(node(), 0);
}

void LikeQuestion::afterCloseAnimation() {
  // Yes: the request opens on top under the same mask, and both close together with it.
  if (openRate) {
    RateRequest::open();
    // Returns early only if the request really is on top. Then the mask stays up for it, and its
    // start() clears the pending flag; otherwise both are dealt with below.
    if (Popup::topName() == std::optional<std::string>(RateRequest::kTemplate)) return;
  }
  state().pending = false;
  SharedState::showDimmingMask(false);
}

// --- the request ---

void RateRequest::open() { Popup::openTemplate(kTemplate, 0, true); }

eng::NodePtr RateRequest::build() {
  eng::NodePtr root = panel::popupRoot(kTemplate, {880, 900});
  auto* p = root->addBehaviour<RateRequest>();
  eng::Node* r = root.get();
  panel::closeButton(r, [p] { p->closeButton(); });
  eng::NodePtr banner = panel::picture(r, "titlebj", "Sprites/ribbon", {0, 390}, {780, 180});
  panel::label(banner.get(), "title", panel::localized("Rate Us"), {0, 8}, {560, 100}, 70, kGold, true);
  for (int k = 0; k < 5; ++k) panel::picture(r, "xing" + std::to_string(k), "Sprites/star", {130.f * (k - 2), 200}, {120, 120});
  p->content = panel::label(r, "contenttext", "", {0, -10}, {760, 220}, 48, kNavy);
  panel::button(r, "ratebtn", "Sprites/btn_wide_green", panel::localized("Rate Now"), {0, -220}, {520, 140}, [p] { p->rate(); });
  p->contactButton = panel::button(r, "Suggestion", "Sprites/btn_wide_blue", panel::localized("Contact Us"), {0, -370}, {520, 120},
                                   [p] { p->suggestion(); }, 46);
  return root;
}

void RateRequest::start() {
  auto& s = LikeQuestion::state();
  // The text is looked up in three steps: the configured one for this kind, then the localized
  // "Ratetext" plus the kind (kind 1 uses "Ratetext1"), then "Ratetext0".
  std::string text = StrategyValues::current().reviewText(s.kind);
  // A document without the text of this kind still asks in words the player can read.
  if (text.empty()) text = panel::localized("Ratetext" + std::to_string(s.kind), "");
  if (text.empty()) text = panel::localized("Ratetext0");
  panel::setText(content, text);
  const bool contact = !SharedState::state().supportEmail.empty();
  panel::setShown(contactButton, contact);
  if (!contact) {
    // Without the contact row the panel ends under the rate button.
    constexpr float kContactRow = 80.f;
    // The height drops by 80, from 900 to 820, and the children move down by half of that, 40. The
    // rate button goes from y -220 to -260, while the ribbon at 390 goes to 350 and keeps its
    // distance from the top edge.
    eng::Node* root = node();
    root->size.y -= kContactRow;
    for (const auto& c : root->children())
      if (c->name() != "guanbtn") c->position.y -= kContactRow / 2;
  }
  s.pending = false;
}

void RateRequest::rate() {
  if (rated_ || closing()) return;
  rated_ = true;
  StorePage::open();
  // The kind is still the one stored by the question; clearing the pending flag leaves it alone.
  // Other kinds open the page without a reward.
  if (LikeQuestion::state().kind == kRewardKind) {
    CoinWallet::changeCoins(kRewardCoins);
    auto& prefs = plat::Prefs::shared();
    prefs.SetInt(keys::kCoinsGiven, saturating::add(prefs.GetInt(keys::kCoinsGiven), kRewardCoins));
    gaevent("评价加金币");
  }
  closeButton();
}

void RateRequest::closeButton() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void RateRequest::suggestion() {
  if (eng::Node* n = node()) n->setActive(false);
  // The popup is hidden without closeAnimated(), so the mask is lowered here before the mail step.
  SharedState::showDimmingMask(false);
  SharedState::emailSupport();
}

void RateRequest::afterCloseAnimation() { SharedState::showDimmingMask(false); }

}  // namespace game
