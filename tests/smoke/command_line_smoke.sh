#!/usr/bin/env bash
# The real program's answers that open no window, with no display at all: --help and -h print the
# usage and exit 0 whatever else is given, --version prints the version, an unknown option prints
# an error and the usage to standard error and exits 2. None of them may wait for anything.
#
# usage: command_line_smoke.sh PATH_TO_LUMORA VERSION
set -u

readonly lumora=$1
readonly version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# run ARGS...: runs the program without a display; sets status, out and err.
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$lumora" "$@" \
        >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

mkfifo "$work/pipe"
for args in "-h" "--help" "--help /tmp" "/tmp --help --bogus" "--version --help" \
    "-h $work/pipe" "-h /dev/zero"; do
    # shellcheck disable=SC2086 # the words are the arguments
    run $args
    [ "$status" -eq 0 ] || fail "'$args' exits $status"
    [[ $out == "Usage: lumora"* ]] || fail "'$args' prints no usage: $out"
    [[ $out == *Lumora_Rodarez.ini* && $out == *Lumora_Rodarez.dat* ]] ||
        fail "'$args' names no settings or password file"
    [ -z "$err" ] || fail "'$args' writes to standard error: $err"
done

run "" --help
[ "$status" -eq 0 ] || fail "an empty argument before --help exits $status"

for args in "--version" "/tmp --version"; do
    # shellcheck disable=SC2086
    run $args
    [ "$status" -eq 0 ] && [ "$out" = "lumora $version" ] && [ -z "$err" ] ||
        fail "'$args' gives status $status, '$out', '$err'"
done

for args in "--bogus" "-x /tmp" "--help=yes"; do
    # shellcheck disable=SC2086
    run $args
    first=${args%% *}
    [ "$status" -eq 2 ] || fail "'$args' exits $status, not 2"
    [ -z "$out" ] || fail "'$args' writes to standard output"
    [[ $err == "lumora: unknown option '$first'"*"Usage: lumora"* ]] ||
        fail "'$args' gives no error and usage on standard error: $err"
done

[ "$failures" -eq 0 ] && echo "PASS"
[ "$failures" -eq 0 ]
