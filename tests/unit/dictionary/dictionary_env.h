// Fixture of the dictionary tests: a board-like scene ("Game": canvas, coin badge, dimming
// mask) in English, the dictionary's popup templates, and a small meaning document of three
// words (CAT with a noun of three definitions and a verb of one; DOG; SAW) read instead of the
// packaged one. Helpers open popups and step virtual time.
#pragma once
#include "../economy/economy_env.h"
#include "core/stored_keys.h"
#include "progress/bought_meanings.h"
#include "progress/dictionary_hooks.h"
#include "progress/dictionary_templates.h"
#include "progress/level_dictionary_panel.h"
#include "progress/meaning_panel.h"
#include "progress/meaning_purchase.h"
#include "progress/meaning_store.h"
#include "ui/popup.h"
#include "ui/popup_mask.h"

namespace game::test {

inline constexpr const char* kSmallMeanings = R"([
 {"word":"CAT","meanPart":[
   {"type":"verb","mean":[{"meanAndex":["beat with a whip"]}]},
   {"type":"noun","mean":[{"meanAndex":["feline mammal","the cat sat"]},{"meanAndex":["a spiteful woman"]},
                          {"meanAndex":["new - york / city"]}]}]},
 {"word":"DOG","meanPart":[{"type":"noun","mean":[{"meanAndex":["a domestic animal","the dog barked"]}]}]},
 {"word":"SAW","meanPart":[{"type":"noun","mean":[{"meanAndex":["hand tool"]}]}]}
])";

class DictionaryEnv : public EconomyEnv {
 protected:
  void SetUp() override {
    EconomyEnv::SetUp();
    SharedState::setLanguage(0);
    registerDictionaryTemplates();
    MeaningStore::state().loaded = true;
    ASSERT_EQ(MeaningStore::parse(kSmallMeanings), 3u);
    engine->scenes().registerScene("Game", [this](eng::Node& root) {
      eng::NodePtr canvas = root.addChild("Canvas");
      canvas->size = {1080, 1920};
      wallet = CoinWallet::createBadge(canvas.get(), {-380, 870});
      PopupMask::build(*canvas);
    });
    engine->scenes().load("Game");
    engine->step();
  }
  void TearDown() override {
    engine->scenes().clear();
    EconomyEnv::TearDown();
  }
  void steps(double seconds) {
    const double end = engine->timePrecise() + seconds;
    while (engine->timePrecise() < end) engine->step();
  }
  void setCoins(int n) {
    prefs().SetInt(keys::kTotalCoins, n);
    if (wallet) wallet->addCoins(0);
  }
  template <class T>
  T* open(const char* name) {
    return dynamic_cast<T*>(Popup::popupNamed(name));
  }
  static std::string topName() { return Popup::topName().value_or(""); }

  CoinWallet* wallet = nullptr;
};

}  // namespace game::test
