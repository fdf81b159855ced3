#!/usr/bin/env bash
# The Debian package made from this build (cpack -G DEB): its files under
# /usr, the doc files Debian asks for, the dependencies dpkg-shlibdeps found
# plus the GStreamer plugins, the menu entry's Exec line, and, where lintian
# is installed (tools/install-deps.sh --package), no lintian error.
# Usage: test_debian_package.sh BUILD_DIR. Exits 77 (skipped) without the
# Debian packaging tools.
set -euo pipefail
build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps file gzip; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIPPED: $tool is not installed (tools/install-deps.sh --package)"
        exit 77
    fi
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! (cd "$build" && cpack -G DEB -B "$out" > "$out/cpack.log" 2>&1); then
    cat "$out/cpack.log"
    exit 1
fi
deb=$(ls "$out"/*.deb)

failed=0
check() {  # what, then a command that holds when all is well
    local what=$1
    shift
    if "$@"; then echo "ok     $what"; else echo "FAILED $what"; failed=$((failed + 1)); fi
}
has() { grep -qxF -- "$1" <<< "$2"; }
lacks_any() { ! grep -q . <<< "$1"; }

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in usr/bin/zel_mediaplayer usr/bin/Zel_FilterList usr/libexec/zel_player/Conv \
    usr/share/zel_player/man.dat usr/share/zel_player/audio.png \
    usr/share/applications/zel_mediaplayer.desktop \
    usr/share/icons/hicolor/scalable/apps/zel_mediaplayer.svg \
    usr/share/metainfo/io.github.zel_player.zel_mediaplayer.metainfo.xml \
    usr/share/mime/packages/zel_mediaplayer.xml \
    usr/share/doc/zel-player/changelog.Debian.gz usr/share/doc/zel-player/copyright \
    usr/share/man/man1/zel_mediaplayer.1.gz usr/share/man/man1/Zel_FilterList.1.gz; do
    check "/$file is packaged" has "./$file" "$files"
done
check "nothing lies outside /usr" lacks_any "$(grep -v '^\./$\|^\./usr/' <<< "$files")"
check "everything belongs to root" has "root/root" "$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u)"

depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ (.*//')
for package in libqt6widgets6 libgstreamer1.0-0 libtag1v5 gstreamer1.0-plugins-base \
    gstreamer1.0-plugins-good; do
    check "depends on $package" has "$package" "$depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
check "recommends the other formats' plugins" grep -q "gstreamer1.0-libav" <<< "$recommends"

entry=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/zel_mediaplayer.desktop)
check "the menu entry starts the installed player" \
    grep -qx 'Exec=/usr/bin/zel_mediaplayer %F' <<< "$entry"
changelog=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/zel-player/changelog.Debian.gz |
    gzip -dc | head -1)
version=$(dpkg-deb -f "$deb" Version)
check "the changelog names the package's version" grep -qF "zel-player ($version)" <<< "$changelog"

if command -v lintian > /dev/null; then
    check "lintian reports no error" lintian --fail-on error "$deb"
else
    echo "(lintian is not installed: tools/install-deps.sh --package)"
fi
echo "$failed failed"
[[ $failed -eq 0 ]]
