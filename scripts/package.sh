#!/usr/bin/env bash
# Builds an optimised program and the Debian package of it with CPack:
#   scripts/package.sh
# The package is build/package/orvanetranslator_<version>_<architecture>.deb;
# its dependencies come from the libraries the programs link (dpkg-shlibdeps).
# Install it with: apt install ./build/package/orvanetranslator_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --package

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANE_TESTS=OFF -DORVANE_BENCH=OFF
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

rm -rf build/package
cpack --config "$build/CPackConfig.cmake" -B build/package
rm -rf build/package/_CPack_Packages
ls build/package/*.deb
