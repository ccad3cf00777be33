#!/usr/bin/env bash
# Configures and builds the project: build/ normally, build-sanitize/ with --sanitize.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

dir=build
flags=()
if [[ "${1:-}" == "--sanitize" ]]; then
    dir=build-sanitize
    flags+=(-DENABLE_SANITIZERS=ON)
fi

cmake -S "$root" -B "$root/$dir" -G Ninja -DWARNINGS_AS_ERRORS=ON "${flags[@]}"
cmake --build "$root/$dir" --parallel "$(nproc)"
