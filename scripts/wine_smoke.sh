#!/usr/bin/env bash
# Smoke run of the Windows program under Wine: the zip unpacked into a folder
# whose name has an accent and a blank, Sintarel.exe started in Xvfb; it must show
# the login window, accept the initial password and show the start screen.
# The screenshots stay in <build>/smoke/.
#   wine_smoke.sh [build-win64 dir] [dist-win64 dir]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-win64}"
dist="${2:-$root/dist-win64}"
out="$build/smoke"
rm -rf "$out"
mkdir -p "$out"
folder="$out/Esami di prova Nicolò"
mkdir -p "$folder"
(cd "$folder" && unzip -q "$dist/Sintarel-win64.zip")
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$WINEPREFIX/system.reg" ] || { wineboot -i >/dev/null 2>&1 || true; wineserver -w || true; }

export SMOKE_FOLDER="$folder/Sintarel" SMOKE_OUT="$out"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -u
  cd "$SMOKE_FOLDER"
  wine ./Sintarel.exe >"$SMOKE_OUT/wine.log" 2>&1 &
  prog=$!
  rc=0
  step() { echo "smoke: $*"; }
  visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null; }
  # The start screen fills the screen; a message box may carry the same title.
  start_screen() {
    local w
    for w in $(visible "^ Sintarel\$"); do
      [ "$(xdotool getwindowgeometry --shell "$w" | sed -n "s/^WIDTH=//p")" -ge 1000 ] && return 0
    done
    return 1
  }
  if login=$(timeout 90 xdotool search --sync --onlyvisible --name "^ Sintarel - Accesso\$" | head -1); then
    step "login window shown"
    sleep 2
    import -window root "$SMOKE_OUT/01-accesso.png"
    if start_screen; then step "the start screen is there before the password"; rc=1; fi
    xdotool windowfocus --sync "$login" 2>/dev/null || xdotool windowfocus "$login"
    sleep 1
    xdotool type --delay 120 pomodorigialli
    sleep 1
    xdotool key Return
    shown=0
    for _ in $(seq 60); do
      if start_screen && [ -z "$(visible "^ Sintarel - Accesso\$")" ]; then shown=1; break; fi
      sleep 1
    done
    sleep 2
    if [ $shown = 1 ]; then
      step "start screen shown"
      import -window root "$SMOKE_OUT/02-avvio.png"
    else
      step "the start screen did not appear"; rc=1
      import -window root "$SMOKE_OUT/02-dopo-password.png" || true
    fi
  else
    step "the login window did not appear"; rc=1
    import -window root "$SMOKE_OUT/01-nessuna-finestra.png" || true
  fi
  kill $prog 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  exit $rc
'
