#include "app/seven_day_link.h"

#include "core/core_hooks.h"
#include "progress/level_complete_hooks.h"
#include "progress/seven_day_box.h"
#include "progress/seven_day_box_popup.h"
#include "shell/start_hooks.h"
#include "ui/template_store.h"

namespace game {

void linkSevenDayBox() {
  TemplateStore::registerPopup(SevenDayBoxPopup::kTemplate, buildSevenDayBox);
  auto& level = levelCompleteHooks();
  level.sevenDayDue = [] { return SevenDayBox::due(); };
  level.openSevenDayBox = [] { SevenDayBoxPopup::open(); };
  // On the start screen the box opens by itself only when a whole day was skipped; otherwise
  // it waits for the first finished level of the day.
  startHooks().sevenDayBox = [] {
    return !SevenDayBox::held() && SevenDayBox::daysSinceShown() >= 2 && SevenDayBoxPopup::open();
  };
  coreHooks().sevenDayCheck = [] { SevenDayBox::check(); };
}

}  // namespace game
