#!/usr/bin/env bash
# Rebuilds the main-level archives of all 17 languages from the word lists, byte for byte:
#   1. installs the word lists (tools/wordlists/fetch.sh, only what is missing),
#   2. builds levelgen and wgpack,
#   3. writes the level texts into build/content-cache/out,
#   4. packs them into resources/English/en_{levelword,eword,sword}.bytes and
#      resources/Level/<prefix>wordlevels.bytes, and refreshes tests/fixtures/profanity.txt
#      (the block list's exact entries, all languages) and tests/fixtures/blocked_forms.txt
#      (every dictionary form it removed, per language).
# Usage: tools/levelgen/regenerate.sh [LANG...]   (default: all languages)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cache=$root/build/content-cache
build=${WG_CONTENT_BUILD:-$root/build/content}
lists=$("$root/tools/wordlists/fetch.sh" "$cache" | tail -1)

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWG_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target levelgen wgpack >/dev/null

out=$cache/out
rm -rf "$out"
mkdir -p "$out"
"$build/tools/levelgen/levelgen" --lists "$lists" --npm "$cache/npm/node_modules" \
  --blocklist "$root/tools/blocklist" --out "$out" \
  --profanity-out "$out/profanity.txt" --blocked-report "$out/blocked_report.tsv" "$@"

pack() {  # staged text → archive
  local txt=$1 arc=$2
  mkdir -p "$(dirname "$arc")"
  "$build/tools/packer/wgpack" "$arc" "$(basename "${arc%.bytes}").txt" "$txt"
}
for f in "$out"/English/*.txt; do
  [ -e "$f" ] || continue
  pack "$f" "$root/resources/English/$(basename "${f%.txt}").bytes"
done
for f in "$out"/Level/*.txt; do
  [ -e "$f" ] || continue
  pack "$f" "$root/resources/Level/$(basename "${f%.txt}").bytes"
done
# The profanity list covers all languages only when every language was generated.
if [ $# -eq 0 ]; then
  cp "$out/profanity.txt" "$root/tests/fixtures/profanity.txt"
  cp "$out/blocked_forms.txt" "$root/tests/fixtures/blocked_forms.txt"
fi
echo "regenerated into $root/resources"
