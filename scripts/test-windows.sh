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
# - the peak memory of a reading and the processes killed at random, which the
#   tests measure and kill with Linux's own calls;
skip+='|archive\.csvmemory|archive\.chaos'
skip+='|printouts\.(listprint|report|reportpreview|sheet)|rankings\.(options|publication|finalwindow|esito)|help\.manual|export\.xlsxcsv|shell\.locale|e2e\.road'
echo "test-windows: not run under Wine: $skip"
rm -f "$build/wine-restarts.log"
(
  cd "$build"
  # An Italian Windows: Wine takes the user's locale from LANG.
  export LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8
  # Now and then a test process under Wine 8 does not end after its last line
  # (seen with tests that pass, in a different test each time; the one cause
  # found, MinGW's thread library faulting while it cleans up after an ending
  # thread, the program's own job threads now avoid): such a run is stopped
  # after two minutes and the test run once more. One Wine server kept for the
  # whole run (wineserver -p) made the first test hang this way every time.
  ctest --output-on-failure -j "${JOBS:-2}" --timeout 120 --repeat after-timeout:3 -E "^($skip)\$"
) || rc=1
if [ -s "$build/wine-restarts.log" ]; then
  echo "test-windows: started again after Wine ended them before their first line:"
  cat "$build/wine-restarts.log"
fi
# A test process stopped by the timeout may live on in the prefix's wineserver.
WINEPREFIX="$build/wineprefix" wineserver -k 2>/dev/null || true
bash "$root/scripts/wine_smoke.sh" "$build" "$root/dist-win64" || rc=1
echo "test-windows: $((SECONDS - start)) s under Wine"
exit $rc
