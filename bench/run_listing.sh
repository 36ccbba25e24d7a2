#!/usr/bin/env bash
# The folder listing and the tree walk against find(1), side by side in one run.
#
#   bench/run_listing.sh [BUILD]     (BUILD defaults to build/release)
#
# 20,000 small JPEG files in one folder: our listing (scan, attributes, sort) against
#   find DIR -maxdepth 1 -type f -iname '*.jpg' -printf '%m %p\n' | sort
# 5,000 folders in a tree: our walk against
#   find DIR -type d
# Goal: each within 3 times the find figure. The fixtures are made once into build/bench-listing.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/release}
FIXTURES=${FIXTURES:-build/bench-listing}
BENCH=$BUILD/bench/listing_bench

[ -x "$BENCH" ] || { echo "build $BENCH first (make release)" >&2; exit 1; }
mkdir -p "$FIXTURES"
"$BENCH" --files 20000 --folders 5000 --runs "${RUNS:-5}" --keep "$FIXTURES"
