#!/usr/bin/env bash
# Sets up what is missing, builds the game and starts it. Arguments go to the
# program (for example: ./run.sh --bot --host --no-pauses).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVELIN_TESTS=OFF >/dev/null
cmake --build build/release --target tarvelin
exec ./build/release/tarvelin "$@"
