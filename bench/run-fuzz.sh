#!/usr/bin/env bash
# run-fuzz.sh [-t seconds] [-r runs] [-j parallel] [target ...]
# Builds the libFuzzer targets tests/fuzz/<Name>_fuzz.cpp natively with clang (ASan, UBSan) and
# runs each for the given time (-t; 60 s when neither limit is given) or number of executions
# (-r), whichever ends first, `parallel` at a
# time (1 by default), on its seed corpus tests/fuzz/corpus/<Name>/ plus a working corpus under
# the build folder. Prints executions and findings per target; exits 1 when any target found
# something (the input that showed it is kept under build/fuzz/findings/<Name>/).
#
# A target names the logic sources it needs in a comment line of its own:
#   // fuzz-sources: src/base/Wildcard.cpp src/base/TextUtil.cpp
# (as many such lines as it takes), and may set its longest input (256 bytes by default):
#   // fuzz-max-len: 1024
# so adding a target is adding one file.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
out="${ZANDOR_FUZZ_OUT:-${ZANDOR_BUILD:-$ROOT/build}/fuzz}"
seconds=""
runs=""
parallel=1
while getopts "t:r:j:" opt; do
  case "$opt" in
    t) seconds="$OPTARG" ;;
    r) runs="$OPTARG" ;;
    j) parallel="$OPTARG" ;;
    *) echo "usage: $0 [-t seconds] [-r runs] [-j parallel] [target ...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ -z "$seconds" ] && [ -z "$runs" ] && seconds=60

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$ROOT"/tests/fuzz/*_fuzz.cpp; do
    name="$(basename "$f")"
    targets+=("${name%_fuzz.cpp}")
  done
fi

mkdir -p "$out/bin" "$out/logs"
flags=(-std=c++20 -O2 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all
       -I"$ROOT/src" -I"$ROOT/tests/fixtures")

build() {
  local name="$1" src="$ROOT/tests/fuzz/$1_fuzz.cpp" bin="$out/bin/$1_fuzz"
  [ -f "$src" ] || { echo "no target $src" >&2; return 1; }
  local sources=()
  # shellcheck disable=SC2207
  sources=($(sed -n 's|^// fuzz-sources:||p' "$src"))
  local deps=("$src")
  for s in "${sources[@]}"; do deps+=("$ROOT/$s"); done
  local stale=""
  if [ ! -x "$bin" ]; then stale=1; else
    for d in "${deps[@]}"; do [ "$d" -nt "$bin" ] && stale=1; done
    # Headers of the logic may change too.
    if [ -z "$stale" ] && [ -n "$(find "$ROOT/src" "$ROOT/tests/fixtures" -name '*.h' -newer "$bin" -print -quit)" ]; then
      stale=1
    fi
  fi
  if [ -n "$stale" ]; then
    local abs=()
    for s in "${sources[@]}"; do abs+=("$ROOT/$s"); done
    clang++ "${flags[@]}" "$src" "${abs[@]}" -o "$bin.tmp" && mv "$bin.tmp" "$bin"
  fi
}

run_one() {
  local name="$1" bin="$out/bin/$1_fuzz" log="$out/logs/$1.log"
  local work="$out/corpus/$name" seeds="$ROOT/tests/fuzz/corpus/$name" found="$out/findings/$name"
  rm -rf "$found"
  mkdir -p "$work" "$found"
  local dirs=("$work")
  [ -d "$seeds" ] && dirs+=("$seeds")
  local limit=()
  [ -n "$seconds" ] && limit+=(-max_total_time="$seconds")
  [ -n "$runs" ] && limit+=(-runs="$runs")
  # A target may set its longest input: // fuzz-max-len: N (256 bytes unless it does).
  local maxLen
  maxLen="$(sed -n 's|^// fuzz-max-len: *\([0-9]*\).*|\1|p' "$ROOT/tests/fuzz/${name}_fuzz.cpp")"
  local rc=0
  "$bin" "${limit[@]}" -max_len="${maxLen:-256}" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
    -artifact_prefix="$found/" "${dirs[@]}" >"$log" 2>&1 || rc=$?
  echo "$rc" >"$log.rc"
}

# Build `parallel` at a time as well; a target that does not build stops the run.
pids=()
for t in "${targets[@]}"; do
  build "$t" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$parallel" ]; then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
done
for p in "${pids[@]}"; do wait "$p"; done

running=0
for t in "${targets[@]}"; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then wait -n || true; running=$((running - 1)); fi
done
wait

failed=0
printf '%-20s %14s %8s %10s  %s\n' target executions seconds exec/s findings
for t in "${targets[@]}"; do
  log="$out/logs/$t.log"
  rc="$(cat "$log.rc")"
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  secs="$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)"
  speed="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  findings="$(find "$out/findings/$t" -type f | wc -l)"
  if [ "$rc" != 0 ]; then
    [ "$findings" = 0 ] && findings=1
    failed=1
  fi
  printf '%-20s %14s %8s %10s  %s\n' "$t" "${execs:-?}" "${secs:-?}" "${speed:-?}" "$findings"
  if [ "$rc" != 0 ]; then
    grep -m5 -E 'ERROR|runtime error|SUMMARY|Test unit written' "$log" | sed 's/^/    /' || true
  fi
done
exit "$failed"
