#!/usr/bin/env bash
# Rebuilds the English meaning document resources/English/en_meanings.bytes on its own, from
# the committed level files: the grid words of resources/English/en_levelword.bytes and of the
# daily crosswords (en_test_levels.bytes) must each get an entry (meanbuild stops and names the
# words that would not), the bonus words of en_eword.bytes get one where there is something to
# say. Same sources, same bytes. Run it after the level files change.
#   BUILD_DIR=...   builds meanbuild and wgpack elsewhere (default build/meanings)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/meanings}
work=$root/build/content-cache/meanings
start=$(date +%s.%N)

# WordNet 3.0 from Debian, installed only when missing.
if ! dpkg-query -W -f='${Status}' wordnet-base 2>/dev/null | grep -q 'install ok installed'; then
  echo "Installing missing package: wordnet-base"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends wordnet-base
fi
[ -f /usr/share/wordnet/cntlist.rev ] || { echo "missing /usr/share/wordnet/cntlist.rev" >&2; exit 1; }

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWG_BUILD_TOOLS=ON >/dev/null
cmake --build "$build" --target meanbuild wgpack >/dev/null
wgpack=$build/tools/packer/wgpack
mkdir -p "$work"

for name in levelword eword test_levels; do
  archive=$root/resources/English/en_$name.bytes
  [ -f "$archive" ] || { echo "missing $archive" >&2; exit 1; }
  "$wgpack" --cat "$archive" > "$work/en_$name.txt"
done
"$build/tools/meanings/meanbuild" --wordnet /usr/share/wordnet --out "$work/meanings.json" \
  --senses 3 --examples 1 \
  --written "$root/tools/meanings/written_meanings.txt" --coarse "$root/tools/meanings/coarse_senses.txt" \
  --grid "$work/en_levelword.txt" --crosswords "$work/en_test_levels.txt" --lines "$work/en_eword.txt"
"$wgpack" "$root/resources/English/en_meanings.bytes" meanings.json "$work/meanings.json"

ls -l "$root/resources/English/en_meanings.bytes"
awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "meanings done in %.1f s\n", e - s }'
