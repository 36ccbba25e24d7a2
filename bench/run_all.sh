#!/usr/bin/env bash
# Runs every benchmark on a release build: bench/run_all.sh BUILD
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build/release}
bash bench/run_listing.sh "$BUILD"
bash bench/run_grid.sh "$BUILD"
bash bench/run_viewer.sh "$BUILD"
bash bench/run_start.sh "$BUILD"
