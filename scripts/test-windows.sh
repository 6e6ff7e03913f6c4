#!/usr/bin/env bash
# Runs the Windows build's tests under Wine (build-win64/, made by
# scripts/build-windows.sh): every test executable through ctest, whose launcher
# (build-win64/wine-run.sh) uses a Wine prefix inside the build folder and the
# offscreen platform; then the smoke run of the program folder in Xvfb.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-win64"
start=$SECONDS
rc=0
(
  cd "$build"
  # The CUPS server and the desktop's accessibility bus are Linux seams.
  ctest --output-on-failure -j "${JOBS:-2}" --timeout 600 -E '^(desktop\.accessibility|printouts\.cups)$'
) || rc=1
bash "$root/scripts/wine_smoke.sh" "$build" "$root/dist-win64" || rc=1
echo "test-windows: $((SECONDS - start)) s under Wine"
exit $rc
