#!/bin/sh
# Runs the fuzz targets of a WD_FUZZ build, each over its seeds and its corpus:
#   fuzz/run.sh <build folder> <seconds per target> <targets at once> [target ...]
# A target whose seed writer fails, or that crashes, leaks or hangs, fails the run; its log and the
# input that failed stay in <build folder>/fuzz-run/<target>/. With WD_FUZZ_FINDINGS=report (CI),
# only a failure on the seeds themselves fails the run: what the timed search finds beyond them is
# reported with its input, so that a run's outcome does not hang on the search's luck.
set -eu
build=$1
seconds=$2
jobs=$3
shift 3
list=$build/fuzz_targets.txt
[ -f "$list" ] || { echo "no $list: configure $build with -DWD_FUZZ=ON" >&2; exit 2; }

# One target: fresh seeds, then libFuzzer over the kept corpus and the seeds.
run_one() {
    line=$(awk -v n="$1" '$1 == n' "$list")
    [ -n "$line" ] || { echo "$1: no such fuzz target" >&2; return 1; }
    set -- $line
    name=$1 program=$2 writer=$3
    dir=$build/fuzz-run/$name
    rm -rf "$dir/seeds" "$dir/crash-"* "$dir/leak-"* "$dir/timeout-"* "$dir/oom-"*
    mkdir -p "$dir/seeds" "$dir/corpus"
    if [ "$writer" != "-" ] && ! "$writer" "$dir/seeds" >"$dir/log" 2>&1; then
        echo "FAIL $name: its seed writer failed (see $dir/log)"
        return 1
    fi
    if ! "$program" -runs=0 -timeout=20 -rss_limit_mb=2048 -artifact_prefix="$dir/" "$dir/seeds" \
        >>"$dir/log" 2>&1; then
        echo "FAIL $name on its seeds (see $dir/log):"
        tail -n 40 "$dir/log"
        return 1
    fi
    if "$program" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$dir/" "$dir/corpus" "$dir/seeds" >>"$dir/log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log")
        echo "ok   $name: $runs runs, corpus of $(ls "$dir/corpus" | wc -l)"
    elif [ "${WD_FUZZ_FINDINGS:-}" = report ]; then
        echo "FOUND $name: its seeds pass; the search found an input that fails, kept in $dir/:"
        ls "$dir" | grep -E '^(crash|leak|timeout|oom)-' || true
        tail -n 40 "$dir/log"
    else
        echo "FAIL $name (see $dir/log):"
        tail -n 40 "$dir/log"
        return 1
    fi
}

if [ "${WD_FUZZ_ONE:-}" ]; then
    run_one "$WD_FUZZ_ONE"
    exit
fi
[ $# -gt 0 ] || set -- $(awk '{print $1}' "$list")
echo "fuzzing $# targets for ${seconds}s each, $jobs at once"
printf '%s\n' "$@" | xargs -P "$jobs" -I{} env WD_FUZZ_ONE={} sh "$0" "$build" "$seconds" "$jobs"
