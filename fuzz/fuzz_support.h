// Shared pieces of the fuzz targets: log lines go nowhere (bad input is expected to log), and
// FUZZ_CHECK stops the run with a message when a promise of the code under test is broken, so
// libFuzzer keeps the input like any other crash.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/log.h"

namespace wgfuzz {

// Call once from LLVMFuzzerInitialize or at the top of every input; cheap after the first.
inline void quietLogs() {
  static const bool done = [] {
    eng::log::setQuiet(true);
    eng::log::setSink(nullptr);
    return true;
  }();
  (void)done;
}

inline std::string_view asText(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

[[noreturn]] inline void broken(const char* what, const char* file, int line) {
  std::fprintf(stderr, "FUZZ_CHECK failed: %s (%s:%d)\n", what, file, line);
  std::abort();
}

}  // namespace wgfuzz

#define FUZZ_CHECK(cond) \
  do {                   \
    if (!(cond)) ::wgfuzz::broken(#cond, __FILE__, __LINE__); \
  } while (0)
