#!/usr/bin/env bash
# Cross-builds Sintarel for Windows x86-64 into build-win64/ and lays out the
# portable program folder dist-win64/Sintarel/ and dist-win64/Sintarel-win64.zip.
# Needs the Qt built for MinGW-w64 (qt6.4.2-mingw64.tar.xz), looked for in
# $SINTAREL_QT_MINGW, then ../shared/qt-mingw beside this checkout, then
# /work/shared/qt-mingw; it is unpacked under /opt/qt6-mingw64.
# The Linux build (scripts/build.sh) goes first: its manual Guida.pdf is shipped.
#   SINTAREL_WIN_TESTS=0  builds the program only, not the tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash "$root/scripts/setup.sh"

qt_prefix=/opt/qt6-mingw64
archive_name=qt6.4.2-mingw64.tar.xz
archive=""
for dir in "${SINTAREL_QT_MINGW:-}" "$root/../shared/qt-mingw" /work/shared/qt-mingw; do
  if [ -n "$dir" ] && [ -f "$dir/$archive_name" ]; then
    archive="$(cd "$dir" && pwd)/$archive_name"
    break
  fi
done
if [ -z "$archive" ]; then
  echo "build-windows: $archive_name not found. Put the folder that holds it in" >&2
  echo "  SINTAREL_QT_MINGW, or in ../shared/qt-mingw beside this checkout." >&2
  exit 1
fi
# Unpacked again when the archive changes.
stamp="$(stat -c '%s %Y' "$archive")"
if [ "$(cat "$qt_prefix/.sintarel-archive" 2>/dev/null)" != "$stamp" ]; then
  echo "build-windows: unpacking $archive"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" rm -rf "$qt_prefix"
  "${sudo_cmd[@]}" tar -C "$(dirname "$qt_prefix")" -xJf "$archive"
  echo "$stamp" | "${sudo_cmd[@]}" tee "$qt_prefix/.sintarel-archive" >/dev/null
fi

build="$root/build-win64"
mkdir -p "$build/host"
# The icon is drawn by a small program of the host's Qt.
if [ ! -x "$build/host/makeicon" ] || [ "$root/cmake/makeicon.cpp" -nt "$build/host/makeicon" ]; then
  # shellcheck disable=SC2046  # pkg-config prints several words on purpose
  g++ -std=c++20 -O1 -fPIC "$root/cmake/makeicon.cpp" -o "$build/host/makeicon" \
    $(pkg-config --cflags --libs Qt6Svg Qt6Gui)
fi

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
manual=()
if [ -f "$root/build/manual/Guida.pdf" ]; then
  manual=(-DSINTAREL_MANUAL_PDF_FROM="$root/build/manual/Guida.pdf")
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/windows-toolchain.cmake" \
  -DSINTAREL_QT_MINGW_PREFIX="$qt_prefix" \
  -DSINTAREL_ICON_TOOL="$build/host/makeicon" \
  -DSINTAREL_TESTS="$([ "${SINTAREL_WIN_TESTS:-1}" = 0 ] && echo OFF || echo ON)" \
  "${manual[@]}" "${launcher[@]}" >/dev/null
cmake --build "$build" -j "${JOBS:-2}"

# The program folder: what cmake installs, then every DLL the program loads.
dist="$root/dist-win64"
folder="$dist/Sintarel"
rm -rf "$dist"
cmake --install "$build" --prefix "$dist" >/dev/null
mingw_runtime=(/usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
for plugin in platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qsvg.dll \
  imageformats/qico.dll iconengines/qsvgicon.dll; do
  mkdir -p "$folder/$(dirname "$plugin")"
  cp "$qt_prefix/plugins/$plugin" "$folder/$plugin"
done

# Windows' own DLLs: never shipped. Anything else a program file imports must
# be in the folder, or the build fails.
windows_dlls=(advapi32 authz bcrypt comctl32 comdlg32 crypt32 d2d1 d3d11 d3d9 dwmapi dwrite dxgi gdi32
  imm32 kernel32 mpr msvcrt netapi32 ntdll ole32 oleaut32 secur32 setupapi shcore shell32 shlwapi user32
  userenv uxtheme version winmm ws2_32 wtsapi32)
is_windows_dll() {
  case "$1" in api-ms-win-* | winspool.drv) return 0 ;; esac
  local name
  for name in "${windows_dlls[@]}"; do [ "$1" = "$name.dll" ] && return 0; done
  return 1
}
shipped() {
  [ -n "$(find "$folder" -maxdepth 1 -iname "$1" -print -quit)" ]
}
imports() {
  x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z'
}
is_program_file() {
  [ "$(head -c 2 "$1")" = "MZ" ]
}
# Copies what the program files import from Qt and the MinGW runtime, until
# nothing new is needed.
changed=1
while [ "$changed" = 1 ]; do
  changed=0
  while IFS= read -r -d '' file; do
    is_program_file "$file" || continue
    for dll in $(imports "$file"); do
      if shipped "$dll" || is_windows_dll "$dll"; then continue; fi
      for dir in "$qt_prefix/bin" "${mingw_runtime[@]}"; do
        found="$(find "$dir" -maxdepth 1 -iname "$dll" -print -quit)"
        if [ -n "$found" ]; then
          cp "$found" "$folder/"
          case "$dir" in "$qt_prefix/bin") ;; *) x86_64-w64-mingw32-strip "$folder/$(basename "$found")" ;; esac
          changed=1
          break
        fi
      done
    done
  done < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
done
# The check itself: every import shipped or Windows' own.
missing=0
while IFS= read -r -d '' file; do
  is_program_file "$file" || continue
  for dll in $(imports "$file"); do
    if shipped "$dll" || is_windows_dll "$dll"; then continue; fi
    echo "build-windows: ${file#"$dist/"} imports $dll, which is neither shipped nor part of Windows" >&2
    missing=1
  done
done < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) -print0)
if [ "$missing" = 1 ]; then exit 1; fi
for needed in Sintarel.exe unins000.dll Sintarel.portable qtbase_it.qm Guida.pdf sintarel.ico platforms/qwindows.dll; do
  if [ ! -f "$folder/$needed" ]; then
    echo "build-windows: the program folder lacks $needed" >&2
    exit 1
  fi
done

(cd "$dist" && rm -f Sintarel-win64.zip && zip -qr -X Sintarel-win64.zip Sintarel)
echo "build-windows: $(du -sh "$folder" | cut -f1) in dist-win64/Sintarel, zip $(du -h "$dist/Sintarel-win64.zip" | cut -f1)"
