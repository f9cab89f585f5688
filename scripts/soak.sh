#!/usr/bin/env bash
# The soak: the game on one data folder over DAYS simulated days (default 60) under faults and
# SIGKILLs, with the store, the progress and the coin ledger checked after every run.
# Usage: scripts/soak.sh [DAYS] [SEED]   (builds build/soak, a plain optimised build, first)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
days=${1:-60}
seed=${2:-1}
build="$here/build/soak"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DWG_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j "${JOBS:-3}" --target wordgame soak_driver config_fault_server
exec "$build/tests/soak_driver" --game "$build/wordgame" --fault-server "$build/tests/config_fault_server" \
  --config "$here/server/WordServer/kestrel_config.json" --days "$days" --seed "$seed"
