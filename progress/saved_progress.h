// The player's progress as the account keeps it: the level number (levels finished + 1) of
// the first seven languages, the coins and the last-pack marker "hsales". On the account it
// is a small versioned document with a checksum:
//
//   {"format":"wordgame-progress","version":1,"levels":[12,1,1,1,1,1,1],"coins":340,
//    "marker":0,"saved":"2026-11-04 10:00:00","checksum":"9c1d...e0"}
//
// The checksum is an FNV-1a 64 of the canonical text of the four values, so a document that
// was cut short, edited by hand or mixed from two saves is refused. A document is checked as
// a whole (format, version, checksum, every value in its range) before anything is written;
// a restore then writes everything in one commit of the store, or nothing.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct SavedProgress {
  static constexpr int kLanguages = 7;        // English, German, French, Italian, Spanish, Dutch, Danish
  static constexpr int kMaxCoins = 999999999;  // far above any real balance; no later sum overflows
  static constexpr int kMaxMarker = 19;        // the catalogue's last pack number
  static constexpr int kVersion = 1;
  static constexpr const char* kFormat = "wordgame-progress";

  std::array<int, kLanguages> levels{1, 1, 1, 1, 1, 1, 1};
  int coins = 0;
  int marker = 0;

  bool operator==(const SavedProgress&) const = default;

  // What the store holds now.
  static SavedProgress fromStore();
  // Why these values cannot be restored (a level outside 1..levels of its language + 1,
  // coins outside 0..kMaxCoins, the marker outside 0..kMaxMarker); nullopt when they can.
  std::optional<std::string> problem() const;

  // The document text of these values, saved at the platform clock's now.
  std::string document() const;
  struct Read;
  // Reads a document; anything malformed, of another format or version, with a wrong
  // checksum or a value out of range is refused with the reason.
  static Read fromDocument(std::string_view text);

  // Writes these values into the store as an account restore does: the guides count as seen;
  // each language whose level differs gets its finished count and current level (and loses
  // the found and bonus words of the level it was on); the coins; the marker, except that a
  // positive stored marker is never lowered. Everything in one commit. False, writing
  // nothing, when problem() says why (`error` then holds it).
  bool restore(std::string* error = nullptr) const;
};

struct SavedProgress::Read {
  std::optional<SavedProgress> progress;  // set when the document is sound
  std::string error;                      // why it was refused
};

}  // namespace game
