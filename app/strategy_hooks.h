// Connects the board's and the core's price and strategy slots to the strategy object, so
// every price they read comes from the one place that holds the configuration document. Call
// once at start-up, after the hooks were reset to their defaults.
#pragma once

namespace game {

void wireStrategyHooks();

}  // namespace game
