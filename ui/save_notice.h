// The strip that tells the player their progress is not being saved: a band across the bottom of
// the screen, on top of every scene (it lives under the engine's persistent root, so it stays
// through scene switches), shown while the store is read-only or its commits fail and hidden
// again as soon as saving works. The text is the player's language ("SaveReadOnly",
// "SaveFailing", "SaveMemoryOnly" in the string tables). Nothing in it takes a touch, so the
// board under it plays as before. Each change of what it shows logs one line (tag "save").
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "engine/node.h"
#include "platform/prefs.h"

namespace game {

class SaveNotice : public eng::Behaviour {
 public:
  static constexpr const char* kNodeName = "saveNotice";
  static constexpr float kHeight = 88;  // room for two lines of text

  using StateSource = std::function<plat::Prefs::SaveState()>;

  struct Settings {
    // Where the store's state comes from; empty = the shared store.
    StateSource source;
    // Whether a store that is not open at all (MemoryOnly) is shown too: in the game it means
    // nothing is kept; tests and tools that never open a store leave it off.
    bool showWhenMemoryOnly = false;
  };

  // Builds the notice (hidden) as the last child of `root`, the persistent root in the game.
  static SaveNotice* build(eng::Node& root, Settings settings);

  // The string key of the text shown for `state`; empty when nothing is shown.
  static std::string textKey(plat::Prefs::SaveState state, bool showWhenMemoryOnly);
  // The English text of a key, used when a string table lacks it.
  static std::string englishText(const std::string& key);

  bool shown() const;
  // The text on the strip now.
  std::string text() const;

  void start() override;
  void update(float dt) override;

 private:
  void refresh();

  Settings settings_;
  eng::NodeRef strip_, label_;
  std::optional<plat::Prefs::SaveState> shownFor_;  // the state the strip last showed (or hid) for
  std::string language_;                            // the string table the text came from
};

}  // namespace game
