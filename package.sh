#!/usr/bin/env bash
# Builds the Debian package of the game, tarvelin_<version>-1_<architecture>.deb,
# in this folder from a release build in build/package. Install it with
#   sudo apt-get install ./tarvelin_*.deb
set -euo pipefail
cd "$(dirname "$0")"

# dpkg-shlibdeps finds the package's dependencies; file tells it the program.
./scripts/install-deps.sh dpkg-dev file

cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARVELIN_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DTARVELIN_SOURCE_HELP=OFF >/dev/null
cmake --build build/package
rm -f build/package/tarvelin_*.deb ./tarvelin_*.deb
(cd build/package && cpack -G DEB)
cp build/package/tarvelin_*.deb .
ls tarvelin_*.deb
