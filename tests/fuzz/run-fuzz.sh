#!/usr/bin/env bash
# Runs each fuzz target of a libFuzzer build for a while on a working copy of its committed seeds.
#   tests/fuzz/run-fuzz.sh BUILD_DIR [SECONDS] [TARGET...]
# Without targets it runs every one the build lists in BUILD_DIR/tests/fuzz/fuzz-targets.txt.
# New inputs stay in BUILD_DIR/fuzz-corpus/<target>/ (the committed seeds are never touched); what the
# fuzzer finds (crash-*, leak-*, timeout-*, oom-*) goes to BUILD_DIR/fuzz-findings/<target>/. A finding
# does not stop the run: every target gets its time. Exits 1 when any target found something or was not
# built.
set -uo pipefail

build=${1:?usage: run-fuzz.sh BUILD_DIR [SECONDS] [TARGET...]}
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
list=$build/tests/fuzz/fuzz-targets.txt
if [ ${#targets[@]} -eq 0 ]; then
    if [ ! -f "$list" ]; then
        echo "run-fuzz.sh: $list is missing: configure $build with -DZIB_FUZZ=ON first" >&2
        exit 2
    fi
    mapfile -t targets < <(grep -v '^[[:space:]]*$' "$list")
fi

max_len() {
    case $1 in
    ValueParsers) echo 512 ;;
    *) echo 8192 ;;
    esac
}

found=0
summary=()
for target in "${targets[@]}"; do
    binary=$build/tests/fuzz/${target}Fuzz
    if [ ! -x "$binary" ]; then
        summary+=("$target: not built ($binary is missing)")
        found=1
        continue
    fi
    corpus=$build/fuzz-corpus/$target
    findings=$build/fuzz-findings/$target
    mkdir -p "$corpus" "$findings"
    cp -n "$here/corpus/$target"/* "$corpus"/ 2>/dev/null || true
    dict=()
    [ -f "$here/dict/$target.dict" ] && dict=(-dict="$here/dict/$target.dict")
    log=$build/fuzz-findings/$target.log
    echo "== $target: ${seconds}s (log: $log)"
    before=$(find "$findings" -type f | wc -l)
    # Fork mode with ignore_crashes: a crash is saved and the run goes on for the whole time.
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "$binary" "$corpus" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -max_total_time="$seconds" -max_len="$(max_len "$target")" -timeout=20 -rss_limit_mb=4096 \
        -artifact_prefix="$findings/" -print_final_stats=1 "${dict[@]}" >"$log" 2>&1
    after=$(find "$findings" -type f | wc -l)
    stats=$(grep -E '^#[0-9]+: cov:' "$log" | tail -1)
    summary+=("$target: $((after - before)) new findings; last: ${stats:-no stats (see log)}")
    [ "$after" -gt "$before" ] && found=1
done

echo
printf '%s\n' "${summary[@]}"
exit $found
