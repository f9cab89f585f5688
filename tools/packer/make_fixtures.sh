#!/usr/bin/env bash
# Builds wgpack and regenerates the test archives under tests/fixtures/ from the texts in
# tests/fixtures/src/. The output is repeatable, so a rerun leaves the committed archives
# byte for byte unchanged.
#   tools/packer/make_fixtures.sh            rewrite the archives
#   tools/packer/make_fixtures.sh --check    rebuild them in a temporary folder and fail when
#                                            they differ from the committed ones
# WGPACK_BUILD chooses the build folder (default build/packer).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${WGPACK_BUILD:-$root/build/packer}
check=0
[ "${1:-}" = --check ] && check=1

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target wgpack >/dev/null
wgpack="$build/tools/packer/wgpack"

src="$root/tests/fixtures/src"
if [ $check = 1 ]; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
else
  out="$root/tests/fixtures"
fi
mkdir -p "$out/res/English" "$out/res/Level" "$out/archive"

# Game data in the layout of the packaged resources (a ResourceStore root).
for f in en_levelword en_eword en_sword en_test_levels en_dailybonus; do
  "$wgpack" "$out/res/English/$f.bytes" "$f.txt" "$src/res/English/$f.txt"
done
"$wgpack" "$out/res/Level/de_wordlevels.bytes" de_wordlevels.txt "$src/res/Level/de_wordlevels.txt"

# Archives for the reader's error paths.
a="$src/archive"
"$wgpack" "$out/archive/two_entries.bytes" first.txt "$a/first.txt" second.txt "$a/second.txt"
"$wgpack" "$out/archive/empty_name.bytes" kept.txt "$a/kept.txt" "" "$a/skipped.txt"
"$wgpack" "$out/archive/empty_last_entry.bytes" kept.txt "$a/kept.txt" empty.txt "$a/empty.txt"
"$wgpack" "$out/archive/mixed_line_ends.bytes" mixed.txt "$a/mixed_line_ends.txt"
"$wgpack" --password-file "$a/wrong_password.txt" "$out/archive/wrong_password.bytes" \
  locked.txt "$a/locked.txt"
# The first half of a good archive: no central directory.
size=$(stat -c %s "$out/archive/two_entries.bytes")
head -c $((size / 2)) "$out/archive/two_entries.bytes" > "$out/archive/truncated.bytes"

if [ $check = 1 ]; then
  status=0
  for f in $(cd "$out" && find res archive -name '*.bytes' | sort); do
    if ! cmp -s "$out/$f" "$root/tests/fixtures/$f"; then
      echo "fixture differs from its source: tests/fixtures/$f" >&2
      status=1
    fi
  done
  [ $status = 0 ] && echo "fixtures are up to date"
  exit $status
fi
echo "fixtures written under tests/fixtures/"
