// The static strategy values that are not tied to the document object: the player's user type,
// the free-coin video limits and today's special offer (pack number, prices, extra percentage,
// coins). Never instantiated. The start values hold until a document is installed.
#pragma once
#include <array>
#include <optional>
#include <string>

namespace game {

class PlayerStrategy {
 public:
  PlayerStrategy() = delete;

  static inline bool usertype = false;   // true = paying user type
  static inline int freenumb = 12;       // cap on free-coin videos watched in total
  static inline int freetime = 60;       // minutes to wait after a free-coin video
  static inline int freecoin = 20;       // coins per free-coin video
  static inline int buyid = 0;           // pack number (1-based) of today's offer, 9..19
  static inline float nowM = 0.f;
  static inline float oldM = 0.f;
  static inline std::optional<std::string> Extr;
  static inline int speCoinNum = 0;

  // The offer tables, indexed by buyid - 9.
  static const std::array<float, 11> nowMarr;
  static const std::array<float, 11> oldMarr;
  static const std::array<std::string, 11> Extrarr;

  // Whole days since the stored install date "anzhuandate" (short date); 0 when it is absent
  // or unreadable, never negative.
  static int dayanz();
  // Today's offer fields for pack number `id`. Anything outside 9..19 (a stored id from an
  // older table, a weight list that overshoots) becomes 10.
  static void setOffer(int id);

  // Every field back to its start value (test fixtures).
  static void resetForTests();
};

}  // namespace game
