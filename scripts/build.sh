#!/usr/bin/env bash
# Configures and builds the project, warnings as errors: build/ normally,
# build-sanitize/ with --sanitize (GCC, ASan and UBSan), build-thread/ with
# --thread (GCC, ThreadSanitizer), build-clang/ with --clang.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

dir=build
flags=()
case "${1:-}" in
    --sanitize) dir=build-sanitize; flags+=(-DENABLE_SANITIZERS=ON) ;;
    --thread) dir=build-thread; flags+=(-DENABLE_THREAD_SANITIZER=ON) ;;
    --clang) dir=build-clang; flags+=(-DCMAKE_CXX_COMPILER=clang++) ;;
    "") ;;
    *) echo "usage: $0 [--sanitize | --thread | --clang]" >&2; exit 2 ;;
esac

cmake -S "$root" -B "$root/$dir" -G Ninja -DWARNINGS_AS_ERRORS=ON "${flags[@]}"
cmake --build "$root/$dir" --parallel "$(nproc)"
# The asset generator is not part of a normal build, but its code is held to
# the same warnings.
cmake --build "$root/$dir" --parallel "$(nproc)" --target huntfield_asset_generator
