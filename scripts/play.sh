#!/usr/bin/env bash
# Sets up, builds and starts the game from the folder that holds its wav/ and Help.htm.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "$root/build/game"
exec ./huntfield
