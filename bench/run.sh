#!/usr/bin/env bash
# Builds the game and the benchmarks in build/bench (Release) and prints one table: start-up to
# the first drawn frame and to an interactive start screen (headless, and in a window under Xvfb
# with the software renderer, against a minimal SDL2 program; with the configuration server up,
# refusing and silent), the game's update and the draw per frame on the level-complete popup,
# daily calendar, shop and quest panel (1080x1920, software), English level data against unzip,
# and memory over long bot runs. Usage: bench/run.sh [RUNS]  (start-up runs, default 10)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
build="$here/build/bench"
# -O2: GCC 12 gives false -Wrestrict errors at -O3 in std::string code.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
  -DWG_BUILD_TESTS=OFF -DWG_BUILD_TOOLS=OFF -DWG_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target wg_bench wordgame wg_sdl_min >/dev/null
cmd=("$build/bench/wg_bench" table --game "$build/wordgame" --sdl-min "$build/bench/wg_sdl_min" --runs "$runs")
if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "${cmd[@]}"
fi
exec "${cmd[@]}"
