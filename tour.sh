#!/usr/bin/env bash
# Builds the module for every Python found, in build/tour, and runs the tour in examples/ under
# each: what a newcomer runs first.
set -euo pipefail
cd "$(dirname "$0")"
echo "CZeptal tour: building the module for every Python found, then the tour (a few minutes the first time)"
source cmake/pakete.sh
# Compiler, build tool and the stand-ins' JSON library; the tour needs no test or SQLite tooling.
installiere_fehlende cmake g++ make binutils nlohmann-json3-dev
cmake --workflow --preset tour
