#!/usr/bin/env bash
# Checks a built package without installing it: its files are where a Debian system expects them,
# the unpacked program runs from its temporary folder (its version, one headless autoplay run on
# a temporary data folder), and the desktop entry, the AppStream metadata, the manual page and
# the package itself pass Debian's checks.
#   scripts/package-test.sh build-package/herodefence_<version>_amd64.deb   (make package-test)
set -euo pipefail
[ $# -eq 1 ] && [ -f "$1" ] || { echo "usage: package-test.sh PACKAGE.deb" >&2; exit 2; }
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n '1s/^herodefence (\([^)]*\)).*/\1/p' "$here/packaging/changelog")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "package-test: FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "package-test: ok: $*"; }

# Lintian tags that stay, and why, are listed in the README; any other warning or error fails.
accepted_tags=binary-has-unneeded-section,spelling-error-in-binary
if lintian --fail-on error,warning --suppress-tags "$accepted_tags" "$deb" >"$tmp/lintian" 2>&1; then
    pass "lintian"
else
    fail "lintian:"; cat "$tmp/lintian" >&2
fi

root="$tmp/unpacked"
dpkg-deb -x "$deb" "$root"
app_id=$(basename "$(ls "$root"/usr/share/applications/*.desktop)" .desktop)
for path in usr/games/herodefence usr/share/games/herodefence/Configs usr/share/doc/herodefence/copyright \
    usr/share/doc/herodefence/changelog.gz usr/share/man/man6/herodefence.6.gz \
    "usr/share/metainfo/$app_id.metainfo.xml" "usr/share/icons/hicolor/scalable/apps/$app_id.svg"; do
    [ -e "$root/$path" ] || fail "the package has no /$path"
done
for size in 64 128 256; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    file -b "$png" 2>/dev/null | grep -q "PNG image data, $size x $size," && pass "icon ${size}x$size" ||
        fail "$png is not a $size x $size PNG: $(file -b "$png" 2>&1)"
done

# The program runs from the unpacked folder, with nothing of this machine's set-up to help it.
run() { (cd "$tmp" && env -u DISPLAY -u WAYLAND_DISPLAY -u HERODEFENCE_ASSETS -u HERODEFENCE_DATA_DIR \
    HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/.local/share" "$root/usr/games/herodefence" "$@"); }
got=$(run --version 2>&1) && [ "$got" = "herodefence $version" ] && pass "--version: $got" ||
    fail "--version printed '$got', not 'herodefence $version'"
if run --autoplay --runs 1 --seed 1 --data-dir "$tmp/data" >"$tmp/autoplay" 2>&1 &&
    [ -s "$tmp/data/runs.jsonl" ] && ! grep -q '^\[error\]' "$tmp/autoplay"; then
    pass "a headless autoplay run from the unpacked folder"
else
    fail "the autoplay run:"; cat "$tmp/autoplay" >&2
fi
[ ! -e "$tmp/home" ] || fail "the run wrote into the home folder instead of --data-dir: $(find "$tmp/home")"
if ! run --headless --assets "$tmp/no-such-folder" --data-dir "$tmp/data" </dev/null >"$tmp/assets" 2>&1 &&
    grep -q "$tmp/no-such-folder" "$tmp/assets"; then
    pass "--assets overrides the installed content"
else
    fail "--assets did not override the installed content:"; cat "$tmp/assets" >&2
fi

desktop-file-validate "$root/usr/share/applications/$app_id.desktop" >"$tmp/desktop" 2>&1 && [ ! -s "$tmp/desktop" ] &&
    pass "desktop-file-validate" || { fail "desktop-file-validate:"; cat "$tmp/desktop" >&2; }
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$tmp/appstream" 2>&1 &&
    pass "appstreamcli validate" || { fail "appstreamcli validate:"; cat "$tmp/appstream" >&2; }
# As lintian reads manual pages: any message from groff is a fault of the page.
LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$root/usr/share/man/man6/herodefence.6.gz" >"$tmp/man.out" 2>"$tmp/man.err" && [ ! -s "$tmp/man.err" ] &&
    grep -q -- '--autoplay' <(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/usr/share/man/man6/herodefence.6.gz" 2>/dev/null) &&
    pass "man -l herodefence.6.gz" || { fail "man -l herodefence.6.gz:"; cat "$tmp/man.err" >&2; }

if [ "$failures" -ne 0 ]; then
    echo "package-test: $failures check(s) failed" >&2
    exit 1
fi
echo "package-test: $deb passed"
