#!/usr/bin/env bash
# The thumbnail grid against djpeg, and its memory.
#
#   bench/run_grid.sh [BUILD]           (BUILD defaults to build/release)
#
# 1. Wall time per picture of one page of the 70-photo corpus drawn by the program's own grid
#    (offscreen), beside `djpeg -scale 1/8` over the same files, in the same run: on every core,
#    then held to one core with `taskset -c 0`. Goals: at most 0.2 times djpeg on two cores,
#    at most 0.4 times on one. Every run of the grid starts with an empty thumbnail cache.
# 2. Peak resident memory of an "all pictures" page of 20,000 small pictures against the empty
#    program. Goal: at most 40 KB a thumbnail above the empty program.
#
# The corpus comes from bench/make_corpus.sh (Debian wallpaper packages), made once into
# build/corpus; the small pictures are made once into build/bench-small.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/release}
CORPUS=${CORPUS:-build/corpus}
SMALL=${SMALL:-build/bench-small}
SMALL_COUNT=${SMALL_COUNT:-20000}
RUNS=${RUNS:-5}
BENCH=$BUILD/bench/grid_bench
export QT_QPA_PLATFORM=offscreen

[ -x "$BENCH" ] || { echo "build $BENCH first (make release)" >&2; exit 1; }
[ -d "$CORPUS/jpg" ] || bash bench/make_corpus.sh "$CORPUS"
files=("$CORPUS"/jpg/*.jpg)
cat "${files[@]}" > /dev/null # both sides read from the page cache

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Milliseconds a picture for djpeg over every file, run with the given prefix (may be empty).
djpeg_once() {
    local start end
    start=$(date +%s%N)
    for f in "${files[@]}"; do "$@" djpeg -scale 1/8 "$f" > /dev/null; done
    end=$(date +%s%N)
    awk -v ns=$((end - start)) -v n=${#files[@]} 'BEGIN { printf "%.2f\n", ns / 1e6 / n }'
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

grid_once() {
    local cache
    cache=$(mktemp -d -p "$work")
    XDG_CACHE_HOME="$cache" "$@" "$BENCH" page "$CORPUS/jpg" | awk '{ print $6 }'
}

compare() { # label, then the prefix for both sides
    local label=$1; shift
    local grids=() djpegs=() grid djpeg
    # Turn about, so that both sides meet the same load from the rest of the machine.
    for _ in $(seq "$RUNS"); do
        grids+=("$(grid_once "$@")")
        djpegs+=("$(djpeg_once "$@")")
    done
    grid=$(printf '%s\n' "${grids[@]}" | median)
    djpeg=$(printf '%s\n' "${djpegs[@]}" | median)
    awk -v l="$label" -v g="$grid" -v d="$djpeg" -v n=${#files[@]} 'BEGIN {
        printf "%-22s grid %6.2f ms/picture   djpeg -scale 1/8 %6.2f ms/picture   ratio %.2f   (%d pictures, median of runs)\n",
               l, g, d, g / d, n }'
}

echo "== thumbnail page of the photo corpus"
compare "all cores ($(nproc))"
compare "one core (taskset -c 0)" taskset -c 0

echo "== memory of an all-pictures page"
if [ "$(find "$SMALL" -name '*.jpg' 2>/dev/null | wc -l)" -ne "$SMALL_COUNT" ]; then
    rm -rf "$SMALL"
    "$BENCH" make "$SMALL" "$SMALL_COUNT"
fi
export XDG_CACHE_HOME="$work/memory-cache"
empty=$("$BENCH" empty | awk '{ print $2 }')
read -r count peak wall < <("$BENCH" memory "$SMALL" | awk '{ print $2, $4, $6 }')
awk -v e="$empty" -v p="$peak" -v n="$count" -v w="$wall" 'BEGIN {
    printf "empty program %d KiB   page of %d pictures %d KiB   %.1f KiB a thumbnail above empty   (%.1f s to draw)\n",
           e, n, p, (p - e) / n, w / 1000 }'
