#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build/fuzz and runs each for SECONDS (default 60), or only the targets named.
# Usage: fuzz/run.sh [SECONDS] [target...]      fuzz/run.sh --list
# The committed seeds in fuzz/corpus/<target>/ are read; what a run adds goes to
# build/fuzz/corpus/<target>/, crashing inputs to build/fuzz/artifacts/<target>/.
# FUZZ_JOBS=N runs N targets at the same time (default 1).
# Exits non-zero when a target crashed (or broke one of its checks) or could not be built.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build="$root/build/fuzz"
jobs=$(nproc)

targets_all=()
for f in "$here"/targets/*.cpp; do targets_all+=("$(basename "$f" .cpp)"); done
if [ "${1:-}" = --list ]; then printf '%s\n' "${targets_all[@]}"; exit 0; fi

seconds=${1:-60}
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: fuzz/run.sh [SECONDS] [target...]" >&2; exit 2; }
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${targets_all[@]}")
for t in "${targets[@]}"; do
  [ -f "$here/targets/$t.cpp" ] || { echo "no fuzz target '$t' (fuzz/run.sh --list)" >&2; exit 2; }
done

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DWG_FUZZ=ON -DWG_SANITIZE=ON -DWG_BUILD_TESTS=OFF -DWG_BUILD_TOOLS=OFF -DWG_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target $(printf 'fuzz_%s ' "${targets[@]}")

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
parallel=${FUZZ_JOBS:-1}   # targets run at the same time

# Runs one target; its summary line goes to $build/logs/<target>.result.
run_one() {
  local t=$1 work="$build/corpus/$1" art="$build/artifacts/$1" log="$build/logs/$1.log"
  mkdir -p "$work" "$art" "$build/logs"
  local seeds=() dict=()
  [ -d "$here/corpus/$t" ] && seeds+=("$here/corpus/$t")
  [ -f "$here/dict/$t.dict" ] && dict=(-dict="$here/dict/$t.dict")
  local rc=0
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$art/" "${dict[@]}" "$work" "${seeds[@]}" >"$log" 2>&1 || rc=$?
  local runs cov
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)
  if [ $rc -ne 0 ]; then
    printf '%-16s FAILED (exit %d) after %s runs; log %s\n' "$t" "$rc" "${runs:-?}" "$log" >"$build/logs/$t.result"
    grep -E 'ERROR: |FUZZ_CHECK|runtime error|Test unit written' "$log" | head -5 >>"$build/logs/$t.result" || true
  else
    printf '%-16s ok  %5ss  %11s runs  cov %s\n' "$t" "$seconds" "${runs:-?}" "${cov:-?}" >"$build/logs/$t.result"
  fi
  return $rc
}

failed=0
pids=()
for t in "${targets[@]}"; do
  echo "== $t: ${seconds}s"
  rm -f "$build/logs/$t.result"
  run_one "$t" &
  pids+=($!)
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
done
for p in "${pids[@]}"; do wait "$p" || true; done
# libFuzzer ends without running exit handlers: remove the work folders of ended runs.
for d in /dev/shm/wg_fuzz_* "${TMPDIR:-/tmp}"/wg_fuzz_*; do
  [ -d "$d" ] || continue
  kill -0 "${d##*_}" 2>/dev/null || rm -rf "$d"
done
echo
for t in "${targets[@]}"; do
  if [ -f "$build/logs/$t.result" ]; then cat "$build/logs/$t.result"; else echo "$t: no result"; fi
  grep -q ' ok ' "$build/logs/$t.result" 2>/dev/null || failed=1
done
exit $failed
