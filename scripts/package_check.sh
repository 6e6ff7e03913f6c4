#!/usr/bin/env bash
# The .deb as Debian and a new user meet it: lintian, the desktop entry and
# AppStream checks, `apt install`, a fresh user who starts the program from its
# desktop entry under Xvfb and logs in by keyboard (the per-user data folder
# must appear), then `apt purge`: the user's data must stay as it was.
# Needs root (apt, a throwaway user). Screenshots and reports in build-deb/check/.
#   package_check.sh [the .deb]
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then exec sudo bash "$0" "$@"; fi
root="$(cd "$(dirname "$0")/.." && pwd)"
deb="${1:-$(ls "$root"/build-deb/sintarel_*.deb 2>/dev/null | head -1)}"
[ -f "$deb" ] || { echo "package check: no .deb (run scripts/package.sh first)" >&2; exit 1; }
id=org.example.sintarel
out="$root/build-deb/check"
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
chmod 755 "$work"
user="sintarelprova$$"
started=$SECONDS
cleanup() {
  if id "$user" >/dev/null 2>&1; then
    pkill -u "$user" 2>/dev/null || true
    userdel "$user" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
step() { echo "package check: $*"; }
fail() { echo "package check: FAILED: $*" >&2; exit 1; }

step "lintian"
lintian --fail-on error,warning --display-info --info "$deb" >"$out/lintian.txt" 2>&1 ||
  { cat "$out/lintian.txt"; fail "lintian reports errors or warnings (above)"; }
cat "$out/lintian.txt"

step "desktop entry and AppStream metainfo"
dpkg-deb -x "$deb" "$work/unpacked"
desktop-file-validate "$work/unpacked/usr/share/applications/$id.desktop" ||
  fail "desktop-file-validate rejects $id.desktop"
# No network on CI machines: the screenshot addresses are checked for form only.
appstreamcli validate --no-net --pedantic "$work/unpacked/usr/share/metainfo/$id.metainfo.xml" ||
  fail "appstreamcli rejects $id.metainfo.xml"

step "apt install"
# apt's download user must be able to read the file.
cp "$deb" "$work/"
chmod 644 "$work/$(basename "$deb")"
timeout 300 env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$work/$(basename "$deb")" \
  >"$out/apt-install.txt" 2>&1 || { cat "$out/apt-install.txt"; fail "apt could not install the package"; }
for f in /usr/bin/sintarel /usr/share/sintarel/Guida.pdf /usr/share/sintarel/qtbase_it.qm \
  /usr/share/sintarel/unins000.dll /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/$id.svg /usr/share/icons/hicolor/48x48/apps/$id.png \
  /usr/share/man/man1/sintarel.1.gz /usr/share/doc/sintarel/copyright; do
  [ -f "$f" ] || fail "$f was not installed"
done
[ -e /usr/share/sintarel/Sintarel.portable ] && fail "the package holds the portable marker"
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/$id.desktop)

step "a new user starts it from the desktop entry and logs in"
useradd --home-dir "$work/home" --create-home --shell /bin/bash "$user"
chmod 777 "$out"
runuser -u "$user" -- env -i PATH=/usr/bin:/bin HOME="$work/home" LANG=C.UTF-8 OUT="$out" EXEC="$exec_line" \
  timeout 150 xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -u
  $EXEC >"$OUT/program.log" 2>&1 &
  prog=$!
  rc=0
  visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null; }
  start_screen() {
    local w
    for w in $(visible "^ Sintarel\$"); do
      [ "$(xdotool getwindowgeometry --shell "$w" | sed -n "s/^WIDTH=//p")" -ge 1000 ] && return 0
    done
    return 1
  }
  if login=$(timeout 60 xdotool search --sync --onlyvisible --name "^ Sintarel - Accesso\$" | head -1); then
    echo "package check: login window shown"
    xdotool windowfocus --sync "$login" 2>/dev/null || xdotool windowfocus "$login"
    sleep 1
    xdotool type --delay 80 pomodorigialli
    xdotool key Return
    shown=0
    for _ in $(seq 40); do
      if start_screen && [ -z "$(visible "^ Sintarel - Accesso\$")" ]; then shown=1; break; fi
      sleep 0.5
    done
    sleep 1
    if [ $shown = 1 ]; then
      echo "package check: start screen shown"
      import -window root "$OUT/avvio.png"
    else
      echo "package check: the start screen did not appear after the password"; rc=1
      import -window root "$OUT/dopo-password.png" || true
    fi
  else
    echo "package check: the login window did not appear"; rc=1
    import -window root "$OUT/nessuna-finestra.png" || true
  fi
  kill $prog 2>/dev/null || true
  wait $prog 2>/dev/null || true
  exit $rc
' || { cat "$out/program.log" >&2 || true; fail "the installed program did not reach the start screen"; }

data="$work/home/.local/share/Sintarel"
[ -f "$data/unins000.dll" ] || fail "no per-user data folder with the password store: $data"
cmp -s "$data/unins000.dll" /usr/share/sintarel/unins000.dll ||
  fail "the per-user password store is not the initial one"
# A session of the user's, to see that removing the program leaves it alone.
runuser -u "$user" -- python3 "$root/scripts/sample_session.py" "$data/Concorso giugno.vai" >/dev/null
(cd "$work/home" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$work/before.txt"
dpkg --verify sintarel || fail "the run changed the package's own files"

step "apt purge"
timeout 120 env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq sintarel >"$out/apt-purge.txt" 2>&1 ||
  { cat "$out/apt-purge.txt"; fail "apt could not purge the package"; }
[ -e /usr/bin/sintarel ] && fail "/usr/bin/sintarel is still there after the purge"
[ -e /usr/share/sintarel ] && fail "/usr/share/sintarel is still there after the purge"
(cd "$work/home" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" || fail "the purge changed the user's data (above)"
step "the user's data stayed: $(wc -l <"$work/after.txt") files"
step "passed in $((SECONDS - started)) s"
