#!/usr/bin/env bash
# Builds the Linux package: the program in the package's layout (GNUInstallDirs)
# in build-deb/, with Debian's hardening flags, then CPack's .deb, whose path
# it prints last.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash "$root/scripts/setup.sh"
# Debian's flags (fortify, stack protector, relro and now), as a Debian build
# would give them; CMake reads no CPPFLAGS, so they join CXXFLAGS.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
export CXXFLAGS="$CPPFLAGS $CXXFLAGS"
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DSINTAREL_PACKAGE=ON -DSINTAREL_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr "${launcher[@]}" >/dev/null
cmake --build build-deb -j "${JOBS:-2}"
rm -f build-deb/sintarel_*.deb
(cd build-deb && cpack -G DEB >/dev/null)
deb=$(ls build-deb/sintarel_*.deb)
echo "package: $(du -h "$deb" | cut -f1) $deb"
