#!/usr/bin/env bash
# Set-up, build, then every check headless: the test suite built with the
# address and undefined-behaviour sanitizers, the fuzz targets for a bounded
# time, the Windows build with its tests under Wine, the Linux package (built,
# checked, installed, started, purged), and last the test suite of the Release
# build (its summary ends the run).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
echo "== sanitizers"
bash "$root/scripts/sanitize.sh"
echo "== fuzzing"
bash "$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-30}"
echo "== windows"
windows_start=$SECONDS
windows_rc=0
bash "$root/scripts/build-windows.sh"
bash "$root/scripts/test-windows.sh" || windows_rc=$?
echo "windows: $((SECONDS - windows_start)) s (cross build, Wine tests, smoke run)"
echo "== package"
package_start=$SECONDS
package_rc=0
{ bash "$root/scripts/package.sh" && bash "$root/scripts/package_check.sh"; } || package_rc=$?
echo "package: $((SECONDS - package_start)) s (build, checks, install, first start, purge)"
echo "== tests"
cd "$root/build"
export QT_QPA_PLATFORM=offscreen
ctest --output-on-failure -j "${JOBS:-2}" --timeout 300
# The users' desktops are Italian: the same suite once more in their locale.
echo "== tests, it_IT.UTF-8"
italian_start=$SECONDS
LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8 ctest --output-on-failure -j "${JOBS:-2}" --timeout 300
echo "tests, it_IT.UTF-8: $((SECONDS - italian_start)) s"
if [ "$windows_rc" != 0 ]; then
  echo "windows: the tests under Wine failed (see \"== windows\" above)"
  exit "$windows_rc"
fi
if [ "$package_rc" != 0 ]; then
  echo "package: the Linux package failed its checks (see \"== package\" above)"
  exit "$package_rc"
fi
