// The values one frame of prefs_crash_writer stores for counter n; the crash test uses the
// same functions to check that a reopened store holds one whole frame.
#pragma once
#include <string>

namespace crash_frame {

inline std::string wordOf(int n) { return "word-" + std::to_string(n) + "-'quoted'"; }
// Sizes vary from nothing to several database pages, so frames span page boundaries.
inline std::string blobOf(int n) {
  return std::string(static_cast<std::size_t>((n * 7919) % 9000), static_cast<char>('a' + n % 26));
}
inline float halfOf(int n) { return static_cast<float>(n) * 0.5f; }
inline int checkOf(int n) { return n * 3 + 1; }

}  // namespace crash_frame
