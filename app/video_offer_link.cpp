/*
 * Registers the popups of the video offers and fills the dictionary's and the shop's hooks, so
 * that those parts can start an offer through a slot without calling the popups directly.
 */
#include "app/video_offer_link.h"

#include "core/rewarded_video.h"
#include "economy/free_coins_popup.h"
#include "economy/shop_hooks.h"
#include "economy/video_hint_popup.h"
#include "progress/dictionary_hooks.h"
#include "progress/meaning_video_offer.h"
#include "shell/rate_coins_popup.h"

namespace game {

void linkVideoOffers() {
  registerFreeCoinsPopup();
  registerVideoHintPopup();
  registerMeaningVideoPopups();
  registerRateCoinsPopup();
  auto& d = dictionaryHooks();
  // Asked at each call, because availability can change during a run.
  d.videoReady = [] { return RewardedVideo::available(VideoPlacement::WordMeaning); };
  d.offerVideo = [](const std::string& word, const std::vector<int>& hidden) { MeaningVideoOffer::open(word, hidden); };
  shopHooks().closedByBack = [] { RateCoinsPopup::afterShopClosedByBack(); };
}

}  // namespace game
