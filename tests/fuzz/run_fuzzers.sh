#!/bin/bash
# Runs every fuzz target built in BUILD_DIR for SECONDS each, JOBS at a time, each on a working
# corpus in BUILD_DIR/corpus seeded from the committed one. Prints libFuzzer's closing figures
# per target; fails when a target found a crash, a broken property, a timeout or too much memory
# (the input is kept in BUILD_DIR/artifacts).
#   tests/fuzz/run_fuzzers.sh BUILD_DIR [SECONDS] [JOBS] [TARGET...]
set -u
build=${1:?build folder}
seconds=${2:-180}
jobs=${3:-2}
shift $(( $# < 3 ? $# : 3 ))
here=$(cd "$(dirname "$0")" && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(picture_probe settings_text password_file picture_loading)
fi
mkdir -p "$build/corpus" "$build/artifacts" "$build/logs"
# The targets write their input to files; in memory, the disk's syncs do not slow them.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
# Qt's decoders warn about every broken input they meet.
export QT_LOGGING_RULES='qt.gui.imageio*=false'

run_one() {
    local name=$1
    mkdir -p "$build/corpus/$name" "$build/artifacts/$name"
    # Leaks inside Qt's caches are not ours to chase, as in the test suite.
    ASAN_OPTIONS=detect_leaks=0 "$build/tests/fuzz/fuzz_$name" \
        -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$name/" \
        "$build/corpus/$name" "$here/corpus/$name" >"$build/logs/$name.log" 2>&1
}

status=0
running=0
for name in "${targets[@]}"; do
    run_one "$name" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || status=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || status=1
    running=$((running - 1))
done

for name in "${targets[@]}"; do
    log="$build/logs/$name.log"
    echo "== $name"
    grep -E '^#[0-9]+[[:space:]]+DONE|^Done [0-9]+ runs|stat::number_of_executed_units|stat::peak_rss_mb' "$log"
    echo "corpus files: $(find "$build/corpus/$name" -type f | wc -l)"
    # libFuzzer also keeps inputs that merely ran slowly; only the others are faults.
    slow=$(find "$build/artifacts/$name" -type f -name 'slow-unit-*' | wc -l)
    [ "$slow" -gt 0 ] && echo "slow inputs kept: $slow"
    found=$(find "$build/artifacts/$name" -type f ! -name 'slow-unit-*' | wc -l)
    if [ "$found" -gt 0 ]; then
        echo "FOUND $found input(s):"
        find "$build/artifacts/$name" -type f ! -name 'slow-unit-*'
        status=1
    fi
done
exit $status
