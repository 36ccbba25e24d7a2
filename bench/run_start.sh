#!/usr/bin/env bash
# The grid as a person meets it, against djpeg, side by side in one run:
#
#   bench/run_start.sh [BUILD]      (BUILD defaults to build/release)
#
# The real program on a real X server (Xvfb with openbox) opens the 70-photo corpus from its
# command line; the time runs from its start to the main window's caption "70/70" (every thumbnail
# drawn). Beside it, `djpeg -scale 1/8` decodes the same files one after another. Each figure is
# the median of RUNS runs, taken in turn so that both sides meet the same load.
#   first  an empty thumbnail cache (goal: at most 0.25 times djpeg)
#   cached the same folder opened again, drawn from the thumbnail cache the first run wrote,
#          start-up included (goal: at most 0.15 times djpeg)
# The corpus is made once into build/corpus by bench/make_corpus.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/release}
CORPUS=$(realpath "${CORPUS:-build/corpus}")
RUNS=${RUNS:-5}
LUMORA=$(realpath "$BUILD/lumora")

for tool in Xvfb openbox xdotool xprop djpeg; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (make deps)" >&2; exit 1; }
done
[ -x "$LUMORA" ] || { echo "build $LUMORA first (make release)" >&2; exit 1; }
[ -d "$CORPUS/jpg" ] || bash bench/make_corpus.sh "$CORPUS"
files=("$CORPUS"/jpg/*.jpg)
count=${#files[@]}
cat "${files[@]}" >/dev/null # every side reads from the page cache

# shellcheck source=../tools/x_session.sh
source tools/x_session.sh
work=$(mktemp -d)
lumora_pid=""
trap 'end_x_work "$lumora_pid"' EXIT
start_x_session "$work" 1024x768

# Settings of their own: every picture of the folder on one page.
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME/Lumora_Rodarez" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[Lumora_Rodarez]\r\nMaisu_Limit=2\r\nMaisu_Max=2000\r\n' \
    >"$XDG_CONFIG_HOME/Lumora_Rodarez/Lumora_Rodarez.ini"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Milliseconds from the program's start to the caption "COUNT/COUNT" with the thumbnail cache
# CACHE; the program then ends after a pause for the cache writes.
lumora_once() {
    local cache=$1 start end
    start=$(date +%s%N)
    XDG_CACHE_HOME="$cache" "$LUMORA" "$CORPUS/jpg" >"$work/lumora.log" 2>&1 &
    lumora_pid=$!
    # The caption is watched through the X server's property events, not by polling: a poll that
    # starts xdotool every few milliseconds took a tenth of the two cores from the program timed.
    # Only the first caption (the first thumbnail drawn) is looked for by polling.
    local window="" line drawn=""
    until window=$(xdotool search --name "^[0-9]+/$count" 2>/dev/null | head -n 1) && [ -n "$window" ]; do
        kill -0 "$lumora_pid" 2>/dev/null || { echo "lumora ended early" >&2; exit 1; }
        sleep 0.005
    done
    while read -r line; do
        [[ $line == *"\"$count/$count"* ]] && drawn=yes && break
    done < <(exec xprop -spy -id "$window" _NET_WM_NAME)
    end=$(date +%s%N)
    kill $! 2>/dev/null || true
    [ -n "$drawn" ] || { echo "the window closed before $count/$count" >&2; exit 1; }
    sleep 1
    kill "$lumora_pid" && wait "$lumora_pid" 2>/dev/null || true
    lumora_pid=""
    echo $(((end - start) / 1000000))
}

djpeg_once() {
    local start end
    start=$(date +%s%N)
    for f in "${files[@]}"; do djpeg -scale 1/8 "$f" >/dev/null; done
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

firsts=() cached=() djpegs=()
for run in $(seq "$RUNS"); do
    cache="$work/cache-$run"
    mkdir -p "$cache"
    firsts+=("$(lumora_once "$cache")")
    djpegs+=("$(djpeg_once)")
    cached+=("$(lumora_once "$cache")")
done
first=$(printf '%s\n' "${firsts[@]}" | median)
again=$(printf '%s\n' "${cached[@]}" | median)
djpeg=$(printf '%s\n' "${djpegs[@]}" | median)
echo "== start to caption $count/$count, the real program under Xvfb (median of $RUNS runs; $(nproc) cores)"
awk -v f="$first" -v c="$again" -v d="$djpeg" -v n="$count" 'BEGIN {
    printf "first opening   %6d ms   djpeg -scale 1/8 over the %d files %6d ms   ratio %.2f\n", f, n, d, f / d
    printf "from the cache  %6d ms   djpeg -scale 1/8 over the %d files %6d ms   ratio %.2f\n", c, n, d, c / d }'
echo "runs: first ${firsts[*]}   cached ${cached[*]}   djpeg ${djpegs[*]}"
