#!/usr/bin/env bash
# Sets up, builds, makes the demo data and starts Varnhold in build/run/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh build
cd build/run
exec ../varnhold
