#!/usr/bin/env bash
# Installs the build into a prefix with blanks under a DESTDIR, again over itself, and without
# DESTDIR, and checks that exactly the expected files land, each in its place; validates the
# desktop entry and the AppStream metainfo where they were installed; then makes the Debian
# package of the same build and checks its fields, its file list and what lintian says.
#
# usage: install_test.sh CMAKE CPACK BUILD_DIR SOURCE_DIR VERSION
set -u

readonly cmake=$1 cpack=$2 build=$3 source=$4 version=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

expected_files() {
    local size
    echo bin/lumora
    echo share/applications/lumora.desktop
    echo share/doc/lumora/README.md
    (cd "$source/docs" && for f in *.png; do echo "share/doc/lumora/docs/$f"; done)
    for size in 16 22 24 32 48 64 128 256; do echo "share/icons/hicolor/${size}x$size/apps/lumora.png"; done
    echo share/icons/hicolor/scalable/apps/lumora.svg
    echo share/man/man1/lumora.1.gz
    echo share/metainfo/lumora.metainfo.xml
}
expected_files | sort > "$work/expected"

# check_tree ROOT LABEL: the files under ROOT are exactly the expected ones.
check_tree() {
    (cd "$1" && find . -type f -o -type l | sed 's|^\./||' | sort) > "$work/found"
    diff -u "$work/expected" "$work/found" || fail "$2: installed files differ"
}

# The width and height a PNG's header gives.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }

prefix="$work/a prefix/with blanks"
for round in first second; do
    DESTDIR="$work/dest dir" "$cmake" --install "$build" --prefix "$prefix" > "$work/log" 2>&1 ||
        { cat "$work/log"; fail "the $round install failed"; }
done
root="$work/dest dir$prefix"
check_tree "$root" "DESTDIR install"
env -u DESTDIR "$cmake" --install "$build" --prefix "$work/plain" > "$work/log" 2>&1 ||
    { cat "$work/log"; fail "the install without DESTDIR failed"; }
check_tree "$work/plain" "install without DESTDIR"

[ -x "$root/bin/lumora" ] || fail "the program is not executable"
for size in 16 22 24 32 48 64 128 256; do
    got=$(png_size "$root/share/icons/hicolor/${size}x$size/apps/lumora.png")
    [ "$got" = "${size}x$size" ] || fail "the ${size}px icon is $got"
done
grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$root/share/icons/hicolor/scalable/apps/lumora.svg" ||
    fail "the scalable icon is no SVG"
gzip -t "$root/share/man/man1/lumora.1.gz" || fail "the manual page is no gzip file"
zcat "$root/share/man/man1/lumora.1.gz" | grep -q "^\.TH LUMORA 1 .*$version" ||
    fail "the manual page does not carry version $version"

echo "== desktop-file-validate"
desktop-file-validate "$root/share/applications/lumora.desktop" || fail "desktop-file-validate"
echo "== appstreamcli validate --no-net"
# The component is named as its desktop entry is, lumora; the program has no domain of its own to
# make a reverse-DNS name from, so that one hint is only information.
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info \
    "$root/share/metainfo/lumora.metainfo.xml" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$root/share/metainfo/lumora.metainfo.xml" ||
    fail "the metainfo names no release $version"

echo "== package"
"$cpack" --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/log" 2>&1 ||
    { cat "$work/log"; fail "cpack failed"; }
deb=$(find "$work/package" -maxdepth 1 -name 'lumora_*.deb')
if [ -z "$deb" ]; then
    fail "no package was made"
else
    dpkg-deb --info "$deb" > "$work/info" || fail "dpkg-deb cannot read the package"
    cat "$work/info"
    for field in "Package: lumora" "Version: $version" "Section: graphics"; do
        grep -q "^ $field\$" "$work/info" || fail "the package has no '$field'"
    done
    grep -q '^ Depends: .*libqt6widgets6.*qt6-qpa-plugins' "$work/info" ||
        grep -q '^ Depends: .*qt6-qpa-plugins.*libqt6widgets6' "$work/info" ||
        fail "the package depends neither on Qt's widgets (found by dpkg-shlibdeps) nor on its X11 plugin"
    dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | sort \
        > "$work/found"
    diff -u "$work/expected" "$work/found" || fail "the package's files differ"
    if command -v lintian > /dev/null; then
        echo "== lintian"
        # The test build carries the sanitizers, which dpkg-shlibdeps rightly lists. Lintian must
        # find no error and no warning but these two: the project states no licence yet (so no
        # copyright file) and keeps no changelog.
        lintian --tag-display-limit 0 "$deb" 2>&1 | grep -E '^[EW]: ' | sort -u > "$work/lintian"
        cat "$work/lintian"
        grep -vE ': (no-copyright-file|no-changelog)( |$)' "$work/lintian" &&
            fail "lintian reports errors or warnings"
    fi
fi

[ "$failures" -eq 0 ] && echo "PASS"
[ "$failures" -eq 0 ]
