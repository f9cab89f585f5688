#include "ui/store_dialog.h"

#include <cstdio>
#include <memory>

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"

namespace game {

namespace {

using palette::kNavy;
using panel::localized;

// Remembers which purchase the card on screen belongs to, and how to answer it.
class StoreDialogCard : public eng::Behaviour {
 public:
  int token = 0;
  std::function<void(bool)> answer;
  void reply(bool buy) {
    auto done = std::move(answer);
    answer = nullptr;
    if (eng::Node* n = node()) n->destroy();
    if (done) done(buy);
  }
};

StoreDialogCard* card() {
  eng::Node* n = StoreDialog::openDialog();
  return n ? n->getBehaviour<StoreDialogCard>() : nullptr;
}

}  // namespace

eng::Node* StoreDialog::openDialog() {
  auto* e = eng::Engine::get();
  if (!e || !e->persistentRoot()) return nullptr;
  eng::Node* n = e->persistentRoot()->find(kNodeName);
  if (!n || n->destroyed()) return nullptr;
  return n;
}

int StoreDialog::openToken() {
  StoreDialogCard* c = card();
  return c ? c->token : 0;
}

bool StoreDialog::backKey() {
  StoreDialogCard* c = card();
  if (!c) return false;
  c->reply(false);
  return true;
}

void StoreDialog::answer(int token, bool buy) {
  eng::log::info("store", std::string("purchase dialog answered: ") + (buy ? "buy" : "cancel"));
  if (answered_) answered_(token, buy);
}

void StoreDialog::showDialog(int token, const std::string& productId, double priceUsd) {
  auto* e = eng::Engine::get();
  if (!e) return;
  if (StoreDialogCard* old = card()) old->reply(false);
  eng::NodePtr root = e->persistentRoot()->addChild(kNodeName);
  root->size = eng::Engine::shownCanvas();
  root->setImage("Sprites/mask");
  root->color = eng::Color{0.f, 0.f, 0.f, 0.7f};
  root->pointer.emplace();  // the dialog takes every touch
  auto* c = root->addBehaviour<StoreDialogCard>();
  c->token = token;
  c->answer = [this, token](bool buy) { answer(token, buy); };
  eng::Node* r = root.get();
  eng::NodePtr sheet = r->addChild("sheet");
  sheet->size = {900, 760};
  sheet->position = {0, -300};
  sheet->setImage("Sprites/popup_bg").sliced = true;
  sheet->image->raycastTarget = false;
  sheet->color = eng::Color{0.96f, 0.97f, 1.f, 1.f};
  eng::Node* s = sheet.get();
  panel::label(s, "title", localized("StoreConfirm", "Confirm purchase"), {0, 280}, {800, 100}, 64, kNavy);
  const std::string what = describe_ ? describe_(productId) : productId;
  eng::NodePtr icon = panel::picture(s, "coin", "Sprites/coin", {-300, 120}, {140, 140});
  icon->image->preserveAspect = true;
  panel::label(s, "product", what, {80, 120}, {600, 110}, 60, kNavy);
  char fallback[32];
  std::snprintf(fallback, sizeof fallback, "$%.2f", priceUsd);
  const std::string price = price_ ? price_(productId, priceUsd) : std::string(fallback);
  panel::label(s, "price", price, {0, -10}, {800, 100}, 72, eng::Color::rgb(0x2E7D32));
  panel::label(s, "note", localized("StoreStandIn", "Stand-in store of the desktop game: no money is charged"),
               {0, -110}, {820, 60}, 34, eng::Color::rgb(0x5A6275));
  panel::button(s, "storeCancel", "Sprites/btn_wide_orange", localized("StoreCancel", "Cancel"), {-215, -250},
                {380, 140}, [c] { c->reply(false); }, 52);
  panel::button(s, "storeBuy", "Sprites/btn_wide_green", localized("StoreBuy", "Buy"), {215, -250}, {380, 140},
                [c] { c->reply(true); }, 52);
  eng::log::info("store", "stand-in purchase dialog on screen for '" + productId + "'");
}

void StoreDialog::removeDialog(int token) {
  StoreDialogCard* c = card();
  if (!c || c->token != token) return;
  c->answer = nullptr;  // the store answered it itself
  c->reply(false);
}

}  // namespace game
