// Connects the reminders to the desktop: the notifier (the freedesktop notification service on
// the session bus) and the reminder service's node, for a game played in its window.
#pragma once
#include "engine/engine.h"

namespace game {

void linkReminders(eng::Engine& engine);

}  // namespace game
