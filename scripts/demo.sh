#!/usr/bin/env bash
# Builds Kelmo and runs its demo: in real windows when a display is available and the SDL2
# backend was built, otherwise as a scripted headless tour that writes screenshots to out/demo/.
# Arguments go to the demo (--headless, --out DIR).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/setup-debian.sh demo
cmake -S . -B build-demo -DCMAKE_BUILD_TYPE=Release -DKELMO_BUILD_TESTS=OFF \
  -DKELMO_BUILD_BENCHMARKS=OFF
cmake --build build-demo -j"$(nproc)" --target kelmo_example_demo
exec build-demo/examples/demo/kelmo_example_demo "$@"
