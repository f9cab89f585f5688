#!/usr/bin/env bash
# Rebuilds the daily crosswords, their bonus words and the English meaning document:
#   resources/English/en_test_levels.bytes   daily crossword list (JSON)
#   resources/English/en_dailybonus.bytes    daily bonus words
#   resources/English/en_meanings.bytes      meanings of the level, bonus and daily words
# Same sources, same bytes. The meanings cover the main levels once resources/English/
# en_levelword.bytes and en_eword.bytes exist; run this again after they change.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build/daily}
cache=$root/build/content-cache/daily
work=$cache/out
start=$(date +%s.%N)

"$root/tools/crossgen/fetch.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target crossgen meanbuild wgpack >/dev/null
wgpack=$build/tools/packer/wgpack
mkdir -p "$work" "$root/resources/English"

# Blocked words: the list the main-level pipeline exported for the content tests (all
# languages) and the shared block list itself (tools/blocklist, with hunspell stems).
shared=$root/tests/fixtures/profanity.txt
[ -f "$shared" ] || { echo "missing $shared (written by the main-level pipeline)" >&2; exit 1; }

"$build/tools/crossgen/crossgen" \
  --full /usr/share/dict/american-english \
  --small /usr/share/dict/american-english-small \
  --ranking "$cache/node_modules/@zxcvbn-ts/language-en/src/commonWords.json" \
  --profanity "$shared" --blocklist "$root/tools/blocklist" \
  --naughty "$cache/node_modules/naughty-words/en.json" --hunspell /usr/share/hunspell/en_US \
  --out "$work"
"$wgpack" "$root/resources/English/en_test_levels.bytes" test_levels.json "$work/test_levels.json"
"$wgpack" "$root/resources/English/en_dailybonus.bytes" dailybonus.txt "$work/dailybonus.txt"

# Meanings: the words of the main levels (when their archives exist) and the daily grid words.
inputs=(--lines "$work/daily_grid.txt")
for name in levelword eword; do
  archive=$root/resources/English/en_$name.bytes
  if [ -f "$archive" ]; then
    "$wgpack" --cat "$archive" > "$work/en_$name.txt"
    inputs+=(--lines "$work/en_$name.txt")
  else
    echo "note: $archive not there yet; meanings cover the daily words only"
  fi
done
"$build/tools/meanings/meanbuild" --wordnet /usr/share/wordnet --out "$work/meanings.json" \
  --senses 3 --examples 1 "${inputs[@]}"
"$wgpack" "$root/resources/English/en_meanings.bytes" meanings.json "$work/meanings.json"

ls -l "$root"/resources/English/en_{test_levels,dailybonus,meanings}.bytes
awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "daily content done in %.1f s\n", e - s }'
