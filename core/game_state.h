// The owner of the game's mutable state. Every piece of state that lives longer than one
// screen (the current language, level and pack, combo counters, loaded level data, the
// subsystems' hook tables, caches) is a part of the one GameState that the boot creates and
// destroys. A part is any default-constructible struct; it is made with its start values the
// first time it is asked for and destroyed with its owner (parts in reverse order of making),
// so a second boot, or the next test, starts clean without a list of resets.
//
//   struct ComboState { int combo = 0; };
//   gameState<ComboState>().combo++;
//
// Exactly one GameState is current at a time (the newest); asking for a part when none exists
// is a programming error and stops the program with a message.
#pragma once
#include <memory>
#include <vector>

#include "engine/current.h"

namespace game {

class GameState : public eng::Current<GameState> {
 public:
  GameState() = default;
  ~GameState();
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  // The part of type T, made on first use.
  template <class T>
  T& part() {
    const std::size_t slot = slotOf<T>();
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    if (!slots_[slot]) {
      slots_[slot] = std::make_unique<Holder<T>>();
      made_.push_back(slot);
    }
    return static_cast<Holder<T>*>(slots_[slot].get())->value;
  }

  // Drops the part of type T now; the next part<T>() makes it afresh.
  template <class T>
  void drop() {
    const std::size_t slot = slotOf<T>();
    if (slot >= slots_.size() || !slots_[slot]) return;
    slots_[slot].reset();
    std::erase(made_, slot);
  }

  // The current owner; stops the program when there is none.
  static GameState& require();

 private:
  struct PartBase {
    virtual ~PartBase() = default;
  };
  template <class T>
  struct Holder final : PartBase {
    T value{};
  };
  static std::size_t nextSlot();
  template <class T>
  static std::size_t slotOf() {
    static const std::size_t slot = nextSlot();
    return slot;
  }

  std::vector<std::unique_ptr<PartBase>> slots_;
  std::vector<std::size_t> made_;  // slots in the order their parts were made
};

// The part of type T of the current game state.
template <class T>
T& gameState() {
  return GameState::require().part<T>();
}

// Puts the part of type T back to its start values (a test that re-wires hooks).
template <class T>
void resetGameState() {
  GameState::require().drop<T>();
}

}  // namespace game
