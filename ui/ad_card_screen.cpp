/*
 * Builds the ad card and the banner strip as node trees under the engine's persistent root. No
 * pointer to either is kept between calls: each method finds its node again by name, so the tree
 * itself is the record of what is on screen. A card carries its own token and a copy of the
 * closer, and the back key, the close button, a removal and a replacement all end it through the
 * same close call. The banner is instead hidden and reused, and showing or hiding it also updates
 * the height held in BannerSpace.
 */
#include "ui/ad_card_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/banner_space.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"

namespace game {

namespace {

using palette::kCream;
using palette::kGold;
using palette::kNavy;

using panel::localized;

// The image has to be set before raycastTarget is touched, because the flag lives on the image.
// With it off, these decorations are not touch targets themselves.
eng::NodePtr box(eng::Node* parent, const char* name, eng::Vec2 pos, eng::Vec2 size, eng::Color color) {
  eng::NodePtr n = parent->addChild(name);
  n->position = pos;
  n->size = size;
  n->setImage("Sprites/popup_bg").sliced = true;
  n->image->raycastTarget = false;
  n->color = color;
  return n;
}

eng::NodePtr text(eng::Node* parent, const char* name, const std::string& s, eng::Vec2 pos, eng::Vec2 size,
                  float fontSize, eng::Color color) {
  return panel::label(parent, name, s, pos, size, fontSize, color);
}

}  // namespace

// Gives null without an engine or a persistent root, and also when the node found by name is
// already marked destroyed, so a card on its way out does not count as open.
AdCard* AdCardScreen::openCard() {
  auto* e = eng::Engine::get();
  if (!e || !e->persistentRoot()) return nullptr;
  eng::Node* n = e->persistentRoot()->find(AdCard::kNodeName);
  if (!n || n->destroyed()) return nullptr;
  return n->getBehaviour<AdCard>();
}

bool AdCardScreen::backKey() {
  AdCard* card = openCard();
  if (!card) return false;
  card->close();
  return true;
}

void AdCardScreen::showCard(int token, plat::AdKind kind, float seconds) {
  auto* e = eng::Engine::get();
  if (!e) return;
  // The old card goes first because lookup is by name and two cards would be ambiguous. Closing
  // also resumes the game, so it must come before the pause at the end of this method.
  if (AdCard* old = openCard()) old->close();
  eng::NodePtr root = e->persistentRoot()->addChild(AdCard::kNodeName);
  root->size = eng::Engine::shownCanvas();
  root->setImage("Sprites/mask");
  root->color = eng::Color{0.08f, 0.1f, 0.2f, 1.f};
  root->pointer.emplace();  // the card takes every touch
  auto* card = root->addBehaviour<AdCard>();
  card->token = token;
  card->kind = kind;
  card->seconds = seconds;
  card->left = seconds;
  // This is a copy, so removeCard can clear the card's closer while closed_ stays set for the next
  // card.
  card->closed = closed_;
  const bool video = kind == plat::AdKind::Rewarded;
  eng::Node* r = root.get();
  // The "Ad" mark in the corner, as every network shows one.
  eng::NodePtr mark = box(r, "admark", {-430, 870}, {140, 70}, kGold);
  text(mark.get(), "text", localized("AdMark", "AD"), {0, 0}, {120, 56}, 40, kNavy);
  // The advertised "product": a framed picture and its words.
  eng::NodePtr frame = box(r, "frame", {0, 220}, {860, 860}, eng::Color{0.22f, 0.3f, 0.52f, 1});
  eng::NodePtr art = frame->addChild("art");
  art->size = {420, 420};
  art->position = {0, 120};
  art->setImage(video ? "Sprites/gift_closed" : "Sprites/logo").preserveAspect = true;
  art->image->raycastTarget = false;
  text(frame.get(), "title", video ? localized("AdVideoTitle", "Rewarded video") : localized("AdCardTitle", "Advertisement"),
       {0, -200}, {780, 110}, 72, kGold)->text->outline = kNavy;
  text(frame.get(), "subtitle", localized("AdStandIn", "Stand-in ad of the desktop game"), {0, -320}, {780, 80}, 44, kCream);
  // The countdown and its bar.
  eng::NodePtr bar = box(r, "bar", {0, -420}, {800, 40}, eng::Color{0.15f, 0.18f, 0.3f, 1});
  eng::NodePtr fill = bar->addChild("fill");
  // Anchor and pivot both sit on the left edge, so scaling x from 0 to 1 fills the bar rightwards:
  // at 0.25 it covers the first 200 of 800 units.
  fill->anchor = {0, 0.5f};
  fill->pivot = {0, 0.5f};
  fill->size = {800, 40};
  fill->setImage("Sprites/progress_fill").sliced = true;
  fill->image->raycastTarget = false;
  fill->scale = {0, 1};
  card->progressFill = fill->ref();
  // Rounded up, so a started second counts in full: 2.5 seconds shows as 3.
  eng::NodePtr count = text(r, "countdown", std::to_string(static_cast<int>(std::ceil(seconds))), {0, -560}, {300, 160}, 120, kCream);
  count->text->outline = kNavy;
  card->countdownText = count->ref();
  eng::NodePtr reward = text(r, "rewardEarned", localized("AdRewardEarned", "Reward earned!"), {0, -560}, {860, 120}, 80, kGold);
  reward->text->outline = kNavy;
  // Starts hidden because it is centred on the same spot as the countdown number.
  reward->setActive(false);
  card->rewardText = reward->ref();
  // The close button, once the countdown ran out.
  eng::NodePtr close = r->addChild("closebtn");
  close->position = {0, -760};
  close->size = {440, 150};
  close->setImage("Sprites/btn_wide_green").sliced = true;
  // The lambda holds a plain pointer, so the card must live as long as its button.
  close->setButton([card] { card->close(); });
  text(close.get(), "caption", localized("AdClose", "Close"), {0, 4}, {400, 110}, 60, kCream)->text->outline = kNavy;
  close->setActive(false);
  card->closeButton = close->ref();
  eng::log::info("ads", std::string("stand-in ") + (video ? "video" : "interstitial") + " card on screen");
  // A real ad opens its own screen: the game goes to the background until it closes.
  e->setPaused(true);
}

void AdCardScreen::removeCard(int token) {
  AdCard* card = openCard();
  // A removal that arrives late must not hit a newer card: token 3 leaves card 4 open.
  if (!card || card->token != token) return;
  card->closed = nullptr;  // the library already knows it broke off
  card->close();
}

void AdCardScreen::showBanner(bool top) {
  auto* e = eng::Engine::get();
  if (!e) return;
  eng::Node* existing = e->persistentRoot()->find(kBannerName);
  eng::NodePtr strip;
  // An existing strip keeps its children and is only switched on again; the placement below is
  // redone on each call, so it can change edge or width.
  if (existing && !existing->destroyed()) {
    existing->setActive(true);
  } else {
    strip = e->persistentRoot()->addChild(kBannerName);
    existing = strip.get();
    existing->setImage("Sprites/popup_bg").sliced = true;
    existing->color = eng::Color{0.96f, 0.97f, 1.f, 1.f};
    existing->pointer.emplace();
    eng::NodePtr mark = box(existing, "admark", {-470, 0}, {90, 50}, kGold);
    text(mark.get(), "text", localized("AdMark", "AD"), {0, 0}, {80, 40}, 30, kNavy);
    text(existing, "text", localized("AdBannerText", "Stand-in banner ad"), {40, 0}, {820, 60}, 38, kNavy);
  }
  const float h = BannerSpace::kWideHeight;
  // Anchor and pivot use the same edge, which puts the strip flush against it at position zero.
  existing->anchor = {0.5f, top ? 1.f : 0.f};
  existing->pivot = {0.5f, top ? 1.f : 0.f};
  existing->position = {0, 0};
  existing->size = {eng::Engine::shownCanvas().x, h};
  // Only a bottom banner reserves height. Moving the strip to the top sets the reserve back to 0.
  BannerSpace::set(top ? 0.f : h);
}

void AdCardScreen::hideBanner() {
  auto* e = eng::Engine::get();
  if (e) {
    if (eng::Node* strip = e->persistentRoot()->find(kBannerName)) strip->setActive(false);
  }
  // Runs even when there is no engine or strip, so no reserved height is left behind.
  BannerSpace::set(0);
}

}  // namespace game
