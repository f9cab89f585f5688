#!/usr/bin/env bash
# Rebuilds the letter packs, the localized banner packs and the SVG frame sets
# (same bytes on every run). Letters that occur in the level archives but in no pack yet are
# added to the "key" pack.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/assets}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target spritegen >/dev/null
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
password=$(sed -n 's/^ARCHIVE_PASSWORD=//p' "$root/build.settings")
extra="$stage/level-letters.txt"
: > "$extra"
for f in "$root"/resources/English/*.bytes "$root"/resources/Level/*.bytes; do
  [ -f "$f" ] || continue
  unzip -p -P "$password" "$f" >> "$extra" 2>/dev/null || echo "note: could not read $f" >&2
done
"$build/tools/spritegen/spritegen" "$root/resources" "$stage/png" "$extra"
echo "packs written to resources/Packs, frame sets to resources/Sprite"
