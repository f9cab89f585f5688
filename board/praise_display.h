// The praise display of the board: a praise image for accepted grid words (with the combo
// count in English: the more words in a row, the higher the praise and its sound) and the
// bonus-word praise. Idle images are kept per kind and reused. PraiseDisplay::current() is the display
// on screen.
#pragma once
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/current.h"
#include "engine/node.h"

namespace eng {
class Random;
}

namespace game {

class PraiseDisplay : public eng::Behaviour, public eng::Current<PraiseDisplay> {
 public:
  static constexpr std::array<int, 6> kPraiseNumbers{1, 2, 3, 4, 5, 6};
  static constexpr float kWordStay = 0.5f;
  static constexpr float kBonusStay = 0.8f;
  static constexpr int kWord = 0;
  static constexpr int kBonus = 1;

  // Praise of one accepted grid word: number 0 = none; sound -1 = none.
  struct Praise {
    int number = 0;
    int sound = -1;
    bool operator==(const Praise&) const = default;
  };
  // Counts the word in the combo counters of SharedState (English only) and says which praise
  // it earns. Other languages get a random praise, without sound, counters untouched.
  static Praise nextPraise(int language, eng::Random& rng);
  // "jiangli{0}-{1}" / "Game-bonus-{0}".
  static std::string praiseSpriteName(int number, int language);
  static std::string bonusSpriteName(int language);

  std::array<std::vector<eng::NodeRef>, 2> idleImages;  // idleImages images: word praise, bonus praise
  std::string bonusBackground = "Sprites/ribbon";          // background of the bonus praise

  // Builds the praise parent on `canvas` with this display on it.
  static PraiseDisplay* build(eng::Node& canvas);

  // Praise for an accepted grid word (sound and image).
  void praiseWord();
  // Praise for a new bonus word.
  void praiseBonusWord();

  // Images of a kind currently showing (tests).
  int showing(int kind) const;
  // The image or text shown last (sprite path, or the fallback text).
  const std::string& lastShown() const { return lastShown_; }

 private:
  void show(int kind, const std::string& spriteName, const std::string& fallbackKey);
  std::vector<eng::NodeRef> live_[2];
  std::set<std::string> reported_;  // missing praise images already logged
  std::string lastShown_;
};

}  // namespace game
