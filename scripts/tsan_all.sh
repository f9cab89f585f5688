#!/usr/bin/env bash
# Builds the game and every test with ThreadSanitizer in build/tsan-all and runs the whole test
# suite there (the short soak included). ./check runs only the threaded code's tests under it;
# this is the longer run, for changes that touch threads. Non-zero on any failure.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh" test
jobs=$(nproc)
cmake -S "$here" -B "$here/build/tsan-all" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DWG_BUILD_TESTS=ON \
  -DWG_SANITIZE_THREAD=ON -DWG_BUILD_TOOLS=OFF -DWG_BUILD_BENCH=OFF >/dev/null
cmake --build "$here/build/tsan-all" -j "$jobs"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --test-dir "$here/build/tsan-all" --output-on-failure -j "$jobs"
