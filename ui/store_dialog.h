// What the stand-in app store shows, made visible: its purchase dialog, a modal card on the
// persistent root above every scene and popup that takes every touch. It names the pack and
// its price, and answers the store with Buy or Cancel (the back key cancels).
#pragma once
#include <functional>
#include <string>

#include "engine/node.h"
#include "platform/store_service.h"

namespace game {

class StoreDialog : public plat::StoreScreen {
 public:
  static constexpr const char* kNodeName = "StoreDialog";
  // `answered` tells the store the player's answer; `describe` gives the product's line ("1000
  // coins") and `price` its price text in the player's format.
  void setAnswer(std::function<void(int token, bool buy)> answered) { answered_ = std::move(answered); }
  void setDescriber(std::function<std::string(const std::string& productId)> describe) { describe_ = std::move(describe); }
  void setPricer(std::function<std::string(const std::string& productId, double usd)> price) { price_ = std::move(price); }

  void showDialog(int token, const std::string& productId, double priceUsd) override;
  void removeDialog(int token) override;

  // The dialog on screen (or null), its token (0 = none).
  static eng::Node* openDialog();
  static int openToken();
  // The back key while the dialog is open: cancels; false when none is open.
  static bool backKey();

 private:
  void answer(int token, bool buy);
  std::function<void(int, bool)> answered_;
  std::function<std::string(const std::string&)> describe_;
  std::function<std::string(const std::string&, double)> price_;
};

}  // namespace game
