#!/usr/bin/env bash
# Installs what the game needs, builds only the game, and starts it from the
# folder that holds its wav/ and Help.htm.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" --play
"$root/scripts/build.sh" --play
cd "$root/build-game/game"
exec ./huntfield
