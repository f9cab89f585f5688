// The letter and localized image stores. Letter images (keys and cells) come from the key
// packs "key", "key_th" (Thai) and "key_jp" (Japanese) and are kept for the whole run; the
// localized images of the current language come from its pack "L10N/<n>.ln", one open at a
// time. Packs are plain ZIP files of "<image name>.png" entries in the packaged resources
// folder packFolder() (default "Packs"). Every image is handed to SpriteBytes and addressed by
// a "pack:" sprite path (see sprite_bytes.h), which is what the lookups here return. The stores
// are a part of the game state.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "core/game_state.h"

namespace game {

// The open language pack.
struct LanguagePack {
  int language = -1;
  std::string pack;                            // "L10N/3"
  std::map<std::string, std::string> images;   // image name -> sprite path
};

struct ImageStoreState {
  // Letter (or letter-image name) -> sprite path; only grows, a name keeps its first image.
  std::map<std::string, std::string> letterImages;
  std::optional<LanguagePack> languagePack;
  std::string packFolder = "Packs";
};

class ImageStore {
 public:
  static ImageStoreState& state();

  // Resource folder holding the packs.
  static void setPackFolder(std::string folder);
  static const std::string& packFolder();

  // Closes the open language pack (dropping its images) and opens the current language's.
  static void openLanguagePack();
  // A localized image of the open pack, e.g. "game-pagefinish-3"; nothing when absent.
  static std::optional<std::string> languageImage(const std::string& name);
  // Adds the letter images of the current language's key pack to letterImages.
  static void loadKeyImages();
  // The image of a letter in the current language (Thai and Russian names mapped first);
  // nothing when the store has no image of that name.
  static std::optional<std::string> letterImage(const std::string& name);
  // The Latin look-alike of a Russian letter, else the key as it stands.
  static std::string latinLookAlike(const std::string& key);
  // Reads every image of the key pack `name` (file name lower-cased): image name -> sprite
  // path, names upper-cased except in "key_th". Empty (with a log line) when unreadable.
  static std::map<std::string, std::string> readKeyPack(const std::string& name);

  // Lets the language switch of the game state reopen the language pack (openLanguagePack).
  static void installLanguageHook();

  static constexpr int kJapanese = 14;
  static constexpr int kRussian = 15;
  static constexpr int kThai = 16;
};

}  // namespace game
