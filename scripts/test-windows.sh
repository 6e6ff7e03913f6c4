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
# Not run under Wine:
# - Linux seams: the CUPS print server, the desktop's accessibility bus, and the
#   benchmark (built for Linux only);
# - tests that read their results with Linux programs (pdftotext, pdfinfo,
#   python3), which a Windows process cannot start on its Windows paths.
skip='desktop\.accessibility|printouts\.cups|bench\.bench'
skip+='|printouts\.(listprint|report|reportpreview|sheet)|rankings\.options|help\.manual|export\.xlsxcsv|e2e\.road'
echo "test-windows: not run under Wine: $skip"
# One Wine server for the whole run, ready before the first test: with each test
# starting and stopping its own, a test could start just as the last one's
# server was going away, and fail before running.
"$build/wine-run.sh" cmd /c exit >/dev/null 2>&1 || true
WINEPREFIX="$build/wineprefix" wineserver -k 2>/dev/null || true
WINEPREFIX="$build/wineprefix" wineserver -w || true
WINEPREFIX="$build/wineprefix" wineserver -p || true
(
  cd "$build"
  # Now and then a test process under Wine 8 does not end after its last line
  # (seen with tests that pass, in a different test each time; most likely the
  # fault of MinGW's thread library cleaning up after a thread Qt started, which
  # the program's own job threads avoid by never ending): such a run is stopped
  # after two minutes and the test run once more.
  ctest --output-on-failure -j "${JOBS:-2}" --timeout 120 --repeat after-timeout:3 -E "^($skip)\$"
) || rc=1
# A test process stopped by the timeout may live on in the prefix's wineserver.
WINEPREFIX="$build/wineprefix" wineserver -k 2>/dev/null || true
bash "$root/scripts/wine_smoke.sh" "$build" "$root/dist-win64" || rc=1
echo "test-windows: $((SECONDS - start)) s under Wine"
exit $rc
