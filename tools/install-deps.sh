#!/usr/bin/env bash
# Installs the Debian 12 packages the player needs (and, with --tests, what the
# test suite needs; with --clang, the second compiler and its sanitizer
# runtimes; with --fuzz, what tools/fuzz.sh needs; with --package, what
# tools/make-deb.sh needs), skipping every package that is already installed.
# The options combine (--tests --fuzz).
set -euo pipefail

runtime=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-image-formats-plugins qt6-qpa-plugins qt6-wayland
    libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
    gstreamer1.0-plugins-ugly gstreamer1.0-libav gstreamer1.0-tools
    timgm6mb-soundfont fonts-dejavu-core gstreamer1.0-x libxcb1-dev libtag1-dev
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
)
tests=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-utils gstreamer1.0-plugins-base-apps
    pulseaudio pulseaudio-utils gstreamer1.0-x weston xdotool
    dbus dbus-bin dbus-daemon playerctl libglib2.0-bin desktop-file-utils appstream
    trayer xdg-utils shared-mime-info openbox imagemagick
    at-spi2-core python3-pyatspi dpkg-dev file
)
clang=(clang libclang-rt-14-dev)
fuzz=("${clang[@]}" python3)
package=(dpkg-dev file lintian)  # lintian only for tools/make-deb.sh

wanted=("${runtime[@]}")
for option in "$@"; do
    case "$option" in
        --tests) wanted+=("${tests[@]}") ;;
        --clang) wanted+=("${clang[@]}") ;;
        --fuzz) wanted+=("${fuzz[@]}") ;;
        --package) wanted+=("${package[@]}") ;;
        *) echo "install-deps.sh: unknown option $option" >&2; exit 2 ;;
    esac
done

missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
[[ $(id -u) -ne 0 ]] && as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
