// Every unit test runs with a game state of its own, made before its fixture and torn down
// after it, as a boot would: nothing a test leaves in the game state reaches the next one.
// The test program also never reaches out to the configured server (the game programs it
// starts inherit that), whether CTest runs it or a developer does; the tests that want a
// server start their own and name it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/game_state.h"

namespace {

class FreshGameState : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { state_ = std::make_unique<game::GameState>(); }
  void OnTestEnd(const testing::TestInfo&) override { state_.reset(); }
  std::unique_ptr<game::GameState> state_;
};

const bool noConfigServer = [] { return ::setenv("WORDGAME_CONFIG_URL", "none", 0) == 0; }();

const bool registered = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new FreshGameState);
  return true;
}();

}  // namespace
