#!/usr/bin/env bash
# Installs what is missing, with apt-get:
#   scripts/install-deps.sh           what the program needs to be built and run
#   scripts/install-deps.sh --package that, and what CPack needs for the Debian package
#   scripts/install-deps.sh --tests   that, what --package adds, the test toolchain (GoogleTest,
#                                     clang for fuzzing) and the checkers of the installed files
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libgl-dev
          fonts-dejavu-core fonts-wine libhunspell-dev hunspell-fr hunspell-de-de hunspell-en-us
          hunspell-it qt6-translations-l10n)
# dpkg-shlibdeps finds the dependencies of the package; CPack picks the
# programs out with file.
package_packages=(dpkg-dev file)
# xvfb and xauth give the tests of the keys a real X server (xvfb-run).
test_packages=(libgtest-dev clang libclang-rt-14-dev desktop-file-utils appstream groff-base
               xvfb xauth)

case "${1:-}" in
  "") ;;
  --package) packages+=("${package_packages[@]}") ;;
  --tests) packages+=("${package_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [--package | --tests]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
