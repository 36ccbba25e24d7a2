#!/usr/bin/env bash
# The viewer against djpeg, side by side in one run on the photo corpus:
#
#   bench/run_viewer.sh [BUILD]     (BUILD defaults to build/release)
#
# A step to the next picture after a pause of one second and without pause, from the key to the
# picture drawn, against a full decode by djpeg of the same file (goals: at most 0.05 and 0.5
# times); the strip build per thumbnail against djpeg -scale 1/8 (goal: at most 0.2 times).
# The corpus is made once into build/corpus by bench/make_corpus.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/release}
CORPUS=${CORPUS:-build/corpus}
BENCH=$BUILD/bench/viewer_bench

[ -x "$BENCH" ] || { echo "build $BENCH first (make release)" >&2; exit 1; }
command -v djpeg >/dev/null || { echo "djpeg is missing (libjpeg-turbo-progs)" >&2; exit 1; }
[ -d "$CORPUS/jpg" ] || bash bench/make_corpus.sh "$CORPUS"
QT_QPA_PLATFORM=offscreen "$BENCH" "$CORPUS/jpg"
