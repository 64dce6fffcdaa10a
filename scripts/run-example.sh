#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds, and starts pelox on the example project.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
exec ./build/pelox "$PWD/examples/Primer.plx"
