#!/usr/bin/env bash
# Builds everything and runs every test: once plainly and once under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the C++ suites under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
echo "CZeptal tests: building everything three times (default, asan, tsan) and running every test"
source cmake/pakete.sh
pakete=("${baupakete[@]}" libgtest-dev nodejs)
# npm fetches the SQLite source once. Some nodejs packages bring it along (and conflict with
# Debian's npm), so the package is wanted only where the command is missing.
command -v npm >/dev/null || pakete+=(npm)
installiere_fehlende "${pakete[@]}"
cmake --workflow --preset default && cmake --workflow --preset asan && cmake --workflow --preset tsan
