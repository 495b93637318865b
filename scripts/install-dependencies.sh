#!/usr/bin/env bash
# Installs the Debian packages that veltro needs, if any is missing: those that building needs
# and, with --test first, those that the tests need too (GoogleTest; tmux for the end-to-end
# tests; clang-format; groff and man-db to render the manual pages; dpkg-dev and fakeroot to
# build the Debian package and lintian to check it; libbenchmark-dev, as the test build
# compiles the micro-benchmarks).
# Further arguments name more packages.
set -euo pipefail

packages=(cmake ninja-build g++)
if [ "${1:-}" = --test ]; then
  shift
  packages+=(libgtest-dev libgmock-dev tmux clang-format groff man-db dpkg-dev fakeroot
            lintian libbenchmark-dev)
fi
packages+=("$@")
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
