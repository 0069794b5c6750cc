#!/usr/bin/env bash
# Sets up (packages, configure, incremental build) and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/barricade "$@"
