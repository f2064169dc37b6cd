#!/usr/bin/env bash
# Builds the module for every Python found, in build/tour, and runs the tour in examples/ under
# each: what a newcomer runs first.
set -euo pipefail
cd "$(dirname "$0")"
echo "CZeptal tour: building the module for every Python found, then the tour (a few minutes the first time)"
source cmake/pakete.sh
# The tour needs no test or SQLite tooling.
installiere_fehlende "${baupakete[@]}"
cmake --workflow --preset tour
