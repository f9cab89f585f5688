/*
 * Trades a watched video for the meaning of one word, in two popups built from registered
 * templates. open() keeps the word and its hidden positions in MeaningVideoState; watch() copies
 * them to SharedState before asking for the video, and the reward callback videoPaid() takes them
 * back from there, records the word and opens the second popup. The word in SharedState marks a
 * reward as still due, so it is cleared once paid or when no video starts. The second popup opens
 * the meaning panel only after its own closing animation.
 */
#include "progress/meaning_video_offer.h"

#include "assets/sound_player.h"
#include "core/rewarded_video.h"
#include "core/shared_state.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "platform/prefs.h"
#include "progress/bought_meanings.h"
#include "progress/meaning_panel.h"
#include "progress/meaning_store.h"
#include "ui/palette.h"
#include "ui/panel_parts.h"
#include "ui/template_store.h"

namespace game {

namespace {

using panel::localized;

eng::NodePtr buildOffer() {
  using panel::label;
  eng::NodePtr root = panel::popupRoot(MeaningVideoOffer::kTemplate, {900, 900});
  auto* p = root->addBehaviour<MeaningVideoOffer>();
  eng::Node* r = root.get();
  label(r, "title", localized("DictionaryTitle", "Dictionary"), {0, 360}, {620, 110}, 72, palette::kGold, true);
  panel::closeButton(r, [p] { p->closeButton(); });
  panel::picture(r, "dicIm", "Sprites/btn_dictionary", {0, 170}, {200, 200});
  // Built empty because the word differs at each opening; start() fills it in.
  p->message = label(r, "content", "", {0, -40}, {780, 200}, 48, palette::kNavy)->ref();
  eng::NodePtr watch = panel::button(r, "watchbtn", "Sprites/btn_wide_green", localized("Video", "Watch Video"),
                                     {0, -270}, {600, 150}, [p] { p->watch(); }, 56);
  panel::picture(watch.get(), "adicon", "Sprites/btn_play", {-235, 0}, {90, 90})->image->raycastTarget = false;
  p->watchButton = watch->ref();
  return root;
}

eng::NodePtr buildDone() {
  using panel::label;
  eng::NodePtr root = panel::popupRoot(MeaningVideoDone::kTemplate, {900, 760});
  auto* p = root->addBehaviour<MeaningVideoDone>();
  eng::Node* r = root.get();
  label(r, "title", localized("DictionaryTitle", "Dictionary"), {0, 290}, {620, 110}, 72, palette::kGold, true);
  panel::closeButton(r, [p] { p->closeButton(); });
  panel::picture(r, "checkIm", "Sprites/check", {0, 110}, {180, 180});
  label(r, "content", localized("MeaningUnlocked", "The meaning is unlocked!"), {0, -60}, {760, 130}, 50,
        palette::kNavy);
  panel::button(r, "lookbtn", "Sprites/btn_wide_green", localized("MeaningLook", "LOOK UP"), {0, -230}, {560, 140},
                [p] { p->showMeaning(); }, 56);
  return root;
}

}  // namespace

void registerMeaningVideoPopups() {
  TemplateStore::registerPopup(MeaningVideoOffer::kTemplate, buildOffer);
  TemplateStore::registerPopup(MeaningVideoDone::kTemplate, buildDone);
}

std::string MeaningVideoOffer::offerText(const std::string& word) {
  return "Look up the meanings of \"" + word + "\" for free by watching videos!";
}

void MeaningVideoOffer::open(const std::string& word, const std::vector<int>& hidden) {
  // Checked before the state is written, so a refused offer leaves the word and positions of an
  // earlier one untouched.
  if (word.empty() || !RewardedVideo::available(VideoPlacement::WordMeaning)) return;
  state().word = word;
  state().hidden = hidden;
  Popup::openTemplate(kTemplate, 0, true);
}

// Static and fed only from SharedState, because the offer has already hidden itself when the
// reward arrives. Clearing the waiting word makes a repeated call return false, so one video pays
// once.
bool MeaningVideoOffer::videoPaid() {
  auto& shared = SharedState::state();
  // A video forgotten after it was closed early took its word with it.
  if (shared.wordToExplain.empty()) return false;
  const std::string word = shared.wordToExplain;
  eng::log::info("meaning", "video watched for the meaning of '" + word + "'");
  // add() is tried only for words the store finds. Neither a missing entry nor a failed add stops
  // the flow: the follow-up opens in both cases.
  if (MeaningStore::find(word) && !BoughtMeanings::add(word))
    eng::log::warn("meaning", "the bought words cannot be stored; '" + word + "' is shown this time only");
  plat::Prefs::shared().flush();
  // Written again from the shared copy, since another open() may have changed it since the video
  // began. The follow-up reads the word from here.
  state().word = word;
  state().hidden = shared.wordToExplainCells;
  shared.wordToExplain.clear();
  shared.wordToExplainCells.clear();
  MeaningVideoDone::open();
  return true;
}

void MeaningVideoOffer::start() {
  panel::setText(message, offerText(state().word));
  if (auto b = watchButton.lock())
    eng::tween::scaleTo(b.get(), 1.1f, 0.5f).delay(0.3f).loops(-1, eng::LoopType::Yoyo);
}

void MeaningVideoOffer::watch() {
  if (started_ || closing()) return;
  SoundPlayer::playEffect(0);
  auto& shared = SharedState::state();
  // Must be set before show(): the callback captures nothing and finds the word only here.
  shared.wordToExplain = state().word;
  shared.wordToExplainCells = state().hidden;
  shared.videoPlacement = 1;
  // When no video starts, the waiting word is withdrawn so that no later reward can claim it.
  // started_ stays false, so the popup remains open and the button can be tapped again.
  if (!RewardedVideo::show(VideoPlacement::WordMeaning, [] { videoPaid(); })) {
    shared.wordToExplain.clear();
    shared.wordToExplainCells.clear();
    eng::log::info("meaning", "no video could start for the meaning");
    return;
  }
  started_ = true;
  if (auto b = watchButton.lock()) {
    // The pulse from start() loops without end; it has to be killed before the scale is reset, or
    // it would go on changing it.
    eng::tween::killAll(b.get());
    b->scale = {1, 1};
    if (b->button) b->button->interactable = false;
  }
  // The popup is hidden directly, without closeAnimated(), so the mask has to be taken down here
  // as well.
  SharedState::showDimmingMask(false);
  if (eng::Node* n = node()) n->setActive(false);
}

void MeaningVideoOffer::closeButton() {
  if (started_ || closing()) return;
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void MeaningVideoOffer::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
}

void MeaningVideoDone::open() { Popup::openTemplate(kTemplate, 0, true); }

void MeaningVideoDone::showMeaning() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  // Only noted here; afterCloseAnimation() acts on it, so the meaning panel does not open over a
  // popup that is still closing.
  showMeaning_ = true;
  closeAnimated(node(), 0);
}

void MeaningVideoDone::closeButton() {
  if (closing()) return;
  SoundPlayer::playEffect(0);
  closeAnimated(node(), 0);
}

void MeaningVideoDone::afterCloseAnimation() {
  if (eng::Node* n = node()) n->setActive(false);
  SharedState::showDimmingMask(false);
  // After the close button or the back key the flag is unset and the popup just disappears; the
  // word stays recorded.
  if (!showMeaning_) return;
  const auto& s = MeaningVideoOffer::state();
  MeaningPanel::open(s.word, s.hidden);
}

}  // namespace game
