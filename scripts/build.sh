#!/usr/bin/env bash
# Configures and builds the project, warnings as errors: build/ normally,
# build-sanitize/ with --sanitize (GCC, ASan and UBSan), build-thread/ with
# --thread (GCC, ThreadSanitizer; only the programs of the tests that run our
# threads), build-clang/ with --clang. --play builds only
# the game, into build-game/, without warnings as errors: a warning that a newer
# compiler brings must not keep a player from the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

dir=build
flags=(-DWARNINGS_AS_ERRORS=ON)
targets=()
case "${1:-}" in
    --sanitize) dir=build-sanitize; flags+=(-DENABLE_SANITIZERS=ON) ;;
    --thread) dir=build-thread; flags+=(-DENABLE_THREAD_SANITIZER=ON); targets=(--target thread_test_programs) ;;
    --clang) dir=build-clang; flags+=(-DCMAKE_CXX_COMPILER=clang++) ;;
    --play) dir=build-game; flags=(-DBUILD_PLACECOUNT=OFF -DBUILD_TESTING=OFF); targets=(--target huntfield) ;;
    "") ;;
    *) echo "usage: $0 [--sanitize | --thread | --clang | --play]" >&2; exit 2 ;;
esac

cmake -S "$root" -B "$root/$dir" -G Ninja "${flags[@]}"
cmake --build "$root/$dir" --parallel "$(nproc)" "${targets[@]}"
[[ $dir == build-game || $dir == build-thread ]] && exit 0
# The asset generator is not part of a normal build, but its code is held to
# the same warnings.
cmake --build "$root/$dir" --parallel "$(nproc)" --target huntfield_asset_generator
