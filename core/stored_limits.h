// Caps on texts the game reads back from the store and takes apart. A real value is far
// below its cap; a stored value above it (a damaged or tampered store) is refused with a log
// line and the game goes on as if it were missing, so that it can never cost more memory or
// time than a few real values would.
#pragma once
#include <cstddef>

namespace game::limits {

// The saved progress inside one level ("found words;hinted letters of each word") and the list
// of bonus words found on it: a real one holds a few hundred bytes.
inline constexpr std::size_t kMaxSavedProgressBytes = 64u * 1024u;

}  // namespace game::limits
