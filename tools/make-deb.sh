#!/usr/bin/env bash
# Builds the Debian package into build-deb/ and checks it with lintian:
#   tools/make-deb.sh            -> build-deb/zel-player_<version>-1_<arch>.deb
# Installs what is missing first (tools/install-deps.sh --package). The build
# is a release build for /usr without tests; the package's dependencies come
# from dpkg-shlibdeps (see packaging/CPackDeb.cmake). Exits non-zero when
# lintian reports an error.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --package
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DZEL_BUILD_TESTS=OFF -DZEL_BUILD_BENCHMARKS=OFF > /dev/null
cmake --build build-deb -j"$(nproc)"
rm -f build-deb/*.deb
(cd build-deb && cpack -G DEB > /dev/null)
package=$(ls build-deb/*.deb)
echo "Built: $package"
lintian --fail-on error "$package"
