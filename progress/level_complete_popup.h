// The level-complete popup ("finishpanl"): celebrates the level just solved, flies its leaves
// into the word tree's counter, pays the bonus-word coins, fills the pack's progress bar and,
// when the pack is finished, opens the gift box and pays the pack reward. A replayed level only
// shows the replay notice. Every element appears at a fixed moment of one timeline; the Next
// button becomes usable once its block has popped in, and leads to the following level (or,
// after the last level of the language, to the start screen).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/current.h"
#include "engine/node.h"
#include "engine/routine.h"
#include "engine/tween.h"
#include "ui/popup.h"

namespace game {

class LevelCompletePopup : public Popup, public eng::Current<LevelCompletePopup> {
 public:
  static constexpr const char* kTemplate = "finishpanl";
  static constexpr float kMaskAlpha = 0.6862745f;

  // Moments of the pack step, counted from its start.
  struct PackPlan {
    float barAt = 0;      // the tree bar starts adding leaves
    float leavesAt = 0;   // the first leaf leaves (one more every 0.1 s)
    float coinsAt = -1;   // bonus coins start flying; -1 = no bonus coins
    float fillAt = 0;     // the pack bar's fill tween
    float boxAt = 0;      // the gift box squash
    float rewardAt = -1;  // the pack reward flies; -1 = pack not complete
  };
  // The plan for `leaves` leaves and `bonusCoins` coins (0 = none), with the pack just
  // finished (`packJustFinished`) and the pack full (`packComplete`).
  static PackPlan planPackStep(int leaves, int bonusCoins, bool packJustFinished, bool packComplete);

  // current() is the open level-complete popup (from its first frame), or null (cleared when
  // it is destroyed).
  LevelCompletePopup() : eng::Current<LevelCompletePopup>(false) {}

  // Flags set by the board's success step (kept in the board hooks): a new level was
  // finished; a pack was finished.
  static bool newLevelFinished();
  static bool packFinished();
  static void setFlags(bool newLevel, bool packJustFinished);

  // Opens the popup (the board calls it once per level, after the interstitial).
  static void open();

  // Leaves the level with index `level` pays.
  static int leavesForLevel(int level);
  // The next video layout (1 big button, 2 small offer) from the stored alternation counter.
  static int nextVideoType();

  // --- template parts (set by the template) ---
  eng::NodeRef videoCaption, treeDisc, treeGlow, treePicture, treeBlock, bonusCoinsText, bonusBlock;
  eng::NodeRef leavesText, leavesBlock, leavesOrigin, bonusCoinsOrigin, treeSparksTop, treeSparksMiddle, turningLight;
  eng::NodeRef nextButton, nextWithVideo, nextWithSmallVideo, smallVideoCoinOrigin, videoCoinOrigin;
  eng::NodeRef videoButton, smallVideoButton, smallVideoCaption, videoCoinsText;
  eng::NodeRef doubleLook, coinLook, replayNotice, titleBanner, titleImage, titleText, packText;
  eng::NodeRef packPanel, packFill, packBar, packTextGroup, giftAnimation, packRewardBadge, titleParticles, bottomParticles;
  eng::NodeRef dictionaryButton, treeBar, leafCounter;
  std::vector<eng::NodeRef> nextCaptions;   // the caption of every Next button
  std::array<std::string, 2> bannerSprites{"Sprites/ribbon", "Sprites/ribbon"};
  std::array<std::string, 2> packFillSprites{"Sprites/progress_fill", "Sprites/progress_fill"};
  std::array<eng::Color, 2> packFillColors{eng::Color{0.298f, 0.761f, 0.357f, 1}, eng::Color{1.f, 0.824f, 0.247f, 1}};

  // --- state ---
  int leavesEarned = 0;       // leaves for this level
  bool nextUsable = false;    // Next is usable
  int packReward = 0;         // the pack reward
  int videoLayout = 0;        // 1 or 2 when a video is offered
  int packDone = 0, packTotal = 0;
  double packStepStart = -1;  // engine time the pack step began; -1 = it did not run
  bool treeGrew = false;      // the tree reached a new stage on this level

  // --- operations ---
  void next();
  void nextNoSound();
  void watchDoubleBonusVideo();
  void showLevelDictionary();
  void showBottomParticles();
  void stopBottomParticles();

  void onBackKey() override;
  void afterCloseAnimation() override;
  // Themed steps: fades the rays behind the tree out (or in), sets the popup up as it opens,
  // shows the stamp of a finished pack after `delay` seconds.
  virtual void fadeRays(bool hide);
  virtual void setUp();
  virtual void showPackStamp(float delay);

  void start() override;
  void onDestroy() override;

 protected:
  void onPopupEnable() override;
  std::string localized(const char* key, const char* fallback = "") const;
  eng::Routine timeline();
  eng::Routine treeGrowth();
  void packStep();
  void giftBox(bool packComplete, float at);
  void chooseNext();
  void showBlock(const eng::NodeRef& block, float delay, bool enablesNext);
  void initLeaves();
  void setVideoButtonsEnabled(bool on);
  void next(bool sound);
  void setTitleImage(const std::string& key, const char* fallbackKey);

  std::vector<eng::Tween> pulses_;
  bool nextDone_ = false;
};

}  // namespace game
