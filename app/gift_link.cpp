#include "app/gift_link.h"

#include "core/core_hooks.h"
#include "progress/gift_popup.h"
#include "progress/gift_schedule.h"
#include "shell/start_hooks.h"
#include "ui/template_store.h"

namespace game {

void linkGift() {
  TemplateStore::registerPopup(GiftPopup::kTemplate, buildGiftPopup);
  coreHooks().markOldGiftPlayer = [] { GiftSchedule::markOldPlayer(); };
  // First in the start screen's chain: when it opens, the seven-day box waits for its next
  // chance (the chain stops at the first popup that opens).
  startHooks().giftDay = [] { return GiftPopup::offer(); };
}

}  // namespace game
