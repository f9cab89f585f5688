#!/usr/bin/env bash
# Rebuilds the sound effects and the music into resources/Sound (same bytes on every run).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/assets}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target soundgen >/dev/null
mkdir -p "$root/resources/Sound"
"$build/tools/soundgen/soundgen" "$root/resources/Sound"
echo "sounds written to resources/Sound"
